#pragma once
// The report data files: the small text files in RPD/ that a printout writes, line by
// line from the rows it prints, for whoever reads them (the printout itself is laid out
// from those rows in memory, never from the file, which another window may be rewriting).
// Plain text, one record per line, CR LF line ends, one byte per character in
// Windows-1252 (the program itself works in UTF-8 and converts here, at the file
// boundary). A record is its row's printed cells joined by TAB; the tape's is the line
// itself (and its note after a TAB when the tape has notes).
//
// Failures are reported as the system's error code (errno), never as a message: the
// callers on the window side turn the code into the message box the user sees. A path
// that is there but is no regular file (a FIFO, a directory) is neither opened nor
// written: its code is platform/files.h's (IsNotRegularFileCode).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

// The longest line the channel writes, in characters; longer lines are cut.
inline constexpr std::size_t kMaxDataLineLength = 255;

// The one text-file channel of the printouts: only one data file is open at a time.
class ReportFile {
 public:
  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  ~ReportFile();

  // Creates dir/name, or empties it when it exists, and keeps it open for writing.
  // Returns 0, or the error code when the file cannot be created.
  int Create(const std::filesystem::path& dir, std::string_view name);
  bool IsOpen() const { return file_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }

  // One line of UTF-8 text, cut to kMaxDataLineLength characters, written as
  // Windows-1252 with CR LF. The first write error is kept and returned by Close().
  void WriteLine(std::string_view utf8);
  // One record of TAB-separated fields (UTF-8 each), as one line.
  void WriteRecord(const std::vector<std::string>& fields);
  // Closes the file. Returns 0, or the code of the first failure since Create().
  int Close();

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  int error_ = 0;
};

// Deletes dir/name. Returns 0, or the error code.
int EraseDataFile(const std::filesystem::path& dir, std::string_view name);

// The records of a data file as UTF-8 lines, without their line ends. A final line
// without CR LF counts; a missing file gives no lines and sets *error when given.
std::vector<std::string> ReadDataLines(const std::filesystem::path& path, int* error = nullptr);

// A TAB-separated record read back, split at every TAB (empty fields kept).
std::vector<std::string> SplitTabFields(std::string_view utf8Line);

}  // namespace numora
