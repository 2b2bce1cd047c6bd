#pragma once
// The tape's files: the tape files the user saves and opens, and the tape kept between runs
// in the data directory, with the files beside it:
//
//   Remsa.remsa        the kept tape, a tape file (docs/tape-file.md)
//   Remsa.behall-inte  an empty file: the user wants nothing kept
//   Remsa.las          the lock: the window that holds it owns the kept tape
//
// One window at a time owns the kept tape: it reads it at start and writes it at its end.
// A window started while another owns it begins with an empty tape and never writes the
// kept tape. The lock is flock(2) (LockFileEx on Windows) on the open lock file, which the
// system lets go of when its holder ends, however it ends: a lock file left by a crash
// blocks nobody.
//
// Every answer is an outcome with the Swedish message to be said; showing it, and asking
// the user for a file, is the page's.
#include <filesystem>
#include <optional>
#include <string>

#include "tape/tape_document.h"
#include "tape/tape_log.h"

namespace numora {

inline constexpr const char* kKeptTapeFile = "Remsa.remsa";
inline constexpr const char* kKeepNothingMark = "Remsa.behall-inte";
inline constexpr const char* kKeptTapeLock = "Remsa.las";

// A tape file opened or saved.
struct TapeFileOutcome {
  bool done = false;
  std::string message;  // not done: why, naming the file
  std::string status;   // done: what was done, for the line under the tape
};

struct KeptTapeStart {
  bool shown = false;   // the document holds the kept tape
  std::string message;  // to be said once, or empty
};

struct KeptTapeEnd {
  std::string message;      // to be said, or empty
  bool offerAFile = false;  // the tape was not kept: the user may save it as a file of its own
};

class TapeFiles {
 public:
  TapeFiles() = default;
  ~TapeFiles();
  TapeFiles(const TapeFiles&) = delete;
  TapeFiles& operator=(const TapeFiles&) = delete;

  // A tape file in place of the document's tape (undoable). A file that cannot be read, or
  // whose figures meet an arithmetic error, changes nothing.
  TapeFileOutcome Open(TapeDocument& doc, const std::filesystem::path& path);
  // The document's tape as a tape file, whole or not at all: a file it fails to replace is
  // left as it was. Never the lock, nor the kept tape of another window.
  TapeFileOutcome Save(const TapeDocument& doc, const std::filesystem::path& path) const;

  // Once, at start: the kept tape of `dataDir` into the document. Takes the lock unless
  // another window holds it (never waiting); with it, removes what an owner killed while
  // writing left, and reads the kept tape unless nothing is kept. A kept tape that cannot
  // be read or replayed is moved to Remsa.remsa.trasig, so that the end does not write over
  // it. Without the lock: no tape, and the message that says why. Where no lock can be had
  // at all (a read-only directory, a file system without locks) the window owns the tape
  // unguarded, as before there were locks.
  KeptTapeStart StartKeptTape(const std::filesystem::path& dataDir, TapeDocument& doc);
  bool OwnsKeptTape() const { return owns_; }

  // Whether the tape is kept for the next start; before the start nothing says otherwise.
  bool KeepsTape() const;
  // Removes the keep-nothing mark or writes it: empty, or the message why not.
  std::string SetKeepTape(bool keep);
  // At the end: the document's tape as the kept tape, unless nothing is kept. A window
  // that does not own the kept tape, or could not write it, offers a file instead.
  KeptTapeEnd KeepAtEnd(const TapeDocument& doc);

 private:
  bool TakeLock();
  void LetGoOfLock();
  std::string PutAside(std::string message);
  int RefusedSaveTarget(const std::filesystem::path& path) const;
  std::filesystem::path File(const char* name) const { return *dir_ / name; }

  std::optional<std::filesystem::path> dir_;  // the data directory, from the start on
  int lockFd_ = -1;
  bool owns_ = false;
};

}  // namespace numora
