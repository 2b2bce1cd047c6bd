/*
 * Takes and releases one exclusive lock on an open descriptor. On Windows LockFileEx locks one
 * byte at a fixed offset per region and errors become errno's codes; on POSIX flock locks the
 * whole file, retrying when a signal interrupts it, and the region is ignored.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <cstdint>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "platform/files.h"
#else
#include <sys/file.h>
#endif

namespace numora {

#ifdef _WIN32

namespace {

std::uint64_t OffsetOf(LockRegion region) {
  switch (region) {
    case LockRegion::FirstByte: return 0;
    case LockRegion::BeyondJournal: return 0x4000000000000000ULL;
    case LockRegion::BeyondRecord: return 0x7FFFFFFFFFFFFFFEULL;
  }
  return 0;
}

OVERLAPPED At(LockRegion region) {
  const std::uint64_t offset = OffsetOf(region);
  OVERLAPPED at{};
  // OVERLAPPED carries the 64-bit offset as two 32-bit halves: 0x4000000000000000 gives Offset 0
  // and OffsetHigh 0x40000000.
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

HANDLE Handle(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

bool Lock(int fd, LockRegion region, DWORD flags) {
  OVERLAPPED at = At(region);
  // Length 1 (low part 1, high part 0); LOCKFILE_FAIL_IMMEDIATELY in `flags` returns at once
  // instead of waiting.
  return ::LockFileEx(Handle(fd), LOCKFILE_EXCLUSIVE_LOCK | flags, 0, 1, 0, &at);
}

}  // namespace

LockAnswer TryLockFile(int fd, LockRegion region) {
  if (Lock(fd, region, LOCKFILE_FAIL_IMMEDIATELY)) return {true, false, 0};
  const DWORD code = ::GetLastError();
  // Only ERROR_LOCK_VIOLATION counts as held by another; every failure also carries its errno
  // code.
  return {false, code == ERROR_LOCK_VIOLATION, ErrnoOfWindowsError(code)};
}

int LockFileWaiting(int fd, LockRegion region) {
  return Lock(fd, region, 0) ? 0 : ErrnoOfWindowsError(::GetLastError());
}

void UnlockFile(int fd, LockRegion region) {
  OVERLAPPED at = At(region);
  ::UnlockFileEx(Handle(fd), 0, 1, 0, &at);
}

#else

namespace {

int Flock(int fd, int operation) {
  int r;
  // A signal arriving during the wait is retried, so it never reads as a failure to lock.
  do r = ::flock(fd, operation);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

}  // namespace

LockAnswer TryLockFile(int fd, LockRegion) {
  const int error = Flock(fd, LOCK_EX | LOCK_NB);
  if (error == 0) return {true, false, 0};
  // EWOULDBLOCK under LOCK_NB means another descriptor holds the lock; other errors pass through.
  return {false, error == EWOULDBLOCK, error};
}

int LockFileWaiting(int fd, LockRegion) { return Flock(fd, LOCK_EX); }

// The result is dropped: unlocking reports nothing.
void UnlockFile(int fd, LockRegion) { Flock(fd, LOCK_UN); }

#endif

}  // namespace numora
