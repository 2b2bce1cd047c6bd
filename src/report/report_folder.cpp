#include "report/report_folder.h"

#include <cerrno>
#include <system_error>

#include "core/atomic_file.h"

namespace numora {

namespace {

// std::filesystem reports errno's codes, except from Windows' own calls.
int ErrnoOf(const std::error_code& ec) {
#ifdef _WIN32
  if (ec.category() == std::system_category()) return ErrnoOfWindowsError(static_cast<unsigned long>(ec.value()));
#endif
  return ec.value();
}

bool IsFolder(const std::filesystem::path& folder) { return KindOfFile(folder) == FileKind::Directory; }

}  // namespace

int MakeFolderIfMissing(const std::filesystem::path& folder) {
  if (IsFolder(folder)) return 0;
  std::error_code ec;
  if (std::filesystem::create_directory(folder, ec)) return 0;
  // Made by someone else in the meantime, or no folder at all by that name.
  if (IsFolder(folder)) return 0;
  if (!ec || ec == std::errc::file_exists) return kErrorNotAFolder;
  return ErrnoOf(ec);
}

}  // namespace numora
