#pragma once
// A working session that makes every kind of change the journal of a kept tape records:
// keys, a correction and a removal on a plain tape, notes set and removed, undo and redo,
// a revision of a tape with VAT, N, and a tape opened in place of the tape. And a recorder
// that writes the journal's records as the document reports its changes, with the log after
// each one: what reading the journal cut after any record must give.
#include <functional>
#include <string>
#include <vector>

#include "tape/tape_document.h"
#include "tape/tape_driver.h"
#include "tape/tape_journal.h"

namespace numora::testing {

inline void WorkThroughSession(TapeDriver& d) {
  d.Key("100", TapeKey::Enter);
  d.Key("250,50", TapeKey::Enter);
  d.Key("-30", TapeKey::Enter);
  d.doc.Correct(1, Real6(260.0L), AmountSign::AsTyped);
  d.doc.SetNote(0, "Hyra\tjanuari \\ betald");
  d.doc.Remove(2);
  d.doc.Undo();
  d.doc.Redo();
  d.doc.Undo();
  d.Key("2", TapeKey::Multiply);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key("1", TapeKey::Enter);
  d.Key("7,5", TapeKey::Enter);
  d.doc.Correct(0, Real6(120.0L), AmountSign::AsTyped);  // the log replayed: an edit
  d.doc.SetNote(1, "Taxi");
  d.doc.SetNote(0, "");
  d.doc.Clear();
  d.doc.Undo();
  TapeLog opened;
  TapeAction key;
  key.id = 7;
  key.entry = Real6(42.0L);
  opened.actions.push_back(key);
  opened.notes[LineKey{7, 0}] = "öppnad";
  (void)d.doc.Open(opened);
  d.Key("8", TapeKey::Enter);
  d.doc.Undo();
  d.doc.Undo();
  d.Key("9", TapeKey::KeypadPlus);
}

// The journal's records as the document reports its changes, and the log after each.
class JournalRecorder : public TapeLogObserver {
 public:
  explicit JournalRecorder(const TapeDocument& doc) : doc_(doc) { logs.push_back(doc.Log()); }

  void Appended(const TapeAction& action) override { Add(JournalAppend(action)); }
  void Spliced(std::size_t at, std::size_t removed, const std::vector<TapeAction>& inserted,
               const NoteChanges& notes) override {
    Add(JournalEdit(at, removed, inserted, notes));
  }

  std::string records;             // every record, in order
  std::vector<std::size_t> ends;   // where each record ends in `records`
  std::vector<TapeLog> logs;       // the log before any record, then after each

 private:
  void Add(const std::string& record) {
    if (record.empty()) return;
    records += record;
    ends.push_back(records.size());
    logs.push_back(doc_.Log());
  }
  const TapeDocument& doc_;
};

}  // namespace numora::testing
