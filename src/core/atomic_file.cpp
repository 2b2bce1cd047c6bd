#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace numora {

namespace {

// mkstemp names the temporary file so that two programs saving at once never share one.
std::FILE* OpenTemporaryBeside(const std::filesystem::path& path, std::string& tempName) {
  tempName = path.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    ::unlink(tempName.c_str());
    errno = error;
  }
  return file;
}

int Written(std::FILE* file, std::string_view bytes, FileWriteFn write) {
  if (!bytes.empty() && write(bytes.data(), 1, bytes.size(), file) != bytes.size()) return errno ? errno : EIO;
  if (std::fflush(file) != 0) return errno;
  if (::fsync(::fileno(file)) != 0) return errno;
  return 0;
}

}  // namespace

int ReplaceFileWhole(const std::filesystem::path& path, std::string_view bytes, FileWriteFn write) {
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

int ReadFileWhole(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return errno ? errno : ENOENT;
  bytes.assign(limit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(limit + 1));
  if (in.bad()) return EIO;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes.size() > limit ? EFBIG : 0;
}

std::string FileErrorText(int code) {
  switch (code) {
    case ENOENT: return "filen eller mappen finns inte";
    case EACCES:
    case EPERM: return "åtkomst nekas";
    case ENOSPC: return "disken är full";
    case EDQUOT: return "diskkvoten är slut";
    case EFBIG: return "filen är för stor";
    case EROFS: return "filsystemet är skrivskyddat";
    case ENOTDIR: return "en del av sökvägen är ingen mapp";
    case EISDIR: return "det är en mapp";
    case ENAMETOOLONG: return "namnet är för långt";
    case EIO: return "läs- eller skrivfel på disken";
    default: return "fel nr " + std::to_string(code);
  }
}

}  // namespace numora
