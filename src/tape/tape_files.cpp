#include "tape/tape_files.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <system_error>
#include <variant>

#include "core/atomic_file.h"
#include "core/path_text.h"
#include "tape/tape_file.h"

namespace numora {

namespace {

// Codes beside errno's (and core/atomic_file.h's) for a tape that is not saved.
constexpr int kKeptByAnotherWindow = -2;  // the kept tape of a window that owns it
constexpr int kIsTheLock = -3;            // the lock file itself

constexpr const char* kHeldByAnotherWindow =
    "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret börjar med en tom "
    "remsa och sparar inte över den; när det stängs kan du spara remsan som en egen fil.";

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  std::error_code ecA;
  std::error_code ecB;
  const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, ecA);
  const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, ecB);
  return !ecA && !ecB && canonicalA == canonicalB;
}

#ifdef _WIN32
// LockFileEx on one byte of the lock file: the system lets go of it when the handle is
// closed or its program ends, however it ends, as flock does.
bool LockWithoutWaiting(int fd, bool& heldByAnother) {
  OVERLAPPED at{};
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
  heldByAnother = ::GetLastError() == ERROR_LOCK_VIOLATION;
  return false;
}

void CloseLock(int fd) {
  OVERLAPPED at{};
  ::UnlockFileEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), 0, 1, 0, &at);
  ::_close(fd);
}
#else
bool LockWithoutWaiting(int fd, bool& heldByAnother) {
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked == 0) return true;
  heldByAnother = errno == EWOULDBLOCK;
  return false;
}

void CloseLock(int fd) { ::close(fd); }
#endif

std::string ReplayFailedMessage(const std::filesystem::path& path, const std::string& error) {
  return "Remsan i filen " + Utf8Path(path) + " kan inte öppnas: beloppen ger ett räknefel (" + error + ").";
}

// Why a tape was not saved, in Swedish ("disken är full").
std::string SaveErrorText(int code) {
  switch (code) {
    case kKeptByAnotherWindow: return "där sparar ett annat Numora-fönster sin remsa";
    case kIsTheLock: return "det är låsfilen för remsan som sparas till nästa start";
    default: return FileErrorText(code);
  }
}

// A tape file read and checked, or nullopt and the message that says why not, naming it.
std::optional<TapeLog> LoadTapeLog(const std::filesystem::path& path, std::string& message) {
  std::string bytes;
  const int code = ReadFileWhole(path, kMaxTapeFileBytes, bytes);
  if (code == EFBIG) {
    message = TapeFileMessage(Utf8Path(path), TapeFileError{TapeFileProblem::TooLarge, 0, {}});
    return std::nullopt;
  }
  if (code != 0) {
    message = "Remsan i filen " + Utf8Path(path) + " kan inte öppnas: " + FileErrorText(code) + ".";
    return std::nullopt;
  }
  auto read = ReadTapeFile(bytes);
  if (auto* error = std::get_if<TapeFileError>(&read)) {
    message = TapeFileMessage(Utf8Path(path), *error);
    return std::nullopt;
  }
  return std::get<TapeLog>(std::move(read));
}

// The log as a tape file, whole or not at all: 0 or the error code. Every tape the
// document holds fits a tape file (tape_log.h's limits), so none is refused for its size.
int SaveTapeLog(const std::filesystem::path& path, const TapeLog& log) {
  return ReplaceFileWhole(path, WriteTapeFile(log));
}

}  // namespace

TapeFileOutcome TapeFiles::Open(TapeDocument& doc, const std::filesystem::path& path) {
  TapeFileOutcome outcome;
  std::optional<TapeLog> log = LoadTapeLog(path, outcome.message);
  if (!log) return outcome;
  std::string error;
  if (!doc.Open(std::move(*log), &error)) {
    outcome.message = ReplayFailedMessage(path, error);
    return outcome;
  }
  outcome.done = true;
  outcome.status = "Remsan i " + Utf8Path(path.filename()) + " är öppnad.";
  return outcome;
}

TapeFileOutcome TapeFiles::Save(const TapeDocument& doc, const std::filesystem::path& path) const {
  TapeFileOutcome outcome;
  int code = RefusedSaveTarget(path);
  if (code == 0) code = SaveTapeLog(path, doc.Saved());
  if (code != 0) {
    outcome.message = "Kan ej spara remsan i filen " + Utf8Path(path) + ": " + SaveErrorText(code) +
                      ". En tidigare fil med det namnet är orörd.";
    return outcome;
  }
  outcome.done = true;
  outcome.status = "Remsan är sparad i " + Utf8Path(path.filename()) + ".";
  return outcome;
}

TapeFiles::~TapeFiles() { LetGoOfLock(); }

void TapeFiles::LetGoOfLock() {
  if (lockFd_ >= 0) CloseLock(lockFd_);
  lockFd_ = -1;
}

// A read-only directory may still hold a lock file from before; a read-only descriptor
// takes a lock as well.
bool TapeFiles::TakeLock() {
  const std::filesystem::path lock = File(kKeptTapeLock);
  int error = 0;
  lockFd_ = OpenLockFile(lock, error);
  if (lockFd_ < 0 && (error == EACCES || error == EROFS)) lockFd_ = OpenRegularFile(lock, O_RDONLY, error);
  if (lockFd_ < 0) return true;
  bool heldByAnother = false;
  if (LockWithoutWaiting(lockFd_, heldByAnother)) return true;
  LetGoOfLock();
  return !heldByAnother;
}

KeptTapeStart TapeFiles::StartKeptTape(const std::filesystem::path& dataDir, TapeDocument& doc) {
  LetGoOfLock();
  dir_ = dataDir;
  KeptTapeStart start;
  owns_ = TakeLock();
  if (!owns_) {
    start.message = kHeldByAnotherWindow;
    return start;
  }
  if (lockFd_ >= 0) {
    RemoveLeftoverTemporaries(File(kKeptTapeFile));
    RemoveLeftoverTemporaries(File(kKeepNothingMark));
  }
  const std::filesystem::path tape = File(kKeptTapeFile);
  if (!KeepsTape() || KindOfFile(tape) == FileKind::Missing) return start;
  std::optional<TapeLog> log = LoadTapeLog(tape, start.message);
  std::string error;
  if (!log)
    start.message = PutAside(std::move(start.message));
  else if (doc.Restore(std::move(*log), &error))
    start.shown = true;
  else
    start.message = PutAside(ReplayFailedMessage(tape, error));
  return start;
}

bool TapeFiles::KeepsTape() const {
  if (!dir_) return true;
  std::error_code ec;
  return !std::filesystem::exists(File(kKeepNothingMark), ec);
}

std::string TapeFiles::SetKeepTape(bool keep) {
  if (!dir_) return {};
  const std::filesystem::path mark = File(kKeepNothingMark);
  int code = 0;
  if (keep) {
    std::error_code ec;
    std::filesystem::remove(mark, ec);
    code = ec.value();
  } else {
    code = ReplaceFileWhole(mark, {});
  }
  if (code == 0) return {};
  return "Valet kunde inte sparas i " + Utf8Path(mark) + ": " + FileErrorText(code) + ".";
}

std::string TapeFiles::PutAside(std::string message) {
  const std::filesystem::path tape = File(kKeptTapeFile);
  if (KindOfFile(tape) != FileKind::Regular) return message;
  std::filesystem::path aside = tape;
  aside += ".trasig";
  std::error_code ec;
  std::filesystem::rename(tape, aside, ec);
  if (!ec) message += " Filen har flyttats till " + Utf8Path(aside) + ".";
  return message;
}

KeptTapeEnd TapeFiles::KeepAtEnd(const TapeDocument& doc) {
  KeptTapeEnd end;
  if (!dir_) return end;
  if (owns_) {
    if (!KeepsTape()) return end;
    const int code = SaveTapeLog(File(kKeptTapeFile), doc.Saved());
    if (code == 0) return end;
    end.message = "Remsan kunde inte sparas till nästa start i " + Utf8Path(File(kKeptTapeFile)) + ": " +
                  SaveErrorText(code) + ".";
  }
  end.offerAFile = true;
  return end;
}

int TapeFiles::RefusedSaveTarget(const std::filesystem::path& path) const {
  if (!dir_) return 0;
  if (SameFile(path, File(kKeptTapeLock))) return kIsTheLock;
  if (!owns_ && SameFile(path, File(kKeptTapeFile))) return kKeptByAnotherWindow;
  return 0;
}

}  // namespace numora
