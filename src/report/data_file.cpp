#include "report/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>

#include "platform/files.h"
#include "core/cp1252.h"

namespace numora {

namespace {

int LastError() { return errno != 0 ? errno : EIO; }

// Created or emptied, and only when it is a regular file: a FIFO in its place would block
// the open until a reader came.
std::FILE* CreateForWriting(const std::filesystem::path& path, int& error) {
  const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, error);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    error = LastError();
    ::close(fd);
  }
  return file;
}

}  // namespace

ReportFile::~ReportFile() {
  if (file_ != nullptr) std::fclose(file_);
}

int ReportFile::Create(const std::filesystem::path& dir, std::string_view name) {
  if (file_ != nullptr) Close();
  path_ = dir / std::filesystem::path(std::string(name));
  error_ = 0;
  int error = 0;
  file_ = CreateForWriting(path_, error);
  return error;
}

void ReportFile::WriteLine(std::string_view utf8) {
  if (file_ == nullptr) {
    if (error_ == 0) error_ = EBADF;
    return;
  }
  std::string bytes = Utf8ToCp1252(utf8);
  if (bytes.size() > kMaxDataLineLength) bytes.resize(kMaxDataLineLength);
  bytes += "\r\n";
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() && error_ == 0) error_ = LastError();
}

void ReportFile::WriteRecord(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += fields[i];
  }
  WriteLine(line);
}

int ReportFile::Close() {
  if (file_ != nullptr) {
    errno = 0;
    // A full disk shows itself only when the buffer is flushed.
    if (std::fclose(file_) != 0 && error_ == 0) error_ = LastError();
    file_ = nullptr;
  }
  return error_;
}

int EraseDataFile(const std::filesystem::path& dir, std::string_view name) {
  std::error_code ec;
  const bool removed = std::filesystem::remove(dir / std::filesystem::path(std::string(name)), ec);
  if (ec) return ec.value();
  return removed ? 0 : ENOENT;
}

std::vector<std::string> ReadDataLines(const std::filesystem::path& path, int* error) {
  std::vector<std::string> lines;
  std::string bytes;
  const int code = ReadFileWhole(path, std::numeric_limits<std::size_t>::max(), bytes);
  if (code != 0) {
    if (error != nullptr) *error = code;
    return lines;
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.push_back(Cp1252ToUtf8(std::string_view(bytes).substr(start, end - start)));
    start = next;
  }
  if (error != nullptr) *error = 0;
  return lines;
}

std::vector<std::string> SplitTabFields(std::string_view utf8Line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = utf8Line.find('\t', start);
    fields.emplace_back(utf8Line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace numora
