#pragma once
// The folders a printout and an export write into (RPD/ and Export/ in the start
// directory) are made when they are missing, so that no printout or export fails for want
// of one. Only the folder itself is made: its parent, the start directory, is there.
#include <filesystem>

namespace numora {

// What is in the way of a folder: something by its name that is no folder (a file, a FIFO,
// a link that leads nowhere). It is left as it is.
inline constexpr int kErrorNotAFolder = 0x10101;

// Makes `folder` when nothing is there. Returns 0 when a folder is there afterwards (made
// now or before, or a link to one), kErrorNotAFolder when something else holds its name,
// or the system's error code (errno) of a failed make.
int MakeFolderIfMissing(const std::filesystem::path& folder);

}  // namespace numora
