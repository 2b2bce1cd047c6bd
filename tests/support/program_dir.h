#pragma once
// A test's data directory as the program names it. The program starts in it and takes its
// paths from the working directory, which Windows writes with '\' where QTemporaryDir
// writes '/': with the system's own separators the messages a test expects read the same.
#include <QString>
#include <filesystem>

namespace numora::testing {

inline std::filesystem::path ProgramDir(const QString& dir) {
  return std::filesystem::path(dir.toStdU16String()).make_preferred();
}

}  // namespace numora::testing
