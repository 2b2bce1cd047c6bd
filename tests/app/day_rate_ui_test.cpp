// "Kurs för en dag…" in the whole window, by the keys alone (offscreen, and on xcb with
// its own key bindings): Ctrl+D from the currency page's amount field, a date, EUR, 1 000,
// Enter, the bank's answer, the figures, Ctrl+C, Esc. The register, the currency page's
// fields and the tape's keys are as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "kit/entry_field.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"

namespace numora {
namespace {

using testing::FormFixture;

void TypeOnFocus(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

bool FocusIn(FormFixture& f, const char* objectName) {
  for (QWidget* w = f.Focused(); w; w = w->parentWidget())
    if (w->objectName() == QLatin1String(objectName)) return true;
  return false;
}

constexpr const char* kEuroDays =
    R"([{"date": "2025-04-22", "value": 11.066}, {"date": "2025-04-23", "value": 11.103},
        {"date": "2025-04-24", "value": 11.027}, {"date": "2025-04-25", "value": 11.064},
        {"date": "2025-04-28", "value": 11.101}, {"date": "2025-04-29", "value": 11.025},
        {"date": "2025-04-30", "value": 11.062}])";

TEST(DayRateWindow, CtrlDADateEuroAnAmountEnterTheFiguresAndCtrlC) {
  FormFixture f;
  f.Start();
  const std::string registerBefore = f.RegisterBytesOnDisk();
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Key("ValutaIn", Qt::Key_Return);  // the tab strip's Enter: the first field
  f.Key("ValutaIn", Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(f.Find("pnlDagskurs")->isVisible());
  ASSERT_EQ(f.FocusedName(), "DagskursDatum");
  EXPECT_EQ(f.Find<EntryField>("DagskursDatum")->text(), QStringLiteral("2026-12-16"));  // today proposed

  TypeOnFocus(QStringLiteral("20250430"));
  EXPECT_EQ(f.Find<EntryField>("DagskursDatum")->text(), QStringLiteral("2025-04-30"));
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_TRUE(FocusIn(f, "DagskursValuta")) << f.FocusedName().toStdString();
  TypeOnFocus(QStringLiteral("EUR"));
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_EQ(f.FocusedName(), "DagskursBelopp");
  TypeOnFocus(QStringLiteral("1000"));
  f.KeyOnFocus(Qt::Key_Return);

  ASSERT_TRUE(f.rates.Waiting());
  ASSERT_EQ(f.rates.urls.size(), 1u);
  EXPECT_TRUE(f.rates.urls[0].toString().endsWith(QStringLiteral("/Observations/SEKEURPMI/2025-04-20/2025-04-30")))
      << f.rates.urls[0].toString().toStdString();
  EXPECT_TRUE(f.Find<QLabel>("lblDagskursStatus")->text().startsWith(QStringLiteral("Hämtar kursen från Riksbanken")));
  f.rates.AnswerBody(kEuroDays);

  EXPECT_EQ(f.Find<QLabel>("lblDagskurs")->text(), QStringLiteral("1 EUR = 11,062 SEK"));
  EXPECT_EQ(f.Find<QLabel>("lblDagskursDatum")->text(), QStringLiteral("Kursen är från 2025-04-30."));
  EXPECT_EQ(f.Find<EntryField>("DagskursSek")->text(), QStringLiteral("11\u00A0062,00"));
  EXPECT_EQ(f.Find<EntryField>("DagskursValutaBelopp")->text(), QStringLiteral("90,40"));
  EXPECT_EQ(f.Find<QLabel>("lblDagskursSek")->text(), QStringLiteral("1\u00A0000,00 EUR blir i SEK"));

  f.KeyOnFocus(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(f.clipboard.content, QStringLiteral("11\u00A0062,00"));
  EXPECT_EQ(f.clipboard.copies, 1);

  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(f.Find("pnlDagskurs")->isVisible());
  EXPECT_EQ(f.FocusedName(), "ValutaIn");
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
  // The register and the currency page as they were: nothing converted, nothing saved.
  EXPECT_EQ(f.RegisterBytesOnDisk(), registerBefore);
  EXPECT_EQ(f.Find<EntryField>("ValutaBuy1")->text(), QStringLiteral("0,00"));
  f.Type("ValutaIn", QStringLiteral("100"));
  f.Key("ValutaIn", Qt::Key_Return);
  EXPECT_EQ(f.Find<EntryField>("ValutaBuy1")->text(), QStringLiteral("1\u00A0085,00"));  // the register's 10,85
}

// The tape's field reads Ctrl+D as D, its divide key: the item is the currency page's only.
QStringList TapeAfter(Qt::KeyboardModifiers modifiers) {
  FormFixture f;
  f.Start();
  EXPECT_FALSE(f.Action(MenuItem::KursForDag)->isEnabled());  // the tape page is shown
  f.Type("CounterIn", QStringLiteral("100"));
  f.Key("CounterIn", Qt::Key_D, modifiers);
  const auto* panel = f.Form().findChild<QWidget*>(QStringLiteral("pnlDagskurs"));
  EXPECT_TRUE(!panel || !panel->isVisible());
  QStringList lines;
  const auto* tape = f.Find<QListView>("boxRemsa");
  for (int row = 0; row < testing::LineCount(tape); ++row) lines << testing::LineText(tape, row);
  return lines;
}

TEST(DayRateWindow, CtrlDOnTheTapeIsStillTheTapesDivideKey) {
  const QStringList plain = TapeAfter(Qt::NoModifier);
  EXPECT_FALSE(plain.isEmpty());
  EXPECT_EQ(TapeAfter(Qt::ControlModifier), plain);
}

TEST(DayRateWindow, TheMenuItemOpensItAndAResetPutsItAway) {
  FormFixture f;
  f.Start();
  QAction* item = f.Action(MenuItem::KursForDag);
  f.Action(MenuItem::AktiveraValuta)->trigger();
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_TRUE(f.Find("pnlDagskurs")->isVisible());
  EXPECT_EQ(f.FocusedName(), "DagskursDatum");
  // A reset of the page puts it away.
  f.Action(MenuItem::NollaValuta)->trigger();
  EXPECT_FALSE(f.Find("pnlDagskurs")->isVisible());
}

}  // namespace
}  // namespace numora
