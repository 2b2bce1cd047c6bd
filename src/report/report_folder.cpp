#include "report/report_folder.h"

#include <cerrno>
#include <system_error>

#include "platform/files.h"

namespace numora {

namespace {

bool IsFolder(const std::filesystem::path& folder) { return KindOfFile(folder) == FileKind::Directory; }

}  // namespace

int MakeFolderIfMissing(const std::filesystem::path& folder) {
  if (IsFolder(folder)) return 0;
  std::error_code ec;
  if (std::filesystem::create_directory(folder, ec)) return 0;
  // Made by someone else in the meantime, or no folder at all by that name.
  if (IsFolder(folder)) return 0;
  if (!ec || ec == std::errc::file_exists) return kErrorNotAFolder;
  return ErrnoOfSystemError(ec);
}

}  // namespace numora
