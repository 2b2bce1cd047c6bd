// "Hämta kurser från Riksbanken" on the started window, the network scripted: F6 in the
// register editor, the list of changes, Enter into the register and the currency page,
// Esc leaving everything as it was, the question before a suspect rate, and where the
// program asks (settings file, environment, key).
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "core/settings_file.h"
#include "currency/riksbank_answer.h"
#include "support/control_text.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/no_break_space.h"
#include "support/outcome.h"

namespace numora {
namespace {

using testing::FormFixture;
using testing::LabelText;
using testing::RiksbankFixture;
using testing::SampleRegister;

// The base address from the environment is the program's, not the test's to inherit.
class NoAddressFromEnvironment : public ::testing::Test {
 protected:
  // Saves whether the address variable was set, and its value, before removing it. Both are kept
  // because an unset variable and one set to an empty value are different states, and TearDown
  // must put back exactly the one found. Every test on this fixture therefore starts with the
  // address taken from the settings file or the default, never from the shell that ran the tests.
  void SetUp() override {
    saved_ = qgetenv(kRiksbankAddressVariable);
    hadOne_ = qEnvironmentVariableIsSet(kRiksbankAddressVariable);
    qunsetenv(kRiksbankAddressVariable);
  }
  // Restores the variable as SetUp found it. When it had been unset it is unset again, which also
  // clears a value a test set but could not remove because a failed ASSERT returned from the test
  // body early.
  void TearDown() override {
    if (hadOne_)
      qputenv(kRiksbankAddressVariable, saved_);
    else
      qunsetenv(kRiksbankAddressVariable);
  }

 private:
  // The value read in SetUp; only used when hadOne_ is true.
  QByteArray saved_;
  // Tells TearDown whether to put saved_ back or to unset the variable.
  bool hadOne_ = false;
};

using RatesWindow = NoAddressFromEnvironment;

// The fixture's sample register with only its update date replaced. Tests call it again later to
// rebuild the starting register and compare its bytes with what is on disk or in the form.
CurrencyRegister UpdatedOn(const char* date) {
  CurrencyRegister reg = SampleRegister();
  reg.SetUpdateDate(date);
  return reg;
}

// The currency page with the register editor opened by V from ValutaIn, the table focused.
void StartInEditor(FormFixture& f, const CurrencyRegister& reg = UpdatedOn("2026-10-01")) {
  // Starting the form, activating the currency page, pressing Enter on the tab strip and then V in
  // ValutaIn is the key path that opens the register editor. The ASSERT at the end stops only this
  // helper when it fails, because gtest's fatal assertions return from the enclosing function, so
  // callers go on with their own checks.
  f.Start(reg);
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Key("NoteBokTabs", Qt::Key_Return);
  f.Key("ValutaIn", Qt::Key_V);
  ASSERT_EQ(f.FocusedName(), "tblValuta");
}

// F6 in the register editor, answered with the bank's group 130.
void FetchTheGroup(FormFixture& f) {
  // F6 sends the request, which stays pending in the scripted network until AnswerBody delivers
  // the fixture file and the list of changes is filled.
  f.Key("tblValuta", Qt::Key_F6);
  f.rates.AnswerBody(RiksbankFixture("latest_group130.json"));
}

// The list of proposed changes, with one top-level item per currency slot.
QTreeWidget* Changes(FormFixture& f) { return f.Find<QTreeWidget>("lstKursandringar"); }

// Returns an empty list for a row past the end, so a comparison fails with a readable difference
// instead of dereferencing a null item.
QStringList Row(FormFixture& f, int row) {
  QStringList texts;
  QTreeWidgetItem* item = Changes(f)->topLevelItem(row);
  if (!item) return texts;
  for (int c = 0; c < item->columnCount(); ++c) texts << item->text(c);
  return texts;
}

// The age warning ("dagar sedan") must be on the label before the fetch, so that the later check
// that it has gone shows a real change.
TEST_F(RatesWindow, F6ListsTheChangesAndEnterTakesThemIntoTheRegisterAndThePage) {
  FormFixture f;
  StartInEditor(f);
  EXPECT_NE(LabelText(f, "lblKursUppdatering").indexOf(QStringLiteral("dagar sedan")), -1);

  // Pressing F6 shows the bank panel with its waiting text and moves focus to the list even before
  // any answer arrives. The request goes to the default base address plus the group path, with an
  // empty key because no key is set in the environment.
  f.Key("tblValuta", Qt::Key_F6);
  EXPECT_TRUE(f.Find("pnlRiksbanken")->isVisible());
  EXPECT_TRUE(LabelText(f, "lblRiksbanken").startsWith(QStringLiteral("Hämtar kurser från Riksbanken")));
  EXPECT_EQ(f.FocusedName(), "lstKursandringar");
  ASSERT_TRUE(f.rates.Waiting());
  EXPECT_EQ(f.rates.urls.back(),
            QUrl(QStringLiteral("https://api.riksbank.se/swea/v1/Observations/Latest/ByGroup/130")));
  EXPECT_TRUE(f.rates.keys.back().isEmpty());

  // Each row holds the code, the register's rate, the bank's rate, the bank's date and a status.
  // Up to the point Enter is pressed the list only proposes: the register file on disk still has
  // the exact bytes of the starting register.
  f.rates.AnswerBody(RiksbankFixture("latest_group130.json"));
  ASSERT_EQ(Changes(f)->topLevelItemCount(), kCurrencySlots);
  EXPECT_EQ(Row(f, 0), QStringList({"EUR", "10,85000", "10,88800", "2026-12-15", "ny kurs"}));
  EXPECT_EQ(Row(f, 6), QStringList({"JPY", "0,06800", "0,05900", "2026-12-15", "ny kurs"}));
  EXPECT_EQ(Row(f, 8), QStringList({"ISK", "0,07700", "0,07532", "2026-12-15", "ny kurs"}));
  EXPECT_NE(LabelText(f, "lblRiksbanken").indexOf(QStringLiteral("vägledande")), -1);
  EXPECT_EQ(f.FocusedName(), "lstKursandringar");
  // Only the first kRegisterSize bytes of the file are compared, the register's own extent.
  EXPECT_EQ(f.RegisterBytesOnDisk().substr(0, kRegisterSize),
            std::string(reinterpret_cast<const char*>(UpdatedOn("2026-10-01").bytes().data()), kRegisterSize));

  // Enter takes every checked row. It shows no message, closes the editor and writes the new date
  // and rates to disk; country names and VAT rates pass through unchanged.
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
  const CurrencyRegister disk = f.RegisterOnDisk();
  EXPECT_EQ(disk.UpdateDate(), "2026-12-15");
  // Rates are compared as the bytes of Real6 values, so a difference in the last stored digit
  // fails the test.
  EXPECT_EQ(disk.RateInSek(0).bytes(), Real6(10.888L).bytes());
  EXPECT_EQ(disk.RateInSek(6).bytes(), Real6(0.059L).bytes());
  EXPECT_EQ(disk.RateInSek(9).bytes(), Real6(7.6392L).bytes());
  EXPECT_EQ(disk.CountryName(6), "Japan");
  EXPECT_EQ(disk.VatRate(1).Widen(), 25.0L);
  // The page says the new date, without the age warning, and converts with the new rate.
  EXPECT_EQ(LabelText(f, "lblKursUppdatering"), QStringLiteral("Växelkurser uppdaterade 2026-12-15"));
  // Focus returns to ValutaIn. For an input of 1000 at the new EUR rate of 10.888, ValutaBuy1
  // shows 1000 × 10.888 = 10 888,00 with a no-break space as the thousands separator.
  ASSERT_EQ(f.FocusedName(), "ValutaIn");
  f.Enter("ValutaIn", "1000");
  EXPECT_EQ(f.Find<QLineEdit>("ValutaBuy1")->text(), QString::fromStdString(testing::WithNoBreakSpaces("10 888,00")));
  EXPECT_EQ(f.Find<QLineEdit>("ValutaBuy")->text(), QStringLiteral("91,84"));  // 1000 / 10.888
  // The tape's currency list was refilled from the same register.
  EXPECT_EQ(f.Form().Register().RateInSek(6).bytes(), Real6(0.059L).bytes());
}

// The fixture leaves some series out, DKK among them. A missing slot shows an empty new rate and
// an empty date, and its status reads "saknas i svaret".
TEST_F(RatesWindow, SlotsTheBankDoesNotPublishKeepTheirRates) {
  FormFixture f;
  StartInEditor(f);
  f.Key("tblValuta", Qt::Key_F6);
  f.rates.AnswerBody(RiksbankFixture("latest_some_missing.json"));
  EXPECT_EQ(Row(f, 2), QStringList({"GBP", "12,60000", "12,71310", "2026-12-14", "ny kurs"}));
  EXPECT_EQ(Row(f, 4), QStringList({"DKK", "1,45500", "", "", "saknas i svaret"}));
  // An empty QVariant for the check state means the row has no check box at all, which is
  // different from an unchecked box.
  EXPECT_EQ(Changes(f)->topLevelItem(4)->data(0, Qt::CheckStateRole), QVariant());  // nothing to mark
  f.KeyOnFocus(Qt::Key_Return);
  const CurrencyRegister disk = f.RegisterOnDisk();
  // Slot 4 keeps its old 1.455 after Enter, because a row without a box is never taken.
  EXPECT_EQ(disk.RateInSek(4).bytes(), Real6(1.455L).bytes());
  EXPECT_EQ(disk.RateInSek(8).bytes(), Real6(0.077L).bytes());
  EXPECT_EQ(disk.RateInSek(3).bytes(), Real6(0.9312L).bytes());
  EXPECT_EQ(disk.UpdateDate(), "2026-12-15");  // the newest of the rates taken
}

// The bank's whole group, a closed currency in the register: it is shown closed and keeps
// its rate, the others are taken, and the update date is today's rates', with no age
// warning.
TEST_F(RatesWindow, AClosedCurrencyIsShownAndLeftAsItWas) {
  // Slot 9 is turned into RUB at 0.11 before start. The bank's group lists RUB with an old date,
  // so the row is shown as closed with no new rate and no check box. The other rows stay checked,
  // and Enter raises no question for the closed row.
  CurrencyRegister reg = UpdatedOn("2026-10-01");
  reg.SetCurrencyCode(9, "RUB");
  reg.SetRateInSek(9, 0.11L);
  FormFixture f;
  StartInEditor(f, reg);
  FetchTheGroup(f);
  EXPECT_EQ(Row(f, 9), QStringList({"RUB", "0,11000", "", "2022-03-25", "stängd sedan 2022-03-25"}));
  EXPECT_EQ(Changes(f)->topLevelItem(9)->data(0, Qt::CheckStateRole), QVariant());
  EXPECT_EQ(Changes(f)->topLevelItem(0)->checkState(0), Qt::Checked);
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_TRUE(f.dialogs.questions.isEmpty());
  const CurrencyRegister disk = f.RegisterOnDisk();
  EXPECT_EQ(disk.RateInSek(9).bytes(), Real6(0.11L).bytes());
  EXPECT_EQ(disk.RateInSek(0).bytes(), Real6(10.888L).bytes());
  EXPECT_EQ(disk.UpdateDate(), "2026-12-15");
  EXPECT_EQ(LabelText(f, "lblKursUppdatering"), QStringLiteral("Växelkurser uppdaterade 2026-12-15"));
}

// Space leaves a row out (and takes it back); Enter takes the rows marked.
TEST_F(RatesWindow, SpaceLeavesARowOutAndEnterTakesTheRowsMarked) {
  // The list opens with row 0 current, so one Down reaches USD and another reaches GBP. Space
  // toggles the mark without moving, which is why the second Space on GBP puts it back. Unmarked
  // USD keeps its 9.5, while GBP and EUR take the bank's rates.
  FormFixture f;
  StartInEditor(f);
  FetchTheGroup(f);
  ASSERT_EQ(f.FocusedName(), "lstKursandringar");
  f.KeyOnFocus(Qt::Key_Down);
  f.KeyOnFocus(Qt::Key_Space);  // USD out
  f.KeyOnFocus(Qt::Key_Down);
  f.KeyOnFocus(Qt::Key_Space);  // GBP out
  f.KeyOnFocus(Qt::Key_Space);  // and back in
  EXPECT_EQ(Changes(f)->topLevelItem(1)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(Changes(f)->topLevelItem(2)->checkState(0), Qt::Checked);
  EXPECT_EQ(Changes(f)->currentIndex().row(), 2);  // Space does not move
  f.KeyOnFocus(Qt::Key_Return);
  const CurrencyRegister disk = f.RegisterOnDisk();
  EXPECT_EQ(disk.RateInSek(1).bytes(), Real6(9.5L).bytes());
  EXPECT_EQ(disk.RateInSek(2).bytes(), Real6(12.7131L).bytes());
  EXPECT_EQ(disk.RateInSek(0).bytes(), Real6(10.888L).bytes());
  EXPECT_EQ(disk.UpdateDate(), "2026-12-15");
}

// Space and then Down on each row unmarks every slot. Enter with nothing marked leaves the panel
// open and the file byte for byte the same, and the Esc that follows must not write anything
// either.
TEST_F(RatesWindow, WithEveryRowLeftOutEnterChangesNothing) {
  FormFixture f;
  StartInEditor(f);
  const std::string before = f.RegisterBytesOnDisk();
  FetchTheGroup(f);
  for (int row = 0; row < kCurrencySlots; ++row) {
    f.KeyOnFocus(Qt::Key_Space);
    f.KeyOnFocus(Qt::Key_Down);
  }
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_TRUE(f.Find("pnlRiksbanken")->isVisible());
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
}

// Esc after the answer throws the proposed rates away. The panel closes, focus returns to the
// table, and the file, the in-memory register and the table's rate cell in row 0, column 3 all
// still show the old EUR rate. No message is shown.
TEST_F(RatesWindow, EscOnTheListLeavesRegisterFileAndTableAsTheyWere) {
  FormFixture f;
  StartInEditor(f);
  const std::string before = f.RegisterBytesOnDisk();
  FetchTheGroup(f);
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(f.Find("pnlRiksbanken")->isVisible());
  EXPECT_EQ(f.FocusedName(), "tblValuta");
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
  EXPECT_EQ(f.Form().Register().bytes(), UpdatedOn("2026-10-01").bytes());
  EXPECT_EQ(f.Find<QTableView>("tblValuta")->model()->index(0, 3).data().toString(), QStringLiteral("10,85000"));
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// Enter while the request is pending has nothing to take and leaves it pending. Esc then cancels
// it, and the scripted network counts exactly one cancel.
TEST_F(RatesWindow, EscWhileFetchingCancelsTheFetch) {
  FormFixture f;
  StartInEditor(f);
  const std::string before = f.RegisterBytesOnDisk();
  f.Key("tblValuta", Qt::Key_F6);
  f.KeyOnFocus(Qt::Key_Return);  // nothing to take yet
  EXPECT_TRUE(f.rates.Waiting());
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(f.rates.Waiting());
  EXPECT_EQ(f.rates.cancels, 1);
  EXPECT_FALSE(f.Find("pnlRiksbanken")->isVisible());
  EXPECT_EQ(f.FocusedName(), "tblValuta");
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
}

// Clearing the currency page through NollaValuta while the request is pending both cancels the
// request and hides the editor.
TEST_F(RatesWindow, ClosingTheEditorWhileFetchingCancelsTheFetch) {
  FormFixture f;
  StartInEditor(f);
  f.Key("tblValuta", Qt::Key_F6);
  f.Action(MenuItem::NollaValuta)->trigger();
  EXPECT_FALSE(f.rates.Waiting());
  EXPECT_FALSE(f.Find("pnlGetValuta")->isVisible());
}

// Each rate far from the slot's is asked about on its own, with No as the default, and
// the answer decides that row alone.
TEST_F(RatesWindow, ARateTenTimesFromTheOldIsTakenOnlyWhenConfirmed) {
  // Two slots get rates far from the bank's. For JPY, 5.9 against 0.059 is 100 times apart; for
  // PLN, 0.25 against 2.5541 is about 10.2 times apart. Both are over the tenfold limit. The loop
  // runs once with No and once with Yes for JPY, each on a fresh fixture, and always answers Yes
  // for PLN. The questions come in row order and each answer decides only its own row.
  CurrencyRegister reg = UpdatedOn("2026-10-01");
  reg.SetRateInSek(6, 5.9L);  // JPY typed as SEK per 100 yen
  reg.SetRateInSek(7, 0.25L);  // PLN typed wrong
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    FormFixture f;
    StartInEditor(f, reg);
    f.Key("tblValuta", Qt::Key_F6);
    f.rates.AnswerBody(RiksbankFixture("latest_group130.json"));
    EXPECT_EQ(Row(f, 6), QStringList({"JPY", "5,90000", "0,05900", "2026-12-15", "OBS! över 10 gånger"}));
    // The answers are used in the order the questions are asked: JPY first, then PLN.
    f.dialogs.answers = {answer, Answer::Yes};  // JPY, then PLN
    f.KeyOnFocus(Qt::Key_Return);
    ASSERT_EQ(f.dialogs.questions.size(), 2);
    EXPECT_EQ(f.dialogs.questions[0],
              QStringLiteral("Kursen för JPY (5,90000 blir 0,05900) skiljer sig mer än 10 gånger från registrets. "
                             "Ta in Riksbankens kurs för JPY ändå?"));
    EXPECT_TRUE(f.dialogs.questions[1].startsWith(QStringLiteral("Kursen för PLN (0,25000 blir 2,55410)")));
    EXPECT_EQ(f.dialogs.questionDefaultNo, std::vector<bool>({true, true}));
    const CurrencyRegister disk = f.RegisterOnDisk();
    EXPECT_EQ(disk.RateInSek(6).bytes(), Real6(answer == Answer::Yes ? 0.059L : 5.9L).bytes());
    EXPECT_EQ(disk.RateInSek(7).bytes(), Real6(2.5541L).bytes());
    EXPECT_EQ(disk.RateInSek(0).bytes(), Real6(10.888L).bytes());  // the other rows go in whatever JPY's answer
    EXPECT_EQ(disk.UpdateDate(), "2026-12-15");
  }
}

// A question left to its default (Enter on No) leaves its row out; with nothing else to
// take, the list stays and the register is as it was.
TEST_F(RatesWindow, TheQuestionsDefaultLeavesTheRowOut) {
  // The body holds only the JPY series, so JPY is the only row that can be taken. Leaving the
  // question at its default answer unchecks the row. With nothing else marked, the panel stays
  // open and the file is unchanged.
  CurrencyRegister reg = UpdatedOn("2026-10-01");
  reg.SetRateInSek(6, 5.9L);
  FormFixture f;
  StartInEditor(f, reg);
  const std::string before = f.RegisterBytesOnDisk();
  f.Key("tblValuta", Qt::Key_F6);
  f.rates.AnswerBody("[{\"seriesId\":\"SEKJPYPMI\",\"date\":\"2026-12-15\",\"value\":0.059}]");
  f.dialogs.defaultAnswer = Answer::No;
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_EQ(f.dialogs.questions.size(), 1);
  EXPECT_TRUE(f.dialogs.questionDefaultNo[0]);
  EXPECT_EQ(Changes(f)->topLevelItem(6)->checkState(0), Qt::Unchecked);
  EXPECT_TRUE(f.Find("pnlRiksbanken")->isVisible());
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
  // JPY marked again, and this time confirmed.
  for (int i = 0; i < 6; ++i) f.KeyOnFocus(Qt::Key_Down);
  f.KeyOnFocus(Qt::Key_Space);
  f.dialogs.answers = {Answer::Yes};
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(f.RegisterOnDisk().RateInSek(6).bytes(), Real6(0.059L).bytes());
}

// Each case must end in a single message that contains `says` and closes with the sentence that
// the register is unchanged. In every case the panel closes, focus returns to the table, and the
// file and the in-memory register keep their starting bytes. When networkFails is true, `says`
// itself is passed as the failure text.
TEST_F(RatesWindow, AFailedFetchOrABadAnswerSaysSoAndChangesNothing) {
  struct Case {
    bool networkFails;
    std::string body;
    const char* says;
  };
  const Case cases[] = {
      {true, "", "Riksbanken svarade inte inom 15 sekunder"},
      {false, "<html>Service Unavailable</html>", "Riksbankens svar är inte läsbar JSON"},
      {false, "[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":-1}]", "inte är ett positivt tal"},
      {false, "[{\"seriesId\":\"SEKXAUPMI\",\"date\":\"2026-12-15\",\"value\":700}]",
       "Riksbanken publicerar ingen kurs för valutorna i registret."},
      {false, "[{\"seriesId\":\"SEKEURPMI\",\"date\":\"9999-12-31\",\"value\":10.888}]",
       "Riksbankens svar har ett datum som inte har kommit än för SEKEURPMI: 9999-12-31."},
      {false, "[{\"seriesId\":\"SEKEURPMI\",\"date\":\"0001-01-01\",\"value\":10.888}]",
       "Riksbankens svar har inga aktuella kurser: den senaste är från 0001-01-01."},
      {false, "[{\"seriesId\":\"SEKEURPMI\",\"date\":\"1900-01-01\",\"value\":10.888}]",
       "Riksbankens svar har inga aktuella kurser: den senaste är från 1900-01-01."},
      {false, RiksbankFixture("latest_one_series.json"), "en enda observation utan valuta"},
      {false, "[{\"seriesId\":\"SEKRUBPMI\",\"date\":\"2022-03-25\",\"value\":0.0998},"
              "{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":10.888,\"x\":1},"
              "{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":10.888}]",
       "SEKEURPMI finns två gånger"},
  };
  // A fresh fixture for each case, so messages and recorded requests from one case never count in
  // the next.
  for (const Case& c : cases) {
    FormFixture f;
    StartInEditor(f);
    const std::string before = f.RegisterBytesOnDisk();
    f.Key("tblValuta", Qt::Key_F6);
    if (c.networkFails)
      f.rates.AnswerFailure(QString::fromUtf8(c.says));
    else
      f.rates.AnswerBody(c.body);
    ASSERT_EQ(f.dialogs.messages.size(), 1) << c.says;
    EXPECT_NE(f.dialogs.messages[0].indexOf(QString::fromUtf8(c.says)), -1) << f.dialogs.messages[0].toStdString();
    EXPECT_TRUE(f.dialogs.messages[0].endsWith(QStringLiteral("Valutaregistret är oförändrat.")));
    EXPECT_FALSE(f.Find("pnlRiksbanken")->isVisible());
    EXPECT_EQ(f.FocusedName(), "tblValuta");
    EXPECT_EQ(f.RegisterBytesOnDisk(), before);
    EXPECT_EQ(f.Form().Register().bytes(), UpdatedOn("2026-10-01").bytes());
  }
}

// The fetch item must be next to last in the Valuta menu. Alt+V opens the menu, with a wait of up
// to two seconds for it to show. The test expects two Up presses to land on the fetch item, and
// Return to open the editor and start the request in one step.
TEST_F(RatesWindow, TheValutaMenusItemOpensTheEditorAndFetches) {
  FormFixture f;
  f.Start(UpdatedOn("2026-10-01"));
  f.Action(MenuItem::AktiveraValuta)->trigger();
  auto* menu = f.Form().menuBar()->findChild<QMenu*>(QStringLiteral("mnuValuta"));
  ASSERT_NE(menu, nullptr);
  // The next to last: "Kurs för en dag…" came after it.
  const QList<QAction*> items = menu->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[items.size() - 2]->objectName(), "mnuHamtaKurser");
  EXPECT_EQ(items[items.size() - 2]->text(), QStringLiteral("Hämta kurser från Riksbanken"));

  f.KeyOnFocus(Qt::Key_V, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
  QTest::keyClick(menu, Qt::Key_Up);
  QTest::keyClick(menu, Qt::Key_Up);
  EXPECT_EQ(menu->activeAction(), f.Action(MenuItem::HamtaKurser));
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&f] { return f.rates.Waiting(); }, 2000));
  EXPECT_TRUE(f.Find("pnlGetValuta")->isVisible());
  EXPECT_TRUE(f.Find("pnlRiksbanken")->isVisible());
  // Only the JPY series is answered, so after Enter slot 0 keeps 10.85 and focus goes to the tab
  // strip.
  f.rates.AnswerBody("[{\"seriesId\":\"SEKJPYPMI\",\"date\":\"2026-12-15\",\"value\":0.059}]");
  EXPECT_EQ(Row(f, 6), QStringList({"JPY", "0,06800", "0,05900", "2026-12-15", "ny kurs"}));
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(f.RegisterOnDisk().RateInSek(6).bytes(), Real6(0.059L).bytes());
  EXPECT_EQ(f.RegisterOnDisk().RateInSek(0).bytes(), Real6(10.85L).bytes());
  EXPECT_EQ(f.FocusedName(), "NoteBokTabs");  // as after "Spara" from the menu
}

// F5 still hands the configured web page to the shell, while the new button starts the fetch.
// ClickFocus keeps the button out of the Tab order, so it responds to the mouse only.
TEST_F(RatesWindow, ButtonBesideTheOthersFetchesAndTheWebPageStillOpens) {
  FormFixture f;
  StartInEditor(f);
  f.Key("tblValuta", Qt::Key_F5);
  ASSERT_EQ(f.shell.opened.size(), 1u);
  EXPECT_EQ(f.shell.opened[0], QUrl(QStringLiteral("https://www.example.com/valutakurser")));
  f.Find<QPushButton>("btnHamtaKurser")->click();
  EXPECT_TRUE(f.rates.Waiting());
  EXPECT_EQ(f.Find<QPushButton>("btnHamtaKurser")->focusPolicy(), Qt::ClickFocus);
}

// Reads the whole settings file as bytes. A missing file opens a failed stream and gives an empty
// string.
std::string SettingsOnDisk(const FormFixture& f) {
  std::ifstream in(f.Dir() / kSettingsFileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// F3 focuses WebAdress, and Down moves to the bank address field. The entered address goes to the
// settings file as a header line followed by key=value, and the register file is not touched.
TEST_F(RatesWindow, AnotherBaseAddressIsKeptInTheSettingsFileNeverInTheRegister) {
  FormFixture f;
  StartInEditor(f);
  const std::string before = f.RegisterBytesOnDisk();
  f.Key("tblValuta", Qt::Key_F3);
  ASSERT_EQ(f.FocusedName(), "WebAdress");
  f.KeyOnFocus(Qt::Key_Down);
  ASSERT_EQ(f.FocusedName(), "RiksbankAdress");
  f.Enter("RiksbankAdress", "http://127.0.0.1:9/spegel/v1");
  EXPECT_EQ(f.FocusedName(), "tblValuta");
  EXPECT_EQ(SettingsOnDisk(f), "Numora inställningar 1\nriksbanken.adress=http://127.0.0.1:9/spegel/v1\n");
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);

  // F6 now builds the request from the kept address plus the group path.
  f.Key("tblValuta", Qt::Key_F6);
  EXPECT_EQ(f.rates.urls.back(), QUrl(QStringLiteral("http://127.0.0.1:9/spegel/v1/Observations/Latest/ByGroup/130")));
  f.KeyOnFocus(Qt::Key_Escape);

  // The environment wins for the run.
  qputenv(kRiksbankAddressVariable, "http://127.0.0.1:8/env");
  // With the variable set, the environment's address is used ahead of the settings file.
  f.Key("tblValuta", Qt::Key_F6);
  EXPECT_EQ(f.rates.urls.back(), QUrl(QStringLiteral("http://127.0.0.1:8/env/Observations/Latest/ByGroup/130")));
  f.KeyOnFocus(Qt::Key_Escape);
  // The variable is removed again so that the next fetch falls back to the settings file.
  qunsetenv(kRiksbankAddressVariable);

  // F3 shows the kept address; emptied, the default is back.
  f.Key("tblValuta", Qt::Key_F3);
  // F3 shows the address from the settings file. Clearing the field and pressing Enter brings the
  // default base address back, and the register still keeps its starting bytes.
  EXPECT_EQ(f.Find<QLineEdit>("RiksbankAdress")->text(), QStringLiteral("http://127.0.0.1:9/spegel/v1"));
  f.KeyOnFocus(Qt::Key_Down);
  f.Find<QLineEdit>("RiksbankAdress")->clear();
  f.Key("RiksbankAdress", Qt::Key_Return);
  f.Key("tblValuta", Qt::Key_F6);
  EXPECT_EQ(f.rates.urls.back(),
            QUrl(QStringLiteral("https://api.riksbank.se/swea/v1/Observations/Latest/ByGroup/130")));
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
}

// A plain-http address for the bank's own host is refused with a message and no settings file is
// written, while the test above kept a plain-http loopback address. A non-http scheme in the
// environment stops the fetch before any request and gives a second message.
TEST_F(RatesWindow, AnAddressThatIsNotHttpsIsRefused) {
  FormFixture f;
  StartInEditor(f);
  f.Key("tblValuta", Qt::Key_F3);
  f.KeyOnFocus(Qt::Key_Down);
  f.Enter("RiksbankAdress", "http://api.riksbank.se/swea/v1");
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_TRUE(f.dialogs.messages[0].startsWith(QStringLiteral("Adressen http://api.riksbank.se/swea/v1 används inte")));
  EXPECT_FALSE(std::filesystem::exists(f.Dir() / kSettingsFileName));

  qputenv(kRiksbankAddressVariable, "ftp://127.0.0.1/");
  f.Key("tblValuta", Qt::Key_F6);
  qunsetenv(kRiksbankAddressVariable);
  EXPECT_TRUE(f.rates.urls.empty());
  ASSERT_EQ(f.dialogs.messages.size(), 2);
  EXPECT_TRUE(
      f.dialogs.messages[1].startsWith(QStringLiteral("Adressen till Riksbanken, ftp://127.0.0.1/, används inte")));
}

// The key comes from the environment and is written nowhere: not on the screen, not in the
// settings file.
TEST_F(RatesWindow, TheSubscriptionKeyComesFromTheEnvironmentAndIsKeptNowhere) {
  // The key variable is set only around the two triggers, so exactly one request records the key.
  // If a settings file exists it must not contain the key text, and no label may show it. The
  // error_code overload of exists reports failures without throwing.
  FormFixture f;
  f.Start(UpdatedOn("2026-10-01"));
  qputenv(kRiksbankKeyVariable, "hemlig-nyckel-123");
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Action(MenuItem::HamtaKurser)->trigger();
  qunsetenv(kRiksbankKeyVariable);
  ASSERT_EQ(f.rates.keys.size(), 1u);
  std::error_code error;
  if (std::filesystem::exists(f.Dir() / kSettingsFileName, error)) {
    EXPECT_EQ(testing::FileBytes(f.Dir() / kSettingsFileName).find("hemlig"), std::string::npos);
  }
  EXPECT_EQ(f.rates.keys[0], QByteArray("hemlig-nyckel-123"));
  // Nowhere on the screen.
  for (QLabel* label : f.Form().findChildren<QLabel*>()) EXPECT_EQ(label->text().indexOf("hemlig"), -1);
}

// Whoever can write the settings file can name any address; the key never goes there.
TEST_F(RatesWindow, AnAddressFromTheSettingsFileGetsTheRequestWithoutTheKey) {
  // Three addresses are kept in the settings file. Each request starts with the kept address, and
  // the key goes only with a request whose address contains the bank's own host; every other
  // address gets an empty key.
  for (const char* kept : {"https://spegel.example/swea/v1", "http://127.0.0.1:9/swea/v1",
                           "https://api.riksbank.se/swea/v1"}) {
    FormFixture f;
    f.Start(UpdatedOn("2026-10-01"));
    ASSERT_TRUE(testing::Succeeded(KeepSetting(f.Dir() / kSettingsFileName, kRiksbankAddressSetting, kept)));
    qputenv(kRiksbankKeyVariable, "hemlig-nyckel-123");
    f.Action(MenuItem::AktiveraValuta)->trigger();
    f.Action(MenuItem::HamtaKurser)->trigger();
    qunsetenv(kRiksbankKeyVariable);
    ASSERT_EQ(f.rates.urls.size(), 1u) << kept;
    EXPECT_TRUE(f.rates.urls[0].toString().startsWith(QString::fromLatin1(kept))) << kept;
    const bool theBank = std::string_view(kept).find("api.riksbank.se") != std::string_view::npos;
    EXPECT_EQ(f.rates.keys[0], theBank ? QByteArray("hemlig-nyckel-123") : QByteArray()) << kept;
  }
}

}  // namespace
}  // namespace numora
