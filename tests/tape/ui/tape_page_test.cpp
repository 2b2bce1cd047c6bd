// The tape page driven by real key events in CounterIn, found by object name, and checked
// through its widgets. The fake host of the test support stands in for the main window.
#include "tape/ui/tape_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "kit/entry_field.h"
#include "support/fake_host.h"
#include "support/shown.h"
#include "support/tape_list_view.h"
#include "tape/ui/tape_page_fixture.h"

namespace numora {
namespace {

using testing::FakeHost;
using testing::LineCount;
using testing::LineText;
using testing::SelectedLine;
using testing::SelectLine;
using testing::Shown;
using testing::TapePageTest;

TEST_F(TapePageTest, ResetShowsZeros) {
  EXPECT_EQ(in->text(), "0,00");
  EXPECT_EQ(saldo->text(), "0,00");
  EXPECT_EQ(LineCount(list), 0);
  EXPECT_TRUE(PanelShown("pnlCounterIn"));
  EXPECT_TRUE(PanelShown("pnlCounterSaldo"));
  for (const char* hidden :
       {"pnlUtValutaCounter", "pnlInValutaCounterVal", "pnlPlusMinus", "pnlMomsKonstant", "pnlNyttBelopp"})
    EXPECT_FALSE(PanelShown(hidden)) << hidden;
}

TEST_F(TapePageTest, ShortAddition) {
  Enter("100");
  Type("40");
  KeypadMinus();
  EXPECT_EQ(Lines(), (QStringList{"+        100.00   =        100.00", "-         40.00   =         60.00"}));
  EXPECT_EQ(saldo->text(), "60,00");
  EXPECT_EQ(in->text(), "0,00");
  EXPECT_TRUE(in->hasFocus());
}

TEST_F(TapePageTest, MainKeyboardPlusAndMinusAreTyping) {
  Type("5");
  Key(Qt::Key_Plus);
  Key(Qt::Key_Minus);
  EXPECT_EQ(LineCount(list), 0);
  KeypadPlus();
  EXPECT_EQ(Lines(), (QStringList{"+          5.00   =          5.00"}));
}

TEST_F(TapePageTest, KeypadMinusWithNothingTypedStartsANegativeAmount) {
  Enter("100");
  KeypadMinus();
  EXPECT_EQ(LineCount(list), 1);
  Type("30");
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(LineText(list, 1), "-         30.00   =         70.00");
}

TEST_F(TapePageTest, VatCompletion) {
  Enter("100");
  Type("1");
  Key(Qt::Key_M);
  EXPECT_EQ(in->text(), "25,00");
  EXPECT_TRUE(PanelShown("pnlPlusMinus"));
  Key(Qt::Key_Return);
  EXPECT_FALSE(PanelShown("pnlPlusMinus"));
  EXPECT_EQ(Lines(), (QStringList{"+        100.00   =        100.00", "%         25.00   =         25.00",
                                  "=    inkl moms    =        125.00*"}));
  EXPECT_EQ(saldo->text(), "0,00");
  Key(Qt::Key_M);
  EXPECT_EQ(LineText(list, 3), "+        125.00   =        125.00");
  EXPECT_EQ(saldo->text(), "125,00");
}

TEST_F(TapePageTest, KeypadOperatorsAndLeftArrow) {
  Enter("200");
  Type("3");
  Key(Qt::Key_Asterisk, Qt::KeypadModifier);
  Type("4");
  Key(Qt::Key_Slash, Qt::KeypadModifier);
  EXPECT_EQ(saldo->text(), "150,00");
  Type("10");
  Key(Qt::Key_Left);
  EXPECT_TRUE(PanelShown("pnlPlusMinus"));
  EXPECT_EQ(in->text(), "10");
  KeypadPlus();
  EXPECT_EQ(Lines().mid(3), (QStringList{"%         10.00   =         15.00", "=      brutto     =        165.00*"}));
  Type("2");
  Key(Qt::Key_Asterisk);  // the main keyboard's * is only typing
  EXPECT_EQ(LineCount(list), 5);
}

TEST_F(TapePageTest, VatRateMinusHundredShowsTheErrorAndKeepsTheTape) {
  Enter("100");
  Type("-100");
  Key(Qt::Key_M);
  KeypadMinus();
  EXPECT_EQ(host.dialogs.messages, QStringList{"Floating point division by zero"});
  EXPECT_EQ(Lines(), QStringList{"+        100.00   =        100.00"});
  EXPECT_EQ(saldo->text(), "100,00");
  EXPECT_TRUE(page->State().CorrectableTape);
  EXPECT_EQ(page->State().PendingVatRate.Widen(), -100.0L);
}

TEST_F(TapePageTest, CorrectionThroughNyttBelopp) {
  Enter("100");
  Type("40");
  KeypadMinus();
  Enter("25");
  Key(Qt::Key_PageDown);
  EXPECT_TRUE(list->hasFocus());
  EXPECT_EQ(SelectedLine(list), 0);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  auto* nytt = Find<EntryField>("NyttBelopp");
  EXPECT_TRUE(PanelShown("pnlNyttBelopp"));
  EXPECT_TRUE(nytt->hasFocus());
  EXPECT_EQ(nytt->text(), "-40,00");
  QTest::keyClicks(nytt, "50");
  QTest::keyClick(nytt, Qt::Key_Return);
  EXPECT_EQ(Lines(), (QStringList{"+        100.00   =        100.00", "+         50.00   =        150.00",
                                  "+         25.00   =        175.00"}));
  EXPECT_EQ(saldo->text(), "175,00");
  EXPECT_EQ(SelectedLine(list), 1);
  EXPECT_TRUE(list->hasFocus());
  EXPECT_FALSE(PanelShown("pnlNyttBelopp"));
}

TEST_F(TapePageTest, CorrectionWithKeypadMinusAndEscape) {
  Enter("100");
  Type("40");
  KeypadMinus();
  Enter("25");
  Key(Qt::Key_PageDown);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  auto* nytt = Find<EntryField>("NyttBelopp");
  QTest::keyClick(nytt, Qt::Key_Escape);
  EXPECT_FALSE(PanelShown("pnlNyttBelopp"));
  EXPECT_TRUE(list->hasFocus());
  EXPECT_EQ(LineText(list, 1), "-         40.00   =         60.00");
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClicks(nytt, "50");
  QTest::keyClick(nytt, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(Lines(), (QStringList{"+        100.00   =        100.00", "-        -50.00   =         50.00",
                                  "+         25.00   =         75.00"}));
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_TRUE(in->hasFocus());
  EXPECT_EQ(SelectedLine(list), -1);
}

TEST_F(TapePageTest, DeleteInTheTape) {
  Enter("100");
  Type("40");
  KeypadMinus();
  Enter("25");
  Key(Qt::Key_PageDown);
  QTest::keyClick(list, Qt::Key_End);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(LineCount(list), 2);
  EXPECT_EQ(SelectedLine(list), 1);
  EXPECT_EQ(saldo->text(), "60,00");
}

// After a multiplication the rows no longer make the tape; the amount typed for a line is
// corrected through the log instead, and every line after it is recomputed.
TEST_F(TapePageTest, AfterMultiplicationATypedAmountIsCorrectedThroughTheLog) {
  Enter("100");
  Enter("25");
  Type("2");
  Key(Qt::Key_X);
  Key(Qt::Key_PageDown);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(PanelShown("pnlNyttBelopp"));
  auto* nytt = Find<EntryField>("NyttBelopp");
  EXPECT_EQ(nytt->text(), "100,00");
  nytt->selectAll();
  QTest::keyClicks(nytt, "200");
  QTest::keyClick(nytt, Qt::Key_Return);
  EXPECT_EQ(Lines(), (QStringList{"+        200.00   =        200.00", "+         25.00   =        225.00",
                                  "x          2.00   =        450.00"}));
  EXPECT_EQ(saldo->text(), "450,00");
  SelectLine(list, 1);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(Lines(), (QStringList{"+        200.00   =        200.00", "x          2.00   =        400.00"}));
  EXPECT_EQ(saldo->text(), "400,00");
}

TEST_F(TapePageTest, LastFourteenLinesShowAndUpDownScroll) {
  for (int i = 1; i <= 30; ++i) Enter(QString::number(i));
  EXPECT_TRUE(LineVisible(29));
  EXPECT_TRUE(LineVisible(16));
  EXPECT_FALSE(LineVisible(10));
  const int top = list->verticalScrollBar()->value();
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(list->verticalScrollBar()->value(), top - 2);
  EXPECT_TRUE(in->hasFocus());
  Key(Qt::Key_Down);
  EXPECT_EQ(list->verticalScrollBar()->value(), top - 1);
  Type("7");
  EXPECT_EQ(list->verticalScrollBar()->value(), top);
  EXPECT_EQ(in->text(), "7");
}

TEST_F(TapePageTest, CurrencyPanelShowsTheBalanceBothWays) {
  Enter("1000");
  Key(Qt::Key_V);
  EXPECT_TRUE(PanelShown("pnlUtValutaCounter"));
  EXPECT_EQ(Find<QLabel>("lblUtValutaCounter")->text(), "SEK blir i EUR =");
  EXPECT_EQ(Find<QLabel>("lblUtValutaCounter2")->text(), "EUR blir i SEK =");
  EXPECT_EQ(Find<EntryField>("ValutaRemsIn")->text(), Shown("1 000,00"));
  EXPECT_EQ(Find<EntryField>("ValutaRemsTotal")->text(), "95,24");
  EXPECT_EQ(Find<EntryField>("ValutaRemsIn2")->text(), Shown("1 000,00"));
  EXPECT_EQ(Find<EntryField>("ValutaRemsTotal2")->text(), Shown("10 500,00"));
  EXPECT_FALSE(page->State().CorrectableTape);
  Enter("50");  // refreshed after every key
  EXPECT_EQ(Find<EntryField>("ValutaRemsTotal")->text(), "100,00");
  Key(Qt::Key_V);
  EXPECT_FALSE(PanelShown("pnlUtValutaCounter"));
}

TEST_F(TapePageTest, ChooserMapsLinesToSlotsWithCodes) {
  Key(Qt::Key_B);
  EXPECT_TRUE(PanelShown("pnlInValutaCounterVal"));
  EXPECT_FALSE(PanelShown("pnlCounterIn"));
  auto* choices = Find<QListWidget>("UtValutaCounterVal");
  EXPECT_TRUE(choices->hasFocus());
  ASSERT_EQ(choices->count(), 3);
  EXPECT_EQ(choices->item(1)->text(), "USD - USA");
  choices->setCurrentRow(1);
  QTest::keyClick(choices, Qt::Key_Escape);  // stores the highlighted line as "Inställning OK" does
  EXPECT_EQ(host.reg.SavedTapeCurrencyIndex(), 2);
  EXPECT_EQ(host.saves, 1);
  EXPECT_EQ(Find<QLabel>("lblUtValutaCounter")->text(), "Total köpkurs i USD =");
  EXPECT_FALSE(PanelShown("pnlInValutaCounterVal"));
  EXPECT_TRUE(PanelShown("pnlCounterIn"));
  EXPECT_TRUE(in->hasFocus());
  Enter("900");
  Key(Qt::Key_V);
  EXPECT_EQ(Find<QLabel>("lblUtValutaCounter")->text(), "SEK blir i USD =");
  EXPECT_EQ(Find<EntryField>("ValutaRemsTotal")->text(), "100,00");
}

TEST_F(TapePageTest, ChooserButtonWithEnter) {
  host.MenuAction(MenuItem::BytCounterValutaIn)->trigger();
  auto* choices = Find<QListWidget>("UtValutaCounterVal");
  EXPECT_EQ(choices->currentRow(), 0);  // slot 0 chosen at start
  QTest::keyClick(choices, Qt::Key_Down);
  QTest::keyClick(choices, Qt::Key_Return);
  auto* ok = Find<QPushButton>("btnCounterValutaOK");
  EXPECT_TRUE(ok->hasFocus());
  EXPECT_EQ(ok->text(), "Inställning OK");
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_EQ(host.reg.SavedTapeCurrencyIndex(), 2);
  EXPECT_TRUE(in->hasFocus());
}

TEST_F(TapePageTest, MissingRateHidesThePanel) {
  host.reg.SetSavedTapeCurrencyIndex(3);
  Enter("10");
  Key(Qt::Key_V);
  EXPECT_EQ(host.dialogs.messages, QStringList{"Valutaindex saknas på Norge"});
  EXPECT_FALSE(PanelShown("pnlUtValutaCounter"));
}

TEST_F(TapePageTest, CopyBalanceThroughTheClipboard) {
  Enter("10");
  Type("3");
  Key(Qt::Key_D);
  Key(Qt::Key_F6);
  EXPECT_EQ(host.clipboard.content, "3,33");
  EXPECT_EQ(host.clipboard.copies, 1);
}

TEST_F(TapePageTest, VatAndConstantPanel) {
  host.reg.SetVatRate(2, Real6());  // no second rate: Down in it keeps the focus
  host.MenuAction(MenuItem::MomsKonstant)->trigger();
  EXPECT_TRUE(PanelShown("pnlMomsKonstant"));
  auto* momsA = Find<EntryField>("MomsA");
  auto* momsB = Find<EntryField>("MomsB");
  EXPECT_TRUE(momsA->hasFocus());
  EXPECT_EQ(momsA->text(), "25,00");
  EXPECT_EQ(Find<EntryField>("Konstant")->text(), "-5,00");
  QTest::keyClicks(momsA, "12");
  QTest::keyClick(momsA, Qt::Key_Return);
  EXPECT_TRUE(momsB->hasFocus());
  EXPECT_EQ(host.reg.VatRate(1).Widen(), 12.0L);
  QTest::keyClick(momsB, Qt::Key_Down);  // VatRate2 is 0: the focus stays
  EXPECT_TRUE(momsB->hasFocus());
  QTest::keyClick(momsB, Qt::Key_Escape);
  EXPECT_TRUE(tabStrip->hasFocus());
  EXPECT_TRUE(PanelShown("pnlMomsKonstant"));
  EXPECT_EQ(host.saves, 0);
  auto* save = Find<QPushButton>("btnSparaMoms");
  EXPECT_EQ(save->text(), "Spara uppgifter");
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(host.saves, 1);
  EXPECT_FALSE(PanelShown("pnlMomsKonstant"));
  EXPECT_TRUE(in->hasFocus());
  Enter("100");
  Type("1");
  Key(Qt::Key_M);
  EXPECT_EQ(in->text(), "12,00");
}

TEST_F(TapePageTest, StoreConstantSavesTheRegister) {
  Type("7,5");
  Key(Qt::Key_S);
  EXPECT_EQ(host.reg.Constant().Widen(), Real6(7.5L).Widen());
  EXPECT_EQ(host.saves, 1);
  Type("200");
  Key(Qt::Key_K);
  EXPECT_EQ(LineText(list, LineCount(list) - 1), "=      tillägg    =        215.00*");
}

TEST_F(TapePageTest, LineLimitMessage) {
  for (int i = 0; i < 950; ++i) Enter("1");
  Enter("1");
  EXPECT_EQ(host.dialogs.messages, QStringList{"Max 950 raderi räknaren!"});
  EXPECT_EQ(LineCount(list), 950);
  EXPECT_TRUE(LineVisible(949));
}

// The page refuses to print fewer than two lines before anything is written or asked.
TEST_F(TapePageTest, FewerThanTwoLinesAreNotPrinted) {
  const std::filesystem::path dataFile = host.shell.ReportDir / "counter.rpd";
  Key(Qt::Key_U);
  EXPECT_EQ(host.dialogs.messages, QStringList{"Minst två rader för utskrift!"});
  Enter("100");
  Key(Qt::Key_F5);
  host.MenuAction(MenuItem::UtskriftCounter)->trigger();
  EXPECT_EQ(host.dialogs.messages, QStringList({"Minst två rader för utskrift!", "Minst två rader för utskrift!",
                                                "Minst två rader för utskrift!"}));
  EXPECT_TRUE(host.chooser.titles.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(dataFile));
  EXPECT_EQ(in->text(), "0,00");

  // A second line is enough: the choice is asked, and its cancel leaves the data file.
  Enter("1");
  Key(Qt::Key_U);
  EXPECT_EQ(host.dialogs.messages.size(), 3);
  EXPECT_EQ(host.chooser.titles.size(), 1);
  EXPECT_EQ(testing::FileBytes(dataFile),
            "+        100.00   =        100.00 \r\n"
            "+          1.00   =        101.00 \r\n");
}

TEST_F(TapePageTest, ResetEscapeAndPrintKeys) {
  Enter("100");
  Key(Qt::Key_U);  // one line is not enough to print
  EXPECT_EQ(host.dialogs.messages, QStringList{"Minst två rader för utskrift!"});
  EXPECT_EQ(in->text(), "0,00");
  Key(Qt::Key_N);
  EXPECT_EQ(LineCount(list), 0);
  EXPECT_EQ(saldo->text(), "0,00");
  Key(Qt::Key_Escape);
  EXPECT_TRUE(tabStrip->hasFocus());
}

TEST_F(TapePageTest, PageActivationShowsTheLastEntry) {
  Enter("100");
  page->PageActivated();
  EXPECT_EQ(in->text(), "100,00");
}

TEST_F(TapePageTest, DeleteEmptiesTheEntryOnly) {
  Enter("100");
  Type("55");
  Key(Qt::Key_Delete);
  EXPECT_EQ(in->text(), "");
  EXPECT_EQ(LineCount(list), 1);
}

}  // namespace
}  // namespace numora
