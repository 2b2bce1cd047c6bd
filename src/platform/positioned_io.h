#pragma once
// Reads and writes at an offset through an open descriptor, as a record kept in place is
// written: pread, pwrite, fstat, fsync and close on POSIX; on Windows the same through the
// descriptor's handle (ReadFile and WriteFile at an offset, FlushFileBuffers). Each answers
// as its POSIX call does: -1 with errno set on a failure.
#include <cstddef>
#include <cstdint>

namespace numora {

long ReadFileAt(int fd, void* buffer, std::size_t n, std::int64_t offset);
long WriteFileAt(int fd, const void* buffer, std::size_t n, std::int64_t offset);
// The file's size in bytes, or -1.
std::int64_t SizeOfOpenFile(int fd);
int SyncFile(int fd);
int CloseFile(int fd);

}  // namespace numora
