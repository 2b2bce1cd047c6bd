// Opening, replacing and reading files on Windows. Paths go to the wide (UTF-16) calls, so
// a folder named "Åsa Öberg" works whatever the ANSI code page. A file is replaced with
// MoveFileExW after FlushFileBuffers: rename() does not replace an existing file there.
// The links of Windows are reparse points that stand for another name (symbolic links,
// junctions); other reparse points (a file of a cloud folder, a deduplicated file) are
// the file itself and are written as any file.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>

#include "platform/files.h"

namespace numora {

namespace {

constexpr int kOpenMode = _S_IREAD | _S_IWRITE;
// Binary: the C library would otherwise turn LF into CR LF. Not inherited by other programs.
constexpr int kAlwaysFlags = _O_BINARY | _O_NOINHERIT;

int CloseKeepingErrno(int fd) {
  const int error = errno;
  ::_close(fd);
  errno = error;
  return -1;
}

int LastErrno() { return ErrnoOfWindowsError(::GetLastError()); }

// Windows says "path not found" where a part of the path is a file; the messages tell the
// two apart, as on Linux.
int NotFoundOrNotADirectory(const std::filesystem::path& path, int error) {
  if (error != ENOENT) return error;
  for (std::filesystem::path dir = path.parent_path(); !dir.empty() && dir != dir.parent_path();
       dir = dir.parent_path()) {
    const DWORD attributes = ::GetFileAttributesW(dir.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) continue;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ENOENT : ENOTDIR;
  }
  return ENOENT;
}

// Six letters or digits, as mkstemp makes them on Linux.
std::wstring UniquePart() {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}() ^ ::GetTickCount64() ^ ::GetCurrentProcessId()};
  static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::lock_guard lock(mutex);
  std::wstring part;
  for (std::size_t i = 0; i < kTemporaryFileUniquePart; ++i) part += kLetters[random() % (std::size(kLetters) - 1)];
  return part;
}

// A new file that no other program can be writing: created, never opened when it exists.
std::FILE* OpenTemporaryBeside(const std::filesystem::path& path, std::wstring& tempName) {
  const std::wstring suffix = std::filesystem::path(kTemporaryFileSuffix).native();
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = path.native() + suffix + UniquePart();
    const int fd = ::_wopen(tempName.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | kAlwaysFlags, kOpenMode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return nullptr;
    std::FILE* file = ::_fdopen(fd, "wb");
    if (!file) {
      CloseKeepingErrno(fd);
      ::_wunlink(tempName.c_str());
    }
    return file;
  }
  errno = EEXIST;
  return nullptr;
}

int Written(std::FILE* file, std::string_view bytes, FileWriteFn write) {
  if (!bytes.empty() && write(bytes.data(), 1, bytes.size(), file) != bytes.size()) return errno ? errno : EIO;
  if (std::fflush(file) != 0) return errno;
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
  if (!::FlushFileBuffers(handle)) return LastErrno();
  return 0;
}

}  // namespace

int ErrnoOfWindowsError(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    default: return EIO;
  }
}

FileKind KindOfFile(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Directory;
  // A device name (NUL, CON, COM1) reads as a file here; what is opened is looked at again.
  return FileKind::Regular;
}

namespace {

// A symbolic link or a junction: a reparse point whose tag says it names another file.
bool IsLinkTag(DWORD attributes, DWORD tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(tag);
}

// The reparse tag of the name itself, which only a directory search tells without opening.
DWORD ReparseTagOfName(const std::filesystem::path& path) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  ::FindClose(search);
  return found.dwReserved0;
}

}  // namespace

FileKind KindOfName(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());  // of the link, not its target
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Missing;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkTag(attributes, ReparseTagOfName(path)))
    return FileKind::Link;
  return KindOfFile(path);
}

FileKind KindOfOpenFile(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return FileKind::Missing;
  switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      if (::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileKind::Directory;
      return FileKind::Regular;
    }
    case FILE_TYPE_PIPE: return FileKind::Fifo;
    default: return FileKind::Device;  // a console, a printer port, NUL
  }
}

namespace {

DWORD AccessOf(int flags) {
  if (flags & _O_RDWR) return GENERIC_READ | GENERIC_WRITE;
  if (flags & _O_WRONLY) return GENERIC_WRITE;  // appending is the C library's, as with _wopen
  return GENERIC_READ;
}

DWORD DispositionOf(int flags) {
  if ((flags & _O_CREAT) && (flags & _O_EXCL)) return CREATE_NEW;
  return (flags & _O_CREAT) ? OPEN_ALWAYS : OPEN_EXISTING;
}

// Opens the name itself, as the C library would but without following a link at it
// (FILE_FLAG_OPEN_REPARSE_POINT): a link is refused after it is opened, before anything is
// written or emptied. Another reparse point is opened again the ordinary way, so that its
// file system filter (a cloud folder's) sees the write.
int OpenNameForWriting(const std::filesystem::path& path, int flags, int& error) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE handle = ::CreateFileW(path.c_str(), AccessOf(flags), share, nullptr, DispositionOf(flags),
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = NotFoundOrNotADirectory(path, LastErrno());
    return -1;
  }
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    ::CloseHandle(handle);
    if (IsLinkTag(tag.FileAttributes, tag.ReparseTag)) {
      error = kErrorIsLink;
      return -1;
    }
    handle = ::CreateFileW(path.c_str(), AccessOf(flags), share, nullptr, DispositionOf(flags), FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = NotFoundOrNotADirectory(path, LastErrno());
      return -1;
    }
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags & (_O_APPEND | _O_RDONLY));
  if (fd < 0) {
    error = errno ? errno : EIO;
    ::CloseHandle(handle);
  }
  return fd;
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, int flags, int& error) {
  // A write goes to the name itself, never through a link at it; a read may follow one.
  const bool writes = OpensForWriting(flags);
  error = InTheWayOfOpening(path, writes);
  if (error != 0) return -1;
  const bool truncate = (flags & _O_TRUNC) != 0;
  const int fd = writes ? OpenNameForWriting(path, flags & ~_O_TRUNC, error)
                        : ::_wopen(path.c_str(), (flags & ~_O_TRUNC) | kAlwaysFlags, kOpenMode);
  if (fd < 0) {
    if (!writes) error = NotFoundOrNotADirectory(path, errno);
    if (const int kind = InTheWayOfOpening(path, writes); kind != 0) error = kind;
    return -1;
  }
  error = NotRegularFileCode(KindOfOpenFile(fd));
  if (error == 0 && truncate) error = ::_chsize_s(fd, 0);
  if (error != 0) return CloseKeepingErrno(fd);
  return fd;
}

int ReplaceFileWhole(const std::filesystem::path& path, std::string_view bytes, FileWriteFn write) {
  // MoveFileExW replaces a link to a file, or to nothing, itself; its target stays as it was.
  if (const int kind = NotRegularFileCode(KindOfFile(path)); kind != 0) return kind;
  std::wstring tempName;
  errno = 0;
  std::FILE* file = OpenTemporaryBeside(path, tempName);
  if (!file) return errno ? NotFoundOrNotADirectory(path, errno) : EIO;
  errno = 0;
  int error = Written(file, bytes, write);
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error == 0 && !::MoveFileExW(tempName.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = LastErrno();
  if (error != 0) ::_wunlink(tempName.c_str());
  return error;
}

}  // namespace numora
#endif  // _WIN32
