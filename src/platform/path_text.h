#pragma once
// Paths as UTF-8 text and back. The program's texts are UTF-8; on Linux a path's bytes are
// that text already, while on Windows a path is UTF-16 and its narrow string() is in the
// ANSI code page (MinGW's library even widens byte by byte), which would spoil "Åsa Öberg".
#include <filesystem>
#include <string>
#include <string_view>

namespace numora {

inline std::string Utf8Path(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.string();
#endif
}

inline std::filesystem::path PathFromUtf8(std::string_view text) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
  return std::filesystem::path(std::string(text));
#endif
}

}  // namespace numora
