#pragma once
// The tape's files: the tape files the user saves and opens, and the tape kept between runs
// in the data directory, with the files beside it:
//
//   Remsa.remsa        the kept tape, a tape file (docs/tape-file.md)
//   Remsa.journal      its journal: every change since it was written (tape_keeper.h)
//   Remsa.behall-inte  an empty file: the user wants nothing kept
//   Remsa.las          the lock: the window that holds it owns the kept tape
//   Remsa 2.remsa      the tape of a second window, with its own journal "Remsa 2.journal"
//
// One window at a time owns the kept tape: it reads it at start, keeps it as it is typed
// and writes it whole at its end. A window started while another owns it begins with an
// empty tape and keeps it in a file of its own ("Remsa 2.remsa", the first free number),
// locked by its journal while it runs; at its end the user saves that tape or lets it go,
// and a tape left by a crash is named at the owner's next start. The locks are flock(2)
// (LockFileEx on Windows) on open files, which the system lets go of when their holder
// ends, however it ends: a lock file left by a crash blocks nobody.
//
// Every answer is an outcome with the Swedish message to be said; showing it, and asking
// the user for a file, is the page's.
#include <filesystem>
#include <memory>
#include <cstdint>
#include <optional>
#include <vector>
#include <string>

#include "tape/tape_document.h"
#include "tape/tape_keeper.h"
#include "tape/tape_log.h"

namespace numora {

inline constexpr const char* kKeptTapeFile = "Remsa.remsa";
inline constexpr const char* kKeepNothingMark = "Remsa.behall-inte";
inline constexpr const char* kKeptTapeLock = "Remsa.las";
inline constexpr const char* kKeptJournal = "Remsa.journal";

// A tape file opened or saved.
struct TapeFileOutcome {
  bool done = false;
  std::string message;  // not done: why, naming the file
  std::string status;   // done: what was done, for the line under the tape
};

struct KeptTapeStart {
  bool shown = false;   // the document holds the kept tape, or the file named at start
  std::string message;  // to be said once, or empty
  std::string status;   // for the line under the tape, or empty
  bool fileOpened = false;  // the file named at start is the document's tape
};

// The tape file the window's tape is: the one last opened or saved, or else where it is
// kept as it is typed; no path when it is in none. `changed`: the tape has changes that
// file does not hold (a file kept as it is typed holds them all).
struct HeldTapeFile {
  std::filesystem::path path;
  bool changed = false;
};

// How the window ends: asked (Ctrl+Q, the close button), or told by the system (a logout,
// a shutdown, a signal), when no question may hold it up.
enum class WindowEnd { Asked, Told };

struct KeptTapeEnd {
  std::string message;      // to be said, or empty
  bool offerAFile = false;  // the tape is nowhere but in memory: the user may save it as a file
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
  TapeFileOutcome Save(const TapeDocument& doc, const std::filesystem::path& path);

  // Once, at start: the kept tape of `dataDir` into the document. Takes the lock unless
  // another window holds it (never waiting); with it, removes what an owner killed while
  // writing left, and reads the kept tape unless nothing is kept. A kept tape that cannot
  // be read or replayed is moved to Remsa.remsa.trasig, so that the end does not write over
  // it. Without the lock: no tape, and the message that says why. Where no lock can be had
  // at all (a read-only directory, a file system without locks) the window owns the tape
  // unguarded, as before there were locks.
  //
  // From then on the document's tape is kept as it is typed (tape_keeper.h): the owner's in
  // the kept tape, another window's in a file of its own. A journal left by a kill is read
  // with the kept tape, and the owner names the tapes other windows left.
  KeptTapeStart StartKeptTape(const std::filesystem::path& dataDir, TapeDocument& doc,
                              AppendWriteFn write = WriteToDescriptor);
  // As StartKeptTape, with a tape file named at start opened into the document after the
  // kept tape (undoable): the message names it, and a window without the lock says that it
  // holds that file, not an empty tape. A file that cannot be opened is said, and the
  // window goes on as without it.
  KeptTapeStart StartKeptTapeWith(const std::filesystem::path& dataDir, TapeDocument& doc,
                                  const std::filesystem::path& file, AppendWriteFn write = WriteToDescriptor);
  bool OwnsKeptTape() const { return owns_; }
  // Where the tape is kept as it is typed; empty when it is not.
  std::filesystem::path KeptIn() const;
  HeldTapeFile Held(const TapeDocument& doc) const;
  // A failure to keep the tape as it is typed, said once: the message, or empty.
  std::string TakeKeepingTrouble();

  // Whether the tape is kept for the next start; before the start nothing says otherwise.
  bool KeepsTape() const;
  // Removes the keep-nothing mark or writes it: empty, or the message why not.
  std::string SetKeepTape(bool keep);
  // At the end: the document's tape as the kept tape, unless nothing is kept. A window of
  // its own file keeps it there when told to end; asked, it offers a file when the tape
  // changed since it was last opened or saved, as does an owner whose tape is nowhere but
  // in memory. Otherwise its own file goes.
  KeptTapeEnd KeepAtEnd(const TapeDocument& doc, WindowEnd how = WindowEnd::Asked);
  // The user saved the tape elsewhere, or let it go: a window's own file goes.
  void LetGoOfOwnFile();
  // The tape written whole now where it is kept (a logout is coming), and kept on.
  void KeepNow();

 private:
  bool TakeLock();
  void LetGoOfLock();
  KeptTapeStart StartOwnedTape(TapeDocument& doc);
  KeptTapeStart StartOwnFile(TapeDocument& doc);
  std::string KeepFromNow(TapeDocument& doc, const std::optional<std::string>& baseBytes);
  std::string NameLeftTapes() const;
  bool CollectLeftTape(const std::filesystem::path& tape, std::vector<std::string>& messages) const;
  std::string PutAsideKept(std::string message) const;
  KeptTapeEnd KeepOwnFileAtEnd(const TapeDocument& doc, WindowEnd how);
  int RefusedSaveTarget(const std::filesystem::path& path) const;
  std::filesystem::path File(const char* name) const { return *dir_ / name; }

  std::optional<std::filesystem::path> dir_;  // the data directory, from the start on
  int lockFd_ = -1;
  bool owns_ = false;
  TapeDocument* doc_ = nullptr;
  std::uint64_t fileGeneration_ = 0;  // the document as last opened or saved, or started
  std::filesystem::path heldFile_;     // the tape file last opened or saved
  std::unique_ptr<TapeKeeper> keeper_;
};

}  // namespace numora
