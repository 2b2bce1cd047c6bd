#pragma once
// The tape kept between runs in the data directory, and the files beside it:
//
//   Remsa.remsa        the kept tape, a tape file (docs/tape-file.md)
//   Remsa.behall-inte  an empty file: the user wants nothing kept
//   Remsa.las          the lock: the window that holds it owns the kept tape
//
// One window at a time owns the kept tape: it reads it at start and writes it at its end.
// A window started while another owns it begins with an empty tape and never writes the
// kept tape. The lock is flock(2) (LockFileEx on Windows) on the open lock file, which the system lets go of when
// its holder ends, however it ends: a lock file left by a crash blocks nobody.
#include <filesystem>
#include <optional>
#include <string>

#include "tape/tape_log.h"

namespace numora {

inline constexpr const char* kKeptTapeFile = "Remsa.remsa";
inline constexpr const char* kKeepNothingMark = "Remsa.behall-inte";
inline constexpr const char* kKeptTapeLock = "Remsa.las";

// Codes beside errno's (and core/atomic_file.h's) for a tape that is not saved.
inline constexpr int kKeptByAnotherWindow = -2;  // the kept tape of a window that owns it
inline constexpr int kIsTheLock = -3;            // the lock file itself
// Why a tape was not saved, in Swedish ("disken är full").
std::string SaveErrorText(int code);

// A tape file read and checked, or nullopt and the message that says why not, naming it.
std::optional<TapeLog> LoadTapeLog(const std::filesystem::path& path, std::string& message);
// The log as a tape file, whole or not at all: 0 or the error code. Every tape the
// document holds fits a tape file (tape_log.h's limits), so none is refused for its size.
int SaveTapeLog(const std::filesystem::path& path, const TapeLog& log);

struct KeptTapeStart {
  std::optional<TapeLog> log;  // the kept tape, to be shown
  std::string message;         // to be said once, or empty
};

class KeptTape {
 public:
  explicit KeptTape(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~KeptTape();
  KeptTape(const KeptTape&) = delete;
  KeptTape& operator=(const KeptTape&) = delete;

  // Once, at start. Takes the lock unless another window holds it (never waiting); with it,
  // removes what an owner killed while writing left, and reads the kept tape unless
  // nothing is kept. A kept tape that cannot be read is put aside (PutAside). Without the
  // lock: no tape, and the message that says why. Where no lock can be had at all (a
  // read-only directory, a file system without locks) the window owns the tape unguarded,
  // as before there were locks.
  KeptTapeStart Start();
  bool Owns() const { return owns_; }

  bool KeepsTape() const;
  // Removes the mark or writes it: 0 or the error code.
  int SetKeepTape(bool keep);
  // Moves a kept tape that is not shown (it could not be read or replayed) to
  // Remsa.remsa.trasig, so that the end does not write over it; `message` with where it
  // went. A kept tape that is no regular file is left where it is.
  std::string PutAside(std::string message);
  // At the end: the log as the kept tape. 0, kKeptByAnotherWindow when this window does
  // not own it, or the error code.
  int Write(const TapeLog& log);
  // 0, or why a tape saved by the user may not go to `path`: the lock, or the kept tape of
  // another window.
  int RefusedSaveTarget(const std::filesystem::path& path) const;

  std::filesystem::path File(const char* name) const { return dir_ / name; }

 private:
  bool TakeLock();

  std::filesystem::path dir_;
  int lockFd_ = -1;
  bool owns_ = false;
};

}  // namespace numora
