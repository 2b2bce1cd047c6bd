#pragma once
// A file that grows as the user works: the tape's journal. Every Append reaches the
// operating system before it returns, so a crash or a kill of the program loses nothing
// appended; a thread of its own then flushes the file to the disk (fdatasync,
// FlushFileBuffers through _commit) within kFlushDelay of the last append, so that no key
// waits for the disk and a power cut loses at most that last moment.
//
// An append that fails part-way (a full disk) is cut off again, so that the file never
// holds half a record in front of later ones; the file then takes no more appends.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

namespace numora {

// How the bytes reach the file: write(2), or a stand-in that fails or stops part-way, as
// a full disk or a kill in the middle of a write does.
using AppendWriteFn = long (*)(int fd, const void* data, std::size_t size);
long WriteToDescriptor(int fd, const void* data, std::size_t size);

class AppendFile {
 public:
  static constexpr std::chrono::milliseconds kFlushDelay{200};

  explicit AppendFile(AppendWriteFn write = WriteToDescriptor) : write_(write) {}
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens the regular file at `path` to append to it (creating it when `create`; with
  // `exclusive`, failing when it is already there). 0 or the error code.
  int Open(const std::filesystem::path& path, bool create, bool exclusive);
  // 0, or the error code; the file is then as it was before the call.
  int Append(std::string_view bytes);
  // Empties the file and begins it with `first`, flushed to the disk before it returns:
  // the file keeps its identity (a lock on it stays). 0 or the error code.
  int Restart(std::string_view first);
  // Flushes what was appended to the disk now, on this thread.
  void FlushNow();
  // Flushes and closes; the file stays.
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return failed_; }
  std::size_t Size() const { return size_; }
  // The open descriptor, for a lock on it; -1 when closed.
  int Descriptor() const { return fd_; }

 private:
  void FlushLoop();
  void StopFlusher();

  AppendWriteFn write_;
  int fd_ = -1;
  std::size_t size_ = 0;  // what the file holds: the whole appends
  bool failed_ = false;

  std::thread flusher_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool dirty_ = false;
  bool stopping_ = false;
};

}  // namespace numora
