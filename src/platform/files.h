#pragma once
// Files the program keeps for the user (the tape kept between runs, saved tapes) are
// replaced whole or not at all: the new content goes to a temporary file beside the old
// one, is flushed to the disk and renamed over it, so that a crash, a full disk or a
// failing write leaves the last good file in place.
//
// Only regular files are read or replaced. Opening a FIFO for reading waits for a writer
// that may never come, and a directory, a socket or a device is no file of the user's;
// every file the program opens goes through OpenRegularFile, which never waits.
//
// No file is written through a symbolic link at its name (on Windows, a reparse point that
// names another file: a symbolic link or a junction). Whoever can put a link into the data
// folder could otherwise have the program overwrite or create any file the user may write.
// A file replaced whole replaces a link to a file (or to nothing) itself, as rename does,
// and the link's target stays as it was; a file written in place (opened for writing by
// OpenRegularFile) is refused with kErrorIsLink, and nothing is created at the link's
// target. Reading follows links. A link to something that is no regular file is refused
// as what it points to, reading or writing.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace numora {

enum class FileKind { Missing, Regular, Directory, Fifo, Socket, Device, Link };

// What is at `path`, following symbolic links (never Link). Missing also when it cannot be
// looked at (opening it then says why).
FileKind KindOfFile(const std::filesystem::path& path);
// What the name `path` itself is: Link for a symbolic link (dangling or not; on Windows a
// reparse point that names another file, a junction too), otherwise as KindOfFile.
FileKind KindOfName(const std::filesystem::path& path);
// What an open descriptor is.
FileKind KindOfOpenFile(int fd);

// Error codes beside errno's, for a path that is there but is no regular file: EISDIR for a
// directory, and these. FileErrorText says what each one is.
inline constexpr int kErrorIsFifo = 0x10001;
inline constexpr int kErrorIsSocket = 0x10002;
inline constexpr int kErrorIsDevice = 0x10003;
// A symbolic link where a file is written in place.
inline constexpr int kErrorIsLink = 0x10004;
// 0 for Missing and Regular.
int NotRegularFileCode(FileKind kind);
bool IsNotRegularFileCode(int code);

// Opens a regular file with open(2)'s `flags` (O_CLOEXEC added; O_CREAT makes it 0666 less
// the umask; O_TRUNC empties it only once it is known to be a regular file). The path is
// looked at first, then opened with O_NONBLOCK and looked at again through the descriptor,
// so a FIFO put there in between is refused too; the descriptor returned blocks as usual.
// Opened for writing or with O_CREAT, a symbolic link at the name is refused with
// kErrorIsLink (O_NOFOLLOW, so a link put there after the look is refused too); opened for
// reading only, a link is followed.
// Returns the descriptor, or -1 with `error` set to errno or a code above.
int OpenRegularFile(const std::filesystem::path& path, int flags, int& error);
// Opens for reading and writing, creating it when missing, a file whose bytes nobody reads:
// a lock file, which only holds a lock. A symbolic link at its name is removed and the file
// made in its place (the link's target is left alone), so that the lock still keeps out a
// second window; a read-only folder says EACCES or EROFS, as open(2) does.
int OpenLockFile(const std::filesystem::path& path, int& error);
// Whether open(2)'s `flags` may change or create the file (so that a link is refused).
bool OpensForWriting(int flags);
// 0, or the code of what stands where a file is to be opened: something that is no regular
// file (looked at through a link, so that the message says what it is), or, for a write, a
// symbolic link at the name.
int InTheWayOfOpening(const std::filesystem::path& path, bool writes);

// How the bytes reach the temporary file: fwrite, or a stand-in that fails as a full disk
// does.
using FileWriteFn = std::size_t (*)(const void* data, std::size_t size, std::size_t count, std::FILE* file);

// Returns 0, or the error code (errno) of the step that failed; the temporary file is
// then removed and `path` is as it was. A `path` that is there and is no regular file is
// refused with its code and left alone; a symbolic link at `path` to a regular file or to
// nothing is replaced by the file, and what it points to is left alone.
int ReplaceFileWhole(const std::filesystem::path& path, std::string_view bytes, FileWriteFn write = std::fwrite);

// The temporary file's name: `path` + ".tmp-" + six letters or digits.
inline constexpr std::string_view kTemporaryFileSuffix = ".tmp-";
inline constexpr std::size_t kTemporaryFileUniquePart = 6;

// Removes the temporary files that a ReplaceFileWhole of `path` left beside it when the
// program was killed while writing (`path` + ".tmp-" + six letters or digits). Only for a
// file that nothing else can be replacing at the time.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

// The whole content of a regular file, at most `limit` bytes: more reads as EFBIG. Returns
// 0 or the error code.
int ReadFileWhole(const std::filesystem::path& path, std::size_t limit, std::string& bytes);

#ifdef _WIN32
// The errno code for a Windows error (GetLastError), as far as the messages tell them apart.
int ErrnoOfWindowsError(unsigned long code);
#endif
// The errno code of what std::filesystem reports: errno's own codes, except from Windows'
// own calls, which are turned into errno's.
int ErrnoOfSystemError(const std::error_code& ec);

// What an error code means, in Swedish, for the messages about files ("disken är full",
// "det är en mapp, inte en fil").
std::string FileErrorText(int code);

}  // namespace numora
