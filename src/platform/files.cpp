#include "platform/files.h"
#include "platform/positioned_io.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace numora {

namespace {

// mkstemp's six letters and digits make the name unique; RemoveLeftoverTemporaries knows
// the names by the same pattern.
constexpr std::string_view kTemporarySuffix = kTemporaryFileSuffix;
constexpr std::size_t kTemporaryUniquePart = kTemporaryFileUniquePart;

#ifndef _WIN32

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Device;  // a character or block device
}

int CloseKeepingErrno(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

// mkstemp names the temporary file so that two programs saving at once never share one.
std::FILE* OpenTemporaryBeside(const std::filesystem::path& path, std::string& tempName) {
  tempName = path.string() + std::string(kTemporarySuffix) + std::string(kTemporaryUniquePart, 'X');
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    CloseKeepingErrno(fd);
    ::unlink(tempName.c_str());
  }
  return file;
}

int Written(std::FILE* file, std::string_view bytes, FileWriteFn write) {
  if (!bytes.empty() && write(bytes.data(), 1, bytes.size(), file) != bytes.size()) return errno ? errno : EIO;
  if (std::fflush(file) != 0) return errno;
  if (::fsync(::fileno(file)) != 0) return errno;
  return 0;
}

#endif  // _WIN32

// Compared in the system's own path characters (UTF-16 on Windows).
using PathString = std::filesystem::path::string_type;

bool IsTemporaryName(const PathString& name, const PathString& prefix) {
  if (name.size() != prefix.size() + kTemporaryUniquePart || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    const auto c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

}  // namespace

#ifndef _WIN32
FileKind KindOfFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? KindOfMode(st.st_mode) : FileKind::Missing;
}

FileKind KindOfName(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return FileKind::Missing;
  return S_ISLNK(st.st_mode) ? FileKind::Link : KindOfMode(st.st_mode);
}

FileKind KindOfOpenFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? KindOfMode(st.st_mode) : FileKind::Missing;
}

#endif  // _WIN32

int NotRegularFileCode(FileKind kind) {
  switch (kind) {
    case FileKind::Missing:
    case FileKind::Regular: return 0;
    case FileKind::Directory: return EISDIR;
    case FileKind::Fifo: return kErrorIsFifo;
    case FileKind::Socket: return kErrorIsSocket;
    case FileKind::Device: return kErrorIsDevice;
    case FileKind::Link: return kErrorIsLink;
  }
  return 0;
}

bool IsNotRegularFileCode(int code) {
  return code == EISDIR || code == kErrorIsFifo || code == kErrorIsSocket || code == kErrorIsDevice ||
         code == kErrorIsLink;
}

bool OpensForWriting(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

int InTheWayOfOpening(const std::filesystem::path& path, bool writes) {
  if (const int kind = NotRegularFileCode(KindOfFile(path)); kind != 0) return kind;
  return writes && KindOfName(path) == FileKind::Link ? kErrorIsLink : 0;
}

// The Windows versions of opening and replacing are in files_windows.cpp.
#ifndef _WIN32
int OpenRegularFile(const std::filesystem::path& path, int flags, int& error) {
  // A write goes to the name itself, never through a link at it; a read may follow one.
  const bool writes = OpensForWriting(flags);
  error = InTheWayOfOpening(path, writes);
  if (error != 0) return -1;
  const bool truncate = (flags & O_TRUNC) != 0;
  const int noFollow = writes ? O_NOFOLLOW : 0;
  const int fd = ::open(path.c_str(), (flags & ~O_TRUNC) | noFollow | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // A FIFO without a reader (ENXIO), a socket or a link (ELOOP) put there since the look.
    error = errno;
    if (const int kind = InTheWayOfOpening(path, writes); kind != 0) error = kind;
    return -1;
  }
  error = NotRegularFileCode(KindOfOpenFile(fd));
  if (error == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (error == 0 && truncate && ::ftruncate(fd, 0) != 0) error = errno;
  if (error != 0) return CloseKeepingErrno(fd);
  return fd;
}

int ReplaceFileWhole(const std::filesystem::path& path, std::string_view bytes, FileWriteFn write) {
  // A rename would put the file in place of a FIFO or a device, or fail on a directory. A
  // link to a file, or to nothing, it replaces as it should: the link, not its target.
  if (const int kind = NotRegularFileCode(KindOfFile(path)); kind != 0) return kind;
  std::string tempName;
  errno = 0;
  std::FILE* file = OpenTemporaryBeside(path, tempName);
  if (!file) return errno ? errno : EIO;
  // The file gets the permissions a newly created file would have, not mkstemp's 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(::fileno(file), 0666 & ~mask);
  errno = 0;
  int error = Written(file, bytes, write);
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(tempName.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(tempName.c_str());
  return error;
}

#endif  // _WIN32

int OpenLockFile(const std::filesystem::path& path, int& error) {
  const int fd = OpenRegularFile(path, O_RDWR | O_CREAT, error);
  if (fd >= 0 || error != kErrorIsLink) return fd;
  // Removing a link never follows it; a window starting at the same time may have removed
  // it first, and then both open the one file it made.
  std::error_code ec;
  if (KindOfName(path) == FileKind::Link && !std::filesystem::remove(path, ec) && ec) {
    error = ec.default_error_condition().value();  // errno's code on Windows too
    return -1;
  }
  return OpenRegularFile(path, O_RDWR | O_CREAT, error);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  const PathString prefix = path.filename().native() + std::filesystem::path(kTemporarySuffix).native();
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    if (IsTemporaryName(it->path().filename().native(), prefix) && it->is_regular_file(kindError) &&
        !it->is_symlink(kindError))
      std::filesystem::remove(it->path(), kindError);
  }
}

namespace {

// The C library's reads of an open file, which differ only in name on Windows.
#ifdef _WIN32
constexpr int kReadOnly = _O_RDONLY;
int ReadSome(int fd, char* buffer, unsigned size) { return ::_read(fd, buffer, size); }
#else
constexpr int kReadOnly = O_RDONLY;
ssize_t ReadSome(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
#endif

}  // namespace

int ReadFileWhole(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
  int error = 0;
  const int fd = OpenRegularFile(path, kReadOnly, error);
  if (fd < 0) return error;
  bytes.clear();
  char buffer[1 << 16];
  while (error == 0) {
    const auto got = ReadSome(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    if (static_cast<std::size_t>(got) > limit - bytes.size())
      error = EFBIG;
    else
      bytes.append(buffer, static_cast<std::size_t>(got));
  }
  CloseFile(fd);
  return error;
}

std::string FileErrorText(int code) {
  switch (code) {
    case ENOENT: return "filen eller mappen finns inte";
    case EACCES:
    case EPERM: return "åtkomst nekas";
    case ENOSPC: return "disken är full";
#ifdef EDQUOT
    case EDQUOT: return "diskkvoten är slut";
#endif
    case EFBIG: return "filen är för stor";
    case EROFS: return "filsystemet är skrivskyddat";
    case ENOTDIR: return "en del av sökvägen är ingen mapp";
    case EISDIR: return "det är en mapp, inte en fil";
    case kErrorIsFifo: return "det är en namngiven rörledning (FIFO), inte en vanlig fil";
    case kErrorIsSocket: return "det är ett uttag (socket), inte en vanlig fil";
    case kErrorIsDevice: return "det är en enhetsfil, inte en vanlig fil";
    case kErrorIsLink: return "det är en symbolisk länk, och programmet skriver aldrig genom en länk";
    case ENAMETOOLONG: return "namnet är för långt";
    case EIO: return "läs- eller skrivfel på disken";
    default: return "fel nr " + std::to_string(code);
  }
}

int ErrnoOfSystemError(const std::error_code& ec) {
#ifdef _WIN32
  if (ec.category() == std::system_category()) return ErrnoOfWindowsError(static_cast<unsigned long>(ec.value()));
#endif
  return ec.value();
}

}  // namespace numora
