#pragma once
// Keeps a document's tape on disk as it is typed: a tape file written whole now and then
// (at start, at the end, when the journal has grown long) and, beside it, the journal of
// every change since (tape_journal.h), appended before the next key is read. A kill, a
// crash or a power cut then loses nothing typed: the next start reads the tape file and
// applies the journal.
//
//   Remsa.remsa    the tape file      Remsa.journal    its journal
//
// Reading the pair back (ReadKeptPair) is the other half; both are pure but for the files.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/append_file.h"
#include "tape/tape_document.h"
#include "tape/tape_journal.h"

namespace numora {

// The journal's name beside a tape file: "Remsa.remsa" -> "Remsa.journal".
std::filesystem::path JournalBeside(const std::filesystem::path& tapeFile);

// A name beside `path` that nothing has: `path` + ".trasig", then ".trasig-2", ... Where a
// damaged file is put aside, so that nothing put aside before is written over.
std::filesystem::path FreeAsideName(const std::filesystem::path& path);

// A tape file and its journal read back.
struct KeptPair {
  std::optional<TapeLog> log;     // nullopt: the tape file could not be read (put aside)
  std::string baseBytes;          // the tape file as it was read ("" when there was none)
  std::size_t journalRecords = 0; // changes the journal added
  std::vector<std::string> messages;  // to be said, each once: what was put aside, what was cut
  std::string status;                 // for the line under the tape, or empty
};

// Reads the tape file (none: an empty tape) and applies its journal when it fits. What
// cannot be read is moved to a free name beside it and named in a message; a journal cut
// short counts every change before the cut and says how many. Never writes the tape file.
KeptPair ReadKeptPair(const std::filesystem::path& tapeFile);

class TapeKeeper : public TapeLogObserver {
 public:
  explicit TapeKeeper(AppendWriteFn write = WriteToDescriptor) : journal_(write) {}
  ~TapeKeeper() override { Stop(); }

  // Opens the journal (creating it; with `exclusive`, only when nothing is there). Until
  // Start, nothing is written in it. 0 or the error code.
  int OpenJournal(const std::filesystem::path& tapeFile, bool exclusive);
  int JournalDescriptor() const { return journal_.Descriptor(); }
  // Begins keeping `doc`: the journal goes on from `baseBytes` when they are the tape file
  // on disk and hold the document's log (nullopt: the tape file is written whole first).
  // 0 or the error code; the document is then not kept.
  int Start(TapeDocument& doc, const std::optional<std::string>& baseBytes);
  // The tape file written whole from the document, the journal begun anew.
  int Compact();
  // At the end: `final` as the tape file `tapeFile`, the journal removed. 0 or the error
  // code; the journal is then kept, and so is the tape.
  int Finish(const std::filesystem::path& tapeFile, const TapeLog& final);
  // Stops keeping; the files stay as they are.
  void Stop();
  // Stops keeping and removes both files.
  void Discard();

  // Whether every change so far is in the journal.
  bool Keeping() const { return doc_ != nullptr && journal_.IsOpen() && !journal_.Failed(); }
  const std::filesystem::path& TapeFile() const { return tapeFile_; }
  // The first failure to write the journal, once: the errno code, or 0.
  int TakeFailure();

  void Appended(const TapeAction& action) override;
  void Spliced(std::size_t at, std::size_t removed, const std::vector<TapeAction>& inserted,
               const NoteChanges& notes) override;

 private:
  void Write(const std::string& record);
  int WriteBase(const TapeLog& log, std::string& bytes);

  AppendFile journal_;
  std::filesystem::path tapeFile_;
  TapeDocument* doc_ = nullptr;
  int failure_ = 0;
  bool failureTaken_ = false;
};

}  // namespace numora
