#include "tape/kept_tape.h"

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

}  // namespace

std::string SaveErrorText(int code) {
  switch (code) {
    case kKeptByAnotherWindow: return "där sparar ett annat Numora-fönster sin remsa";
    case kIsTheLock: return "det är låsfilen för remsan som sparas till nästa start";
    default: return FileErrorText(code);
  }
}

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

int SaveTapeLog(const std::filesystem::path& path, const TapeLog& log) {
  return ReplaceFileWhole(path, WriteTapeFile(log));
}

KeptTape::~KeptTape() {
  if (lockFd_ >= 0) CloseLock(lockFd_);
}

// A read-only directory may still hold a lock file from before; a read-only descriptor
// takes a lock as well.
bool KeptTape::TakeLock() {
  const std::filesystem::path lock = File(kKeptTapeLock);
  int error = 0;
  lockFd_ = OpenRegularFile(lock, O_RDWR | O_CREAT, error);
  if (lockFd_ < 0 && (error == EACCES || error == EROFS)) lockFd_ = OpenRegularFile(lock, O_RDONLY, error);
  if (lockFd_ < 0) return true;
  bool heldByAnother = false;
  if (LockWithoutWaiting(lockFd_, heldByAnother)) return true;
  CloseLock(lockFd_);
  lockFd_ = -1;
  return !heldByAnother;
}

KeptTapeStart KeptTape::Start() {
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
  start.log = LoadTapeLog(tape, start.message);
  if (!start.log) start.message = PutAside(std::move(start.message));
  return start;
}

bool KeptTape::KeepsTape() const {
  std::error_code ec;
  return !std::filesystem::exists(File(kKeepNothingMark), ec);
}

int KeptTape::SetKeepTape(bool keep) {
  const std::filesystem::path mark = File(kKeepNothingMark);
  if (!keep) return ReplaceFileWhole(mark, {});
  std::error_code ec;
  std::filesystem::remove(mark, ec);
  return ec.value();
}

std::string KeptTape::PutAside(std::string message) {
  const std::filesystem::path tape = File(kKeptTapeFile);
  if (KindOfFile(tape) != FileKind::Regular) return message;
  std::filesystem::path aside = tape;
  aside += ".trasig";
  std::error_code ec;
  std::filesystem::rename(tape, aside, ec);
  if (!ec) message += " Filen har flyttats till " + Utf8Path(aside) + ".";
  return message;
}

int KeptTape::Write(const TapeLog& log) {
  if (!owns_) return kKeptByAnotherWindow;
  return SaveTapeLog(File(kKeptTapeFile), log);
}

int KeptTape::RefusedSaveTarget(const std::filesystem::path& path) const {
  if (SameFile(path, File(kKeptTapeLock))) return kIsTheLock;
  if (!owns_ && SameFile(path, File(kKeptTapeFile))) return kKeptByAnotherWindow;
  return 0;
}

}  // namespace numora
