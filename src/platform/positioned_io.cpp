#include "platform/positioned_io.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "platform/files.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace numora {

#ifdef _WIN32

namespace {

HANDLE Handle(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }
// One call moves at most a gigabyte, as a short read or write does on POSIX.
DWORD Chunk(std::size_t n) { return static_cast<DWORD>(n > (1u << 30) ? (1u << 30) : n); }

OVERLAPPED At(std::int64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return at;
}

long Failed() {
  errno = ErrnoOfWindowsError(::GetLastError());
  return -1;
}

}  // namespace

long ReadFileAt(int fd, void* buffer, std::size_t n, std::int64_t offset) {
  DWORD done = 0;
  OVERLAPPED at = At(offset);
  if (::ReadFile(Handle(fd), buffer, Chunk(n), &done, &at)) return static_cast<long>(done);
  return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : Failed();
}

long WriteFileAt(int fd, const void* buffer, std::size_t n, std::int64_t offset) {
  DWORD done = 0;
  OVERLAPPED at = At(offset);
  return ::WriteFile(Handle(fd), buffer, Chunk(n), &done, &at) ? static_cast<long>(done) : Failed();
}

std::int64_t SizeOfOpenFile(int fd) { return ::_filelengthi64(fd); }

int SyncFile(int fd) { return ::FlushFileBuffers(Handle(fd)) ? 0 : static_cast<int>(Failed()); }

int CloseFile(int fd) { return ::_close(fd); }

#else

long ReadFileAt(int fd, void* buffer, std::size_t n, std::int64_t offset) {
  return ::pread(fd, buffer, n, static_cast<off_t>(offset));
}

long WriteFileAt(int fd, const void* buffer, std::size_t n, std::int64_t offset) {
  return ::pwrite(fd, buffer, n, static_cast<off_t>(offset));
}

std::int64_t SizeOfOpenFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

int SyncFile(int fd) { return ::fsync(fd); }

int CloseFile(int fd) { return ::close(fd); }

#endif

}  // namespace numora
