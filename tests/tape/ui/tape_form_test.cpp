// The tape page inside the started main window: what it takes from the register at
// start-up, what it writes back to Valutor.dta, its items in the "&Räknare" menu and the
// printout of the lines shown.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <fstream>

#include "kit/entry_field.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"

namespace numora {
namespace {

using testing::FormFixture;
using testing::LineCount;
using testing::SampleRegister;

// Builds a register from the bytes written to disk; a file shorter than kRegisterSize fails the
// test but still copies what is there, and the rest of reg keeps its default-constructed bytes.
CurrencyRegister RegisterOnDisk(const FormFixture& f) {
  CurrencyRegister reg;
  const std::string bytes = f.RegisterBytesOnDisk();
  EXPECT_GE(bytes.size(), kRegisterSize);
  // The min keeps a short file from being read past its end, and bytes beyond kRegisterSize are
  // ignored.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kRegisterSize), reg.bytes().begin());
  return reg;
}

void Add(FormFixture& f, const QString& amount) { f.Enter("CounterIn", amount); }

// isHidden reads the widget's own hidden flag, so the answer does not depend on whether the window
// around it is visible.
bool Shown(FormFixture& f, const char* name) { return !f.Find(name)->isHidden(); }

TEST(TapeInWindow, StartUpSelectsTheSavedTapeCurrency) {
  CurrencyRegister reg = SampleRegister();
  // With all ten codes present each row equals its slot, so slot 4 is row 4, DKK.
  reg.SetSavedTapeCurrencyIndex(4);
  FormFixture f;
  f.Start(reg);
  auto* choices = f.Find<QListWidget>("UtValutaCounterVal");
  ASSERT_EQ(choices->count(), 10);
  EXPECT_EQ(choices->currentRow(), 4);
  EXPECT_EQ(choices->item(4)->text(), "DKK - Danmark");
  EXPECT_EQ(f.Find<EntryField>("CounterIn")->text(), "0,00");
}

TEST(TapeInWindow, ChosenLineStandsForItsSlotWhenCodesAreMissing) {
  CurrencyRegister reg = SampleRegister();
  // Clearing slot 1's code drops one line from the list: nine choices, and row 1 now shows the
  // currency of slot 2.
  reg.SetCurrencyCode(1, "");  // USD gone: GBP is line 1 but slot 2
  FormFixture f;
  f.Start(reg);
  f.Key("CounterIn", Qt::Key_B);
  auto* choices = f.Find<QListWidget>("UtValutaCounterVal");
  ASSERT_EQ(choices->count(), 9);
  choices->setCurrentRow(1);
  EXPECT_EQ(choices->item(1)->text(), "GBP - Storbritannien");
  QTest::mouseClick(f.Find<QPushButton>("btnCounterValutaOK"), Qt::LeftButton);
  // What is saved is the slot (2), not the row (1), and it is on disk at once.
  EXPECT_EQ(f.Form().Register().SavedTapeCurrencyIndex(), 2);
  EXPECT_EQ(RegisterOnDisk(f).SavedTapeCurrencyIndex(), 2);
  // With the sample register's rate, 126 SEK gives 10,00 GBP, that is 12,6 SEK to the pound.
  Add(f, "126");
  f.Key("CounterIn", Qt::Key_V);
  EXPECT_EQ(f.Find<QLabel>("lblUtValutaCounter")->text(), "SEK blir i GBP =");
  EXPECT_EQ(f.Find<EntryField>("ValutaRemsTotal")->text(), "10,00");
}

TEST(TapeInWindow, StoredConstantIsWrittenToTheFile) {
  FormFixture f;
  f.Start();
  f.Type("CounterIn", "7,5");
  f.Key("CounterIn", Qt::Key_S);
  // Compared byte for byte with Real6(7.5L), so the stored form must match, not only the value.
  EXPECT_EQ(RegisterOnDisk(f).Constant().bytes(), Real6(7.5L).bytes());
}

TEST(TapeInWindow, SavedVatRatesReachTheFile) {
  FormFixture f;
  f.Start();
  f.Action(MenuItem::MomsKonstant)->trigger();
  EXPECT_TRUE(Shown(f, "pnlMomsKonstant"));
  f.Enter("MomsA", "12");
  EXPECT_EQ(f.FocusedName(), "MomsB");
  // The disk still holds the earlier 25 for rate 1, since Enter in MomsA only moves the focus.
  EXPECT_EQ(RegisterOnDisk(f).VatRate(1).Widen(), 25.0L);  // not before "Spara uppgifter"
  f.Key("MomsB", Qt::Key_Return);
  f.Key("MomsC", Qt::Key_Return);
  f.Key("Konstant", Qt::Key_Return);
  EXPECT_EQ(f.FocusedName(), "btnSparaMoms");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_FALSE(Shown(f, "pnlMomsKonstant"));
  EXPECT_EQ(f.FocusedName(), "CounterIn");
  EXPECT_EQ(RegisterOnDisk(f).VatRate(1).Widen(), 12.0L);
}

// Esc leaves the panel shown; Enter on the tab strip comes back to it, never to the tape
// under it, so that typing there changes no tape the user cannot see.
TEST(TapeInWindow, BackFromTheTabStripTheVatPanelTakesTheKeys) {
  FormFixture f;
  f.Start();
  Add(f, "100");
  // Taken before the panel opens, so the later Return in MomsA can be shown to add no tape line.
  const auto lines = LineCount(f.Find<QListView>("boxRemsa"));
  f.Action(MenuItem::MomsKonstant)->trigger();
  f.Key("MomsA", Qt::Key_Escape);
  EXPECT_TRUE(Shown(f, "pnlMomsKonstant"));
  // Esc moved the focus to the tab strip, as it does from CounterIn.
  f.KeyOnFocus(Qt::Key_Return);  // on the tab strip
  EXPECT_EQ(f.FocusedName(), "MomsA");
  f.Type("MomsA", "5");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(LineCount(f.Find<QListView>("boxRemsa")), lines);
  EXPECT_EQ(f.FocusedName(), "MomsB");
  f.Key("MomsB", Qt::Key_Tab);
  f.Key("MomsC", Qt::Key_Tab);
  f.Key("Konstant", Qt::Key_Tab);
  f.KeyOnFocus(Qt::Key_Return);  // "Spara uppgifter"
  EXPECT_FALSE(Shown(f, "pnlMomsKonstant"));
  EXPECT_EQ(f.FocusedName(), "CounterIn");
}

TEST(TapeInWindow, MenuShowsTheCurrencyPanelWithoutRefreshing) {
  FormFixture f;
  f.Start();
  Add(f, "100");
  f.Action(MenuItem::VisaCounterValutaUt)->trigger();
  EXPECT_TRUE(Shown(f, "pnlUtValutaCounter"));
  // The panel shows as it was last filled, which here is empty, until the next key on the tape
  // fills it.
  EXPECT_EQ(f.Find<EntryField>("ValutaRemsIn")->text(), "");
  f.Key("CounterIn", Qt::Key_Delete);  // the next key refreshes it
  EXPECT_EQ(f.Find<EntryField>("ValutaRemsIn")->text(), "100,00");
  f.Action(MenuItem::VisaCounterValutaUt)->trigger();
  EXPECT_FALSE(Shown(f, "pnlUtValutaCounter"));
}

TEST(TapeInWindow, ResetAndEscapeGoThroughTheWindow) {
  FormFixture f;
  f.Start();
  Add(f, "100");
  Add(f, "50");
  // N empties the tape and sets the balance before a cut back to 0,00.
  f.Key("CounterIn", Qt::Key_N);
  EXPECT_EQ(LineCount(f.Find<QListView>("boxRemsa")), 0);
  EXPECT_EQ(f.Find<EntryField>("CounterSaldoForCut")->text(), "0,00");
  f.Key("CounterIn", Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "NoteBokTabs");
}

TEST(TapeInWindow, PrintingNeedsTwoLines) {
  FormFixture f;
  f.Start();
  Add(f, "100");
  f.Action(MenuItem::UtskriftCounter)->trigger();
  // One line is refused with a message, before any output choice is offered.
  EXPECT_EQ(f.dialogs.messages, QStringList{"Minst två rader för utskrift!"});
  EXPECT_TRUE(f.chooser.titles.isEmpty());
}

TEST(TapeInWindow, PrintWritesTheLinesShown) {
  FormFixture f;
  f.Start();
  Add(f, "100");
  f.Type("CounterIn", "1");
  f.Key("CounterIn", Qt::Key_M);
  f.Key("CounterIn", Qt::Key_Return);
  // The data file is written before the output choice, so cancelling the choice leaves it in RPD.
  f.Key("CounterIn", Qt::Key_U);  // the output choice is cancelled: the data file stays
  EXPECT_EQ(f.chooser.titles.size(), 1);
  std::ifstream in(f.Dir() / "RPD" / "counter.rpd");
  std::vector<std::string> records;
  for (std::string line; std::getline(in, line);) {
    // The carriage return is dropped so the records compare the same whether the file ends lines
    // with CRLF or LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    records.push_back(line);
  }
  // Entering 1 and then M uses VAT rate 1, which is 25: 25% of 100 gives 25.00, and the total is
  // 125.00, marked with an asterisk.
  EXPECT_EQ(records,
            (std::vector<std::string>{"+        100.00   =        100.00 ", "%         25.00   =         25.00 ",
                                      "=    inkl moms    =        125.00*"}));
  // After the total, the entry field is back at 0,00.
  EXPECT_EQ(f.Find<EntryField>("CounterIn")->text(), "0,00");
}

}  // namespace
}  // namespace numora
