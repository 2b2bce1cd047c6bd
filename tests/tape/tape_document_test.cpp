// The tape as a document: corrections of any line through the log, undo and redo, notes,
// and tapes replaced from a log; all against what typing the same tape gives.
#include "tape/tape_document.h"

#include <gtest/gtest.h>

#include "support/outcome.h"
#include "support/test_register.h"
#include "tape/tape_driver.h"
#include "tape/tape_file.h"

namespace numora {
namespace {

using testing::TapeDriver;

struct Typed {
  const char* text;
  TapeKey key;
};

void TypeAll(TapeDriver& d, std::initializer_list<Typed> keys) {
  for (const Typed& k : keys) d.Key(k.text, k.key);
}

class TapeDocumentTest : public ::testing::Test {
 protected:
  TapeDocumentTest() {
    for (TapeDriver* d : {&d_, &fresh_}) {
      testing::SetTestVatAndConstant(d->reg);
    }
  }
  TapeDocument& doc() { return d_.doc; }
  const TapeState& tape() { return d_.state; }

  TapeDriver d_;
  TapeDriver fresh_;  // the same tape typed again, corrected from the start
};

TEST_F(TapeDocumentTest, CorrectingTheFirstAmountOfATapeWithMultiplicationAndVatRecomputesEveryLine) {
  TypeAll(d_, {{"100", TapeKey::Enter},
               {"50", TapeKey::Enter},
               {"2", TapeKey::Multiply},
               {"1", TapeKey::VatOrRecall},
               {"1", TapeKey::Enter},
               {"7,5", TapeKey::Enter}});
  ASSERT_FALSE(tape().CorrectableTape);
  ASSERT_EQ(tape().lines.size(), 6u);
  const Revision r = doc().Correct(0, Real6(120.0L), AmountSign::AsTyped);
  ASSERT_EQ(r.status, RevisionStatus::Done);

  TypeAll(fresh_, {{"120", TapeKey::Enter},
                   {"50", TapeKey::Enter},
                   {"2", TapeKey::Multiply},
                   {"1", TapeKey::VatOrRecall},
                   {"1", TapeKey::Enter},
                   {"7,5", TapeKey::Enter}});
  EXPECT_EQ(tape().lines, fresh_.state.lines);
  EXPECT_EQ(tape().TapeBalance.bytes(), fresh_.state.TapeBalance.bytes());
  EXPECT_EQ(tape().LastTotal.bytes(), fresh_.state.LastTotal.bytes());
  EXPECT_EQ(tape().lines[4], "=    inkl moms    =        425.00*");  // (120 + 50) x 2 x 1,25
}

TEST_F(TapeDocumentTest, RemovingATypedLineReplaysTheTapeWithoutIt) {
  TypeAll(d_, {{"100", TapeKey::Enter}, {"3", TapeKey::Multiply}, {"40", TapeKey::KeypadMinus}});
  ASSERT_EQ(doc().Remove(1).status, RevisionStatus::Done);
  TypeAll(fresh_, {{"100", TapeKey::Enter}, {"40", TapeKey::KeypadMinus}});
  EXPECT_EQ(tape().lines, fresh_.state.lines);
  EXPECT_EQ(tape().TapeBalance.Widen(), 60.0L);
}

TEST_F(TapeDocumentTest, APercentLineTakesTheNewPercentage) {
  TypeAll(d_, {{"200", TapeKey::Enter}, {"10", TapeKey::Percent}, {"0", TapeKey::KeypadPlus}, {"1", TapeKey::Enter}});
  // 200, then 10 % of it added: the % line shows the 10 typed with P.
  ASSERT_EQ(doc().TypedAmountOf(1)->Widen(), 10.0L);
  ASSERT_EQ(doc().Correct(1, Real6(20.0L), AmountSign::AsTyped).status, RevisionStatus::Done);
  TypeAll(fresh_,
          {{"200", TapeKey::Enter}, {"20", TapeKey::Percent}, {"0", TapeKey::KeypadPlus}, {"1", TapeKey::Enter}});
  EXPECT_EQ(tape().lines, fresh_.state.lines);
}

TEST_F(TapeDocumentTest, LinesWithoutATypedAmountAreRefusedAndLeaveTheTape) {
  TypeAll(d_, {{"100", TapeKey::Enter},
               {"1", TapeKey::VatOrRecall},
               {"1", TapeKey::Enter},
               {"0", TapeKey::Clear},
               {"0", TapeKey::VatOrRecall}});
  // 100, 25 % VAT part, total, separator, recalled total
  const std::vector<std::string> before = tape().lines;
  for (int line : {1, 2, 3, 4}) {
    EXPECT_FALSE(doc().TypedAmountOf(line)) << line;
    const Revision r = doc().Correct(line, Real6(5.0L), AmountSign::AsTyped);
    EXPECT_EQ(r.status, RevisionStatus::NoTypedAmount) << line;
    EXPECT_EQ(r.message, kNoTypedAmountMessage) << line;
  }
  EXPECT_EQ(tape().lines, before);
  EXPECT_EQ(doc().TypedAmountOf(0)->Widen(), 100.0L);
}

TEST_F(TapeDocumentTest, ARevisionThatWouldOverflowLeavesTapeLogAndHistory) {
  TypeAll(d_, {{"1000", TapeKey::Enter}});
  for (int i = 0; i < 4; ++i) d_.Key("99 999 999,99", TapeKey::Multiply);
  const std::vector<std::string> before = tape().lines;
  const std::size_t logged = doc().Actions().size();
  const std::size_t depth = doc().UndoDepth();
  const Revision r = doc().Correct(0, Real6(99999999.99L), AmountSign::AsTyped);
  EXPECT_EQ(r.status, RevisionStatus::ArithmeticError);
  EXPECT_EQ(r.message, "Rättelsen ger ett räknefel (talet blir för stort). Remsan är oförändrad.");
  EXPECT_EQ(tape().lines, before);
  EXPECT_EQ(doc().Actions().size(), logged);
  EXPECT_EQ(doc().UndoDepth(), depth);
}

// A plain tape corrects its rows as a key would and fails as a key would, with the
// runtime's message; the failure is the revision's status there too, never thrown.
TEST_F(TapeDocumentTest, ACorrectionOfAPlainTapeThatWouldOverflowIsAStatusToo) {
  d_.field = Real6(1.0e38L);
  d_.Key(TapeKey::Enter);
  d_.field = Real6(-1.0e38L);
  d_.Key(TapeKey::Enter);
  ASSERT_TRUE(tape().CorrectableTape);
  const std::vector<std::string> before = tape().lines;
  const std::size_t logged = doc().Actions().size();
  Revision r;
  ASSERT_NO_THROW(r = doc().Correct(1, Real6(1.0e38L), AmountSign::Positive));
  EXPECT_EQ(r.status, RevisionStatus::ArithmeticError);
  EXPECT_EQ(r.message, "Floating point overflow");
  EXPECT_EQ(r.selected, 1);
  EXPECT_EQ(tape().lines, before);
  EXPECT_EQ(tape().TapeBalance.Widen(), 0.0L);
  EXPECT_EQ(doc().Actions().size(), logged);
  EXPECT_EQ(doc().Correct(1, Real6(5.0L), AmountSign::Positive).status, RevisionStatus::Done);
}

TEST_F(TapeDocumentTest, UndoAndRedoWalkThroughACorrectionAndADeletion) {
  TypeAll(d_, {{"100", TapeKey::Enter}, {"200", TapeKey::Enter}, {"300", TapeKey::Enter}});
  const auto typed = tape().lines;
  doc().Correct(1, Real6(250.0L), AmountSign::AsTyped);
  const auto corrected = tape().lines;
  doc().Remove(0);
  const auto removed = tape().lines;
  ASSERT_EQ(removed.size(), 2u);
  EXPECT_EQ(tape().TapeBalance.Widen(), 550.0L);

  ASSERT_TRUE(doc().Undo());
  EXPECT_EQ(tape().lines, corrected);
  ASSERT_TRUE(doc().Undo());
  EXPECT_EQ(tape().lines, typed);
  EXPECT_EQ(tape().TapeBalance.Widen(), 600.0L);
  ASSERT_TRUE(doc().Redo());
  ASSERT_TRUE(doc().Redo());
  EXPECT_EQ(tape().lines, removed);
  EXPECT_FALSE(doc().Redo());
  // Undo as many steps as there were: three keys, a correction, a deletion.
  int steps = 0;
  while (doc().Undo()) ++steps;
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(tape().lines.empty());
}

TEST_F(TapeDocumentTest, ANewActionAfterUndoDropsWhatCouldBeRedone) {
  TypeAll(d_, {{"100", TapeKey::Enter}, {"200", TapeKey::Enter}});
  ASSERT_TRUE(doc().Undo());
  ASSERT_TRUE(doc().CanRedo());
  d_.Key("5", TapeKey::Enter);
  EXPECT_FALSE(doc().CanRedo());
  EXPECT_EQ(tape().TapeBalance.Widen(), 105.0L);
}

TEST_F(TapeDocumentTest, AKeyThatOnlyClearsTheEntryIsUndoneWithTheKeyBeforeIt) {
  TypeAll(d_, {{"100", TapeKey::Enter}, {"7", TapeKey::Enter}});
  d_.Key("0", TapeKey::Enter);  // no line; the amount remembered for the page becomes 0
  EXPECT_EQ(doc().UndoDepth(), 2u);
  ASSERT_TRUE(doc().Undo());
  EXPECT_EQ(tape().lines.size(), 1u);
  EXPECT_EQ(tape().EntryAmount.Widen(), 100.0L);
}

TEST_F(TapeDocumentTest, ClearingIsUndoneWithItsNotes) {
  TypeAll(d_, {{"100", TapeKey::Enter}, {"3", TapeKey::Multiply}});
  ASSERT_TRUE(doc().SetNote(1, "tre hyror"));
  const auto lines = tape().lines;
  d_.Key(TapeKey::Reset);
  EXPECT_TRUE(tape().lines.empty());
  EXPECT_FALSE(doc().HasNotes());
  ASSERT_TRUE(doc().Undo());
  EXPECT_EQ(tape().lines, lines);
  EXPECT_EQ(doc().NoteOf(1), "tre hyror");
}

TEST_F(TapeDocumentTest, ANoteStaysWithItsLineThroughCorrectionsAndUndo) {
  TypeAll(d_, {{"100", TapeKey::Enter}, {"200", TapeKey::Enter}, {"300", TapeKey::Enter}});
  ASSERT_TRUE(doc().SetNote(2, "faktura 17"));
  EXPECT_FALSE(doc().SetNote(2, "faktura 17"));  // nothing new: no step
  doc().Correct(2, Real6(350.0L), AmountSign::AsTyped);
  EXPECT_EQ(doc().NoteOf(2), "faktura 17");
  doc().Remove(0);
  EXPECT_EQ(doc().NoteOf(1), "faktura 17");
  EXPECT_EQ(doc().NoteOf(0), "");
  ASSERT_TRUE(doc().SetNote(1, ""));  // an empty note removes it
  EXPECT_FALSE(doc().HasNotes());
  ASSERT_TRUE(doc().Undo());
  EXPECT_EQ(doc().NoteOf(1), "faktura 17");
  ASSERT_TRUE(doc().Undo());
  ASSERT_TRUE(doc().Undo());
  ASSERT_TRUE(doc().Undo());
  EXPECT_EQ(doc().NoteOf(2), "");
}

TEST_F(TapeDocumentTest, TheSavedLogKeepsOnlyTheNotesOfShownLines) {
  TypeAll(d_, {{"100", TapeKey::Enter}, {"200", TapeKey::Enter}, {"2", TapeKey::Multiply}});
  doc().SetNote(0, "a");
  doc().SetNote(1, "b");
  ASSERT_EQ(doc().Remove(0).status, RevisionStatus::Done);
  const TapeLog saved = doc().Saved();
  ASSERT_EQ(saved.notes.size(), 1u);
  EXPECT_EQ(saved.notes.begin()->second, "b");
  EXPECT_EQ(doc().NoteOf(0), "b");
}

TEST_F(TapeDocumentTest, ReplayReadsTheRegisterFiguresOfTheLogNotTheRegister) {
  TypeAll(d_, {{"100", TapeKey::Enter},
               {"1", TapeKey::VatOrRecall},
               {"1", TapeKey::Enter},
               {"80", TapeKey::ApplyConstant},
               {"3", TapeKey::StoreConstant},
               {"10", TapeKey::Enter}});
  const auto lines = tape().lines;
  EXPECT_EQ(d_.reg.Constant().Widen(), 3.0L);
  d_.reg.SetVatRate(1, Real6(12.0L));
  d_.reg.SetConstant(Real6(9.0L));
  EXPECT_EQ(ReplayLog(doc().Actions()).lines, lines);
  ASSERT_EQ(doc().Correct(static_cast<int>(lines.size()) - 1, Real6(20.0L), AmountSign::AsTyped).status,
            RevisionStatus::Done);
  EXPECT_EQ(d_.reg.Constant().Widen(), 9.0L);  // the S in the log stored nothing anew
  EXPECT_EQ(tape().lines[1], lines[1]);        // still 25 %
}

TEST_F(TapeDocumentTest, OpeningALogReplacesTheTapeAndIsUndone) {
  TypeAll(fresh_, {{"42", TapeKey::Enter}, {"2", TapeKey::Divide}});
  fresh_.doc.SetNote(1, "hälften");
  TypeAll(d_, {{"100", TapeKey::Enter}});
  const auto mine = tape().lines;
  ASSERT_TRUE(testing::Succeeded(doc().Open(fresh_.doc.Saved())));
  EXPECT_EQ(tape().lines, fresh_.state.lines);
  EXPECT_EQ(doc().NoteOf(1), "hälften");
  // New actions get ids after the opened ones.
  d_.Key("1", TapeKey::Enter);
  EXPECT_GT(doc().Actions().back().id, fresh_.doc.Actions().back().id);
  ASSERT_TRUE(doc().Undo());
  ASSERT_TRUE(doc().Undo());
  EXPECT_EQ(tape().lines, mine);
  EXPECT_FALSE(doc().HasNotes());
}

TEST_F(TapeDocumentTest, ALogWhoseReplayFailsIsRefusedWhole) {
  TypeAll(d_, {{"100", TapeKey::Enter}});
  TapeLog bad = d_.doc.Saved();
  TapeAction times = bad.actions.back();
  times.id += 1;
  times.key = TapeKey::Multiply;
  times.entry = Real6(99999999.99L);
  for (int i = 0; i < 6; ++i, ++times.id) bad.actions.push_back(times);
  TypeAll(fresh_, {{"7", TapeKey::Enter}});
  const Outcome opened = fresh_.doc.Open(bad);
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.failure().message, "talet blir för stort");
  EXPECT_EQ(fresh_.state.lines.size(), 1u);
  EXPECT_EQ(fresh_.doc.UndoDepth(), 1u);
}

// A long session keeps a bounded history: the oldest steps go first, the latest stay.
TEST_F(TapeDocumentTest, TheHistoryLetsGoOfItsOldestStepsBeyondItsLimit) {
  constexpr int kTapes = 60;
  constexpr int kLines = 200;
  for (int tape = 0; tape < kTapes; ++tape) {
    for (int i = 1; i <= kLines; ++i) d_.Key(std::to_string(i), TapeKey::Enter);
    d_.Key(TapeKey::Reset);  // each N holds the whole tape it cleared
  }
  EXPECT_LT(doc().UndoDepth(), static_cast<std::size_t>(kTapes * (kLines + 1)));
  EXPECT_GT(doc().UndoDepth(), 10u * (kLines + 1));
  ASSERT_TRUE(doc().Undo());  // the last N
  EXPECT_EQ(tape().lines.size(), static_cast<std::size_t>(kLines));
  for (int i = 0; i < kLines; ++i) ASSERT_TRUE(doc().Undo());
  EXPECT_TRUE(tape().lines.empty());
  EXPECT_TRUE(doc().CanUndo());  // and the tapes before it
}

TEST_F(TapeDocumentTest, RestoringStartsTheHistory) {
  TypeAll(fresh_, {{"42", TapeKey::Enter}});
  ASSERT_TRUE(testing::Succeeded(doc().Restore(fresh_.doc.Saved())));
  EXPECT_FALSE(doc().CanUndo());
  EXPECT_EQ(tape().lines, fresh_.state.lines);
}

// A correction that left the amount as it was is still the last word on the line: a later
// revision must change what the line shows, as typing the tape anew with that amount does.
TEST_F(TapeDocumentTest, ALineCorrectedToTheSameAmountCanBeRevisedLater) {
  TypeAll(d_, {{"28,73", TapeKey::KeypadPlus}});
  doc().Correct(0, Real6(28.73L), AmountSign::AsTyped);  // Enter on the line, Enter again
  TypeAll(d_, {{"100", TapeKey::Enter}, {"200", TapeKey::Enter}, {"2", TapeKey::Multiply}});
  ASSERT_FALSE(tape().CorrectableTape);
  const Revision r = doc().Correct(0, Real6(1.0L), AmountSign::AsTyped);
  ASSERT_EQ(r.status, RevisionStatus::Done);

  TypeAll(fresh_,
          {{"1", TapeKey::KeypadPlus}, {"100", TapeKey::Enter}, {"200", TapeKey::Enter}, {"2", TapeKey::Multiply}});
  EXPECT_EQ(tape().lines, fresh_.state.lines);
  EXPECT_EQ(tape().TapeBalance.bytes(), fresh_.state.TapeBalance.bytes());
  EXPECT_EQ(doc().TypedAmountOf(0)->Widen(), 1.0L);
}

// Ids are the program's own: a file may end at the largest id a file can name, and the
// tape goes on from there, is saved and reads back as the same tape.
TEST_F(TapeDocumentTest, ATapeOpenedWithTheLargestIdGoesOnAndReadsBack) {
  const auto read = ReadTapeFile("numora-remsa 1\nkey 2147483647 enter 100\nend 1\n");
  ASSERT_TRUE(std::holds_alternative<TapeLog>(read));
  ASSERT_TRUE(testing::Succeeded(doc().Open(std::get<TapeLog>(read))));
  TypeAll(d_, {{"5", TapeKey::Enter}, {"7", TapeKey::Enter}});
  doc().SetNote(2, "sju");
  const std::string text = WriteTapeFile(doc().Saved());
  const auto back = ReadTapeFile(text);
  ASSERT_TRUE(std::holds_alternative<TapeLog>(back)) << text;
  CurrencyRegister reg;
  TapeDocument reopened(reg);
  ASSERT_TRUE(testing::Succeeded(reopened.Restore(std::get<TapeLog>(back))));
  EXPECT_EQ(reopened.State().lines, tape().lines);
  EXPECT_EQ(reopened.State().lines.back(), "+          7.00   =        112.00");
  EXPECT_EQ(reopened.NoteOf(2), "sju");
}

TEST(TapeLogIds, RenumberingKeepsWhatCorrectionsAndNotesName) {
  TapeLog log;
  TapeAction key;
  key.id = 40;
  TapeAction correct;
  correct.kind = ActionKind::CorrectLine;
  correct.id = 2000000000;
  correct.target = LineKey{40, 0};
  log.actions = {key, correct};
  log.notes[LineKey{40, 1}] = "kvar";
  log.notes[LineKey{41, 0}] = "på ingen händelse";
  const TapeLog renumbered = Renumbered(log, 7);
  ASSERT_EQ(renumbered.actions.size(), 2u);
  EXPECT_EQ(renumbered.actions[0].id, 7);
  EXPECT_EQ(renumbered.actions[1].id, 8);
  EXPECT_EQ(renumbered.actions[1].target, (LineKey{7, 0}));
  ASSERT_EQ(renumbered.notes.size(), 1u);
  EXPECT_EQ(renumbered.notes.begin()->first, (LineKey{7, 1}));
}

// A tape holds at most kMaxLoggedActions actions: beyond, keys are refused with a message
// and change nothing, so that every tape the program holds fits a tape file.
TEST_F(TapeDocumentTest, AFullTapeRefusesKeysAndSaysSo) {
  TapeLog full;
  for (std::size_t id = 1; id <= kMaxLoggedActions; ++id) {
    TapeAction store;
    store.id = static_cast<int>(id);
    store.key = TapeKey::StoreConstant;
    store.entry = Real6(2.0L);
    full.actions.push_back(store);
  }
  ASSERT_TRUE(testing::Succeeded(doc().Restore(std::move(full))));
  const TapeOutcome o = d_.Key("5", TapeKey::Enter);
  EXPECT_TRUE(tape().lines.empty());
  EXPECT_EQ(doc().Actions().size(), kMaxLoggedActions);
  ASSERT_EQ(o.messages.size(), 1u);
  EXPECT_EQ(o.messages[0], kFullTapeMessage);
  const auto read = ReadTapeFile(WriteTapeFile(doc().Saved()));
  ASSERT_TRUE(std::holds_alternative<TapeLog>(read));
  EXPECT_EQ(std::get<TapeLog>(read).actions.size(), kMaxLoggedActions);
}

}  // namespace
}  // namespace numora
