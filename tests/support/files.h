#pragma once
// Files in the tests: a file's whole content, a limit on the size of files written, so
// that the system refuses a write part-way as it does when the disk is full (EFBIG), and
// the things that can stand where a file is expected (a FIFO, a directory, a socket, a
// device). Header-only, so that the pure test programs can use it too.
//
// Windows has no file size limit, no FIFO, socket or device at a path of one's choosing:
// tests that need them are disabled there (NUMORA_POSIX_ONLY), so that CTest lists them as
// not run, and the lists of things that are no file hold only what Windows can make.
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#define NUMORA_POSIX_ONLY(name) DISABLED_##name
#else
#define NUMORA_POSIX_ONLY(name) name
#endif

// Tests that do not run under Wine, each listed with the reason in docs/windows.md
// (CTest lists them as not run).
#ifdef _WIN32
#define NUMORA_NOT_UNDER_WINE(name) DISABLED_##name
#else
#define NUMORA_NOT_UNDER_WINE(name) name
#endif

namespace numora::testing {

// A new empty directory for a test: /tmp/<prefix>-XXXXXX, made by mkdtemp; on Windows in
// the user's temporary folder. Empty when it cannot be made.
inline std::filesystem::path MakeTemporaryDirectory(const std::string& prefix) {
#ifdef _WIN32
  static std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random() % 1000000000));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  return {};
#else
  std::string name = "/tmp/" + prefix + "-XXXXXX";
  return ::mkdtemp(name.data()) != nullptr ? std::filesystem::path(name) : std::filesystem::path();
#endif
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

#ifdef _WIN32
// Windows has nothing like it: never set (its tests are NUMORA_POSIX_ONLY).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long long) {}
  bool Set() const { return false; }
};
#else
// While it lives, no file can grow beyond `bytes`; the signal that would end the program
// is ignored, so the write fails instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    set_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Set() const { return set_; }

 private:
  void (*previousHandler_)(int);
  rlimit previous_{};
  bool set_ = false;
};
#endif

// Something that is no regular file, made at a path. The device is a symbolic link to
// /dev/null, which the program follows as it follows any link.
struct NotAFile {
  const char* name;  // for the test's messages
  const char* says;  // what the program's message says it is
  bool (*make)(const std::filesystem::path& path);
};

inline bool MakeDirectory(const std::filesystem::path& path) {
#ifdef _WIN32
  std::error_code ec;
  return std::filesystem::create_directory(path, ec);
#else
  return ::mkdir(path.c_str(), 0700) == 0;
#endif
}
inline const NotAFile kDirectory{"directory", "är en mapp, inte en fil", MakeDirectory};

#ifdef _WIN32
inline const std::vector<NotAFile> kEveryNotAFile{kDirectory};
inline const std::vector<NotAFile> kFifoAndDirectory{kDirectory};
#else
inline bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }
inline bool MakeSocket(const std::filesystem::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.string().size() >= sizeof address.sun_path) return false;
  std::strcpy(address.sun_path, path.c_str());
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}
inline bool MakeDevice(const std::filesystem::path& path) { return ::symlink("/dev/null", path.c_str()) == 0; }

inline const NotAFile kFifo{"FIFO", "är en namngiven rörledning (FIFO), inte en vanlig fil", MakeFifo};
inline const std::vector<NotAFile> kEveryNotAFile{
    kFifo,
    kDirectory,
    {"socket", "är ett uttag (socket), inte en vanlig fil", MakeSocket},
    {"device", "är en enhetsfil, inte en vanlig fil", MakeDevice},
};
inline const std::vector<NotAFile> kFifoAndDirectory{kFifo, kDirectory};
#endif

}  // namespace numora::testing
