// Rates that say their age, on the currency page and under the tape's balance in a
// currency: a warning colour and "(N dagar sedan)" once the register's update date is more
// than 30 days before today (the fixture's today: 2026-12-16); no message box.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "support/form_fixture.h"

namespace numora::testing {
namespace {

CurrencyRegister RegisterUpdated(const char* date) {
  CurrencyRegister reg = SampleRegister();
  reg.SetUpdateDate(date);
  return reg;
}

QColor TextColor(QLabel* label) { return label->palette().color(QPalette::WindowText); }

TEST(RateAge, OldRatesSayTheirAgeOnTheCurrencyPageAndUnderTheTape) {
  FormFixture f;
  f.Start(RegisterUpdated("2026-10-01"));
  auto* updated = f.Find<QLabel>("lblKursUppdatering");
  EXPECT_EQ(updated->text(), QString::fromUtf8("Växelkurser uppdaterade 2026-10-01 (76 dagar sedan)"));
  EXPECT_EQ(TextColor(updated), QColor(0xB3, 0x4A, 0x00));

  f.Enter("CounterIn", "100");
  f.Key("CounterIn", Qt::Key_V);
  auto* age = f.Find<QLabel>("lblKursAlder");
  EXPECT_TRUE(age->isVisible());
  EXPECT_EQ(age->text(), QString::fromUtf8("Kurserna uppdaterade 2026-10-01 (76 dagar sedan)"));
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
}

TEST(RateAge, RecentRatesLookAsAlways) {
  FormFixture f;
  f.Start(RegisterUpdated("2026-11-16"));  // 30 days
  auto* updated = f.Find<QLabel>("lblKursUppdatering");
  EXPECT_EQ(updated->text(), QString::fromUtf8("Växelkurser uppdaterade 2026-11-16"));
  EXPECT_NE(TextColor(updated), QColor(0xB3, 0x4A, 0x00));
  f.Enter("CounterIn", "100");
  f.Key("CounterIn", Qt::Key_V);
  EXPECT_FALSE(f.Find<QLabel>("lblKursAlder")->isVisible());
}

// The tape's balance in a currency follows a rate saved in the register: new figures, and
// no warning about the age of rates that were just updated.
TEST(RateAge, TheTapesBalanceInACurrencyFollowsARateSavedInTheRegister) {
  FormFixture f;
  f.Start(RegisterUpdated("2026-10-01"));  // EUR at 10,85
  f.Enter("CounterIn", "100");
  f.Key("CounterIn", Qt::Key_V);
  auto* inEuro = f.Find<QLineEdit>("ValutaRemsTotal");
  EXPECT_EQ(inEuro->text(), "9,22");
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Action(MenuItem::HamtaValutaTabell)->trigger();
  ASSERT_EQ(f.FocusedName(), "tblValuta");
  for (const char* key : {"1", "1", ",", "5"}) QTest::keyClicks(f.Focused(), key);  // the first opens the cell
  f.KeyOnFocus(Qt::Key_Return);
  f.Key("tblValuta", Qt::Key_F2);
  EXPECT_EQ(inEuro->text(), "8,70");
  EXPECT_TRUE(f.Find<QLabel>("lblKursAlder")->isHidden());
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
}

}  // namespace
}  // namespace numora::testing
