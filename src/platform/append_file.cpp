#include "platform/append_file.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>

#include "platform/files.h"

namespace numora {

namespace {

#ifdef _WIN32
constexpr int kAppendFlags = _O_WRONLY | _O_APPEND;
constexpr int kCreateFlags = _O_CREAT;
constexpr int kExclusiveFlags = _O_EXCL;
void SyncData(int fd) { ::_commit(fd); }
int CutTo(int fd, std::size_t size) { return ::_chsize_s(fd, static_cast<long long>(size)); }
long long EndOf(int fd) { return ::_lseeki64(fd, 0, SEEK_END); }
void CloseDescriptor(int fd) { ::_close(fd); }
#else
constexpr int kAppendFlags = O_WRONLY | O_APPEND;
constexpr int kCreateFlags = O_CREAT;
constexpr int kExclusiveFlags = O_EXCL;
void SyncData(int fd) { ::fdatasync(fd); }
int CutTo(int fd, std::size_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno; }
long long EndOf(int fd) { return ::lseek(fd, 0, SEEK_END); }
void CloseDescriptor(int fd) { ::close(fd); }
#endif

}  // namespace

long WriteToDescriptor(int fd, const void* data, std::size_t size) {
#ifdef _WIN32
  return ::_write(fd, data, static_cast<unsigned>(size));
#else
  return static_cast<long>(::write(fd, data, size));
#endif
}

AppendFile::~AppendFile() { Close(); }

int AppendFile::Open(const std::filesystem::path& path, bool create, bool exclusive) {
  Close();
  int flags = kAppendFlags;
  if (create) flags |= kCreateFlags;
  if (create && exclusive) flags |= kExclusiveFlags;
  int error = 0;
  const int fd = OpenRegularFile(path, flags, error);
  if (fd < 0) return error;
  const long long end = EndOf(fd);
  if (end < 0) {
    error = errno;
    CloseDescriptor(fd);
    return error;
  }
  fd_ = fd;
  size_ = static_cast<std::size_t>(end);
  failed_ = false;
  stopping_ = false;
  dirty_ = false;
  flusher_ = std::thread([this] { FlushLoop(); });
  return 0;
}

int AppendFile::Append(std::string_view bytes) {
  if (fd_ < 0 || failed_) return EBADF;
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    errno = 0;
    const long n = write_(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = errno ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error != 0) {
    // Half a record would hide every later one from the reader: the file goes back to its
    // last whole append and takes no more.
    failed_ = true;
    if (done > 0) CutTo(fd_, size_);
    return error;
  }
  size_ += done;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    dirty_ = true;
  }
  wake_.notify_one();
  return 0;
}

int AppendFile::Restart(std::string_view first) {
  if (fd_ < 0) return EBADF;
  if (const int error = CutTo(fd_, 0); error != 0) {
    failed_ = true;  // what follows would go on from another tape
    return error;
  }
  size_ = 0;
  failed_ = false;
  const int error = Append(first);
  if (error == 0) FlushNow();
  return error;
}

void AppendFile::FlushLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return dirty_ || stopping_; });
    if (stopping_) return;
    // A moment's wait gathers the keys of a burst into one flush.
    wake_.wait_for(lock, kFlushDelay, [this] { return stopping_; });
    dirty_ = false;
    lock.unlock();
    SyncData(fd_);
    lock.lock();
  }
}

void AppendFile::FlushNow() {
  if (fd_ >= 0) SyncData(fd_);
}

void AppendFile::StopFlusher() {
  if (!flusher_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  flusher_.join();
}

void AppendFile::Close() {
  StopFlusher();
  if (fd_ < 0) return;
  SyncData(fd_);
  CloseDescriptor(fd_);
  fd_ = -1;
}

}  // namespace numora
