#pragma once
// Files the program keeps for the user (the tape kept between runs, saved tapes) are
// replaced whole or not at all: the new content goes to a temporary file beside the old
// one, is flushed to the disk and renamed over it, so that a crash, a full disk or a
// failing write leaves the last good file in place.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace numora {

// How the bytes reach the temporary file: fwrite, or a stand-in that fails as a full disk
// does.
using FileWriteFn = std::size_t (*)(const void* data, std::size_t size, std::size_t count, std::FILE* file);

// Returns 0, or the error code (errno) of the step that failed; the temporary file is
// then removed and `path` is as it was.
int ReplaceFileWhole(const std::filesystem::path& path, std::string_view bytes, FileWriteFn write = std::fwrite);

// The whole content of a file, at most `limit` bytes: more reads as EFBIG. Returns 0 or
// the error code.
int ReadFileWhole(const std::filesystem::path& path, std::size_t limit, std::string& bytes);

// What an error code means, in Swedish, for the messages about files ("disken är full").
std::string FileErrorText(int code);

}  // namespace numora
