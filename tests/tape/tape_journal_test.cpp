// The journal of a kept tape: read back after any session it gives the document's log, and
// cut at any byte (a kill, a power cut in the middle of a write) it gives the log after
// every record before the cut, never a refused tape. What it cannot take stops the reading
// with the line and the fault; a journal of another tape file is told apart from one of this.
#include "tape/tape_journal.h"

#include <gtest/gtest.h>

#include "support/outcome.h"
#include "support/test_register.h"
#include "tape/journal_session.h"
#include "tape/tape_file.h"

namespace numora {
namespace {

using testing::JournalRecorder;
using testing::TapeDriver;

// The fixture's constructor sets up the driver's register through SetTestVatAndConstant before any
// session is worked through.
class TapeJournalTest : public ::testing::Test {
 protected:
  TapeJournalTest() { testing::SetTestVatAndConstant(d_.reg); }

  // The session worked through on a tape restored from `base`; the journal as it is then.
  std::string Record(const TapeLog& base = {}) {
    // Only a non-empty base is restored. With an empty base the document starts fresh and
    // baseBytes_ stays empty, so the header names no tape file.
    if (!base.actions.empty()) {
      EXPECT_TRUE(testing::Succeeded(d_.doc.Restore(base)));
    }
    // The base bytes are written from the document's log after Restore. The header is therefore
    // built from the same bytes that BaseLog reads back.
    baseBytes_ = base.actions.empty() ? std::string() : WriteTapeFile(d_.doc.Log());
    // The recorder observes the document only during WorkThroughSession and is detached before
    // returning. Its records hold the journal body, ends holds the byte offset after each record,
    // and logs[k] holds the log after k records.
    recorder_ = std::make_unique<JournalRecorder>(d_.doc);
    d_.doc.SetObserver(recorder_.get());
    testing::WorkThroughSession(d_);
    d_.doc.SetObserver(nullptr);
    // The journal is the header for the base bytes followed by every record collected.
    return JournalHeader(baseBytes_) + recorder_->records;
  }
  TapeLog BaseLog() const {
    if (baseBytes_.empty()) return {};
    // std::get throws if the bytes do not read back as a TapeLog.
    return std::get<TapeLog>(ReadTapeFile(baseBytes_));
  }

  TapeDriver d_;
  std::string baseBytes_;
  std::unique_ptr<JournalRecorder> recorder_;
};

TEST_F(TapeJournalTest, ReadBackAfterASessionItGivesTheDocumentsLog) {
  const std::string journal = Record();
  // More than 20 record ends ensures the session gives a journal of some length before any reading
  // is checked.
  ASSERT_GT(recorder_->ends.size(), 20u);
  ASSERT_EQ(FitOfJournal(journal, ""), JournalFit::Fits);
  const JournalReading reading = ReadJournal({}, journal);
  EXPECT_FALSE(reading.cut);
  EXPECT_FALSE(reading.damaged) << reading.detail;
  EXPECT_EQ(reading.records, recorder_->ends.size());
  EXPECT_TRUE(SameTapeLog(reading.log, d_.doc.Log()));
  // Notes are compared on their own as well as through SameTapeLog.
  EXPECT_EQ(reading.log.notes, d_.doc.Log().notes);
}

TEST_F(TapeJournalTest, ItGoesOnFromTheTapeFileItNames) {
  TapeLog base;
  // The base holds three Enter keys with ids 1 to 3 and entries 1000, 2000 and 3000, plus a note
  // on LineKey{2, 0}. The journal read on top of BaseLog must give the document's log.
  for (int id : {1, 2, 3}) {
    TapeAction key;
    key.id = id;
    key.entry = Real6(static_cast<long double>(id * 1000));
    base.actions.push_back(key);
  }
  base.notes[LineKey{2, 0}] = "från filen";
  const std::string journal = Record(base);
  ASSERT_EQ(FitOfJournal(journal, baseBytes_), JournalFit::Fits);
  const JournalReading reading = ReadJournal(BaseLog(), journal);
  EXPECT_FALSE(reading.cut || reading.damaged) << reading.detail;
  EXPECT_TRUE(SameTapeLog(reading.log, d_.doc.Log()));
}

// Every byte: the log after each record that is whole before the cut.
TEST_F(TapeJournalTest, CutAtAnyByteItGivesEveryRecordBeforeTheCut) {
  const std::string journal = Record();
  const std::size_t header = JournalHeader("").size();
  std::size_t whole = 0;
  for (std::size_t cut = header; cut <= journal.size(); ++cut) {
    while (whole < recorder_->ends.size() && header + recorder_->ends[whole] <= cut) ++whole;
    // With no whole record yet, only a cut exactly at the header's end counts as a record end.
    const bool atARecordEnd = whole == 0 ? cut == header : header + recorder_->ends[whole - 1] == cut;
    // Each cut is tried bare and followed by 300 NUL bytes. Trailing NULs count as a cut even at a
    // record end, but never as damage.
    for (const std::string& tail : {std::string(), std::string(300, '\0')}) {
      const JournalReading reading = ReadJournal({}, journal.substr(0, cut) + tail);
      SCOPED_TRACE("cut after byte " + std::to_string(cut) + (tail.empty() ? "" : ", NUL bytes after"));
      ASSERT_EQ(reading.records, whole);
      ASSERT_TRUE(SameTapeLog(reading.log, recorder_->logs[whole]));
      ASSERT_EQ(reading.log.notes, recorder_->logs[whole].notes);
      ASSERT_EQ(reading.cut, !atARecordEnd || !tail.empty());
      ASSERT_FALSE(reading.damaged) << reading.detail;
    }
  }
}

// A journal body whose first two records are good, followed by one that cannot be taken.
struct DamagedJournal {
  const char* name;
  std::string records;      // after the header of an empty tape
  std::size_t taken;        // records taken before the fault
  int line;                 // where the reading stopped
  std::string detailPart;   // in the detail
};

TEST(TapeJournalReading, ARecordItCannotTakeStopsTheReadingThereAndSaysWhy) {
  const std::string two = "key 1 enter 100\nkey 2 enter 200\n";
  const DamagedJournal cases[] = {
      {"UnknownKey", two + "key 3 foo 1\nkey 4 enter 1\n", 2, 4, "okänd tangent \"foo\""},
      {"IdsThatDoNotRise", two + "key 2 enter 1\nkey 5 enter 1\n", 2, 4, "kommer efter händelse 2"},
      {"EditBeyondTheLog", two + "edit 3 0 0\ndone\nkey 9 enter 1\n", 2, 4, "ogiltig ändring"},
      {"EditWhoseActionsDoNotRise", two + "edit 0 1 1\nkey 3 enter 1\ndone\nkey 9 enter 1\n", 2, 4,
       "kommer inte före händelse 2"},
      {"EditWithAStrangeLine", two + "edit 0 1 1\nkey 1 enter 1\nhej\ndone\nkey 9 enter 1\n", 2, 4,
       "ogiltig anteckning"},
      {"UnknownRecord", two + "end 2\nkey 3 enter 1\n", 2, 4, "okänd post \"end\""},
      {"BadNote", two + "note 1.0 a\\qb\nkey 3 enter 1\n", 2, 4, "okänd kod"},
      {"Markup", two + "key 1 <h1>BIG</h1><img> 1\nkey 3 enter 1\n", 2, 4, "okänd tangent \"<h1>BIG</h1><img>\""},
  };
  for (const DamagedJournal& c : cases) {
    SCOPED_TRACE(c.name);
    const JournalReading reading = ReadJournal({}, JournalHeader("") + c.records);
    EXPECT_TRUE(reading.damaged);
    EXPECT_FALSE(reading.cut);
    EXPECT_EQ(reading.records, c.taken);
    EXPECT_EQ(reading.line, c.line);
    EXPECT_NE(reading.detail.find(c.detailPart), std::string::npos) << reading.detail;
    EXPECT_EQ(reading.log.actions.size(), 2u);
  }
}

TEST(TapeJournalReading, AnEditIsTakenWholeOrNotAtAll) {
  const std::string start = JournalHeader("") + "key 1 enter 100\nkey 2 enter 200\n";
  // An edit with its action and note lines. The loop tries it unclosed, with its last three bytes
  // removed, and with a partial done. Each must read as cut, with only the two earlier records and
  // no notes.
  const std::string edit = "edit 0 2 1\nkey 3 enter 5\nnote 3.0 ny\n";
  for (const std::string& cut : {edit, edit.substr(0, edit.size() - 3), edit + "do"}) {
    const JournalReading reading = ReadJournal({}, start + cut);
    EXPECT_TRUE(reading.cut);
    EXPECT_EQ(reading.records, 2u);
    EXPECT_EQ(reading.log.actions.size(), 2u);
    EXPECT_TRUE(reading.log.notes.empty());
  }
  // Closed by done, the edit is taken whole: one action with id 3 takes the place of both earlier
  // keys, and its note ny lands on LineKey{3, 0}.
  const JournalReading whole = ReadJournal({}, start + edit + "done\n");
  EXPECT_FALSE(whole.cut || whole.damaged) << whole.detail;
  ASSERT_EQ(whole.log.actions.size(), 1u);
  EXPECT_EQ(whole.log.actions[0].id, 3);
  EXPECT_EQ(whole.log.notes.at(LineKey{3, 0}), "ny");
}

TEST(TapeJournalReading, ItTellsAJournalOfThisTapeFileFromOneOfAnotherAndFromNoJournal) {
  const std::string base = "numora-remsa 1\nkey 1 enter 5\nend 1\n";
  struct Case {
    const char* name;
    std::string journal;
    JournalFit fit;
  };
  // An empty base, an earlier content of the file, and bytes of the same length all give
  // OtherBase, so the header tells the bytes apart, not only their length. AnotherVersion swaps
  // the 17-character prefix for version 2.
  const Case cases[] = {
      {"ThisFile", JournalHeader(base) + "key 2 enter 1\n", JournalFit::Fits},
      {"ThisFileNothingYet", JournalHeader(base), JournalFit::Fits},
      {"NoFile", JournalHeader(""), JournalFit::OtherBase},
      {"TheFileBeforeItWasWrittenAgain", JournalHeader("numora-remsa 1\nend 0\n"), JournalFit::OtherBase},
      {"SameLengthOtherBytes", JournalHeader("numora-remsa 1\nkey 1 enter 6\nend 1\n"), JournalFit::OtherBase},
      {"AnotherVersion", "numora-journal 2 " + JournalHeader(base).substr(17), JournalFit::NotAJournal},
      {"NotAJournal", "Kära dagbok\n", JournalFit::NotAJournal},
      {"HeaderWithoutLineEnd", "numora-journal 1 3", JournalFit::NotAJournal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitOfJournal(c.journal, base), c.fit);
  }
  // Pins the exact header for an empty base.
  EXPECT_EQ(JournalHeader(""), "numora-journal 1 0 cbf29ce484222325\n");
}

TEST(TapeJournalReading, ItHoldsNoMoreThanATapeMay) {
  std::string journal = JournalHeader("");
  // One key more than kMaxLoggedActions. Reading takes exactly the limit and marks the extra one
  // as damage, not as a cut.
  for (int id = 1; id <= static_cast<int>(kMaxLoggedActions) + 1; ++id)
    journal += "key " + std::to_string(id) + " enter 1\n";
  const JournalReading reading = ReadJournal({}, journal);
  EXPECT_TRUE(reading.damaged);
  EXPECT_EQ(reading.records, kMaxLoggedActions);
  EXPECT_EQ(reading.detail, "remsan rymmer inga fler steg");
}

}  // namespace
}  // namespace numora
