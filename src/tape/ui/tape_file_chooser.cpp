#include "tape/ui/tape_file_chooser.h"

#include <QStandardPaths>
#include <QString>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/path_text.h"
#include "core/settings_file.h"
#include "kit/page_host.h"

namespace numora {

namespace {

constexpr const char* kTapeFolderSetting = "remsmapp";

const QString kTapeFileFilter = QStringLiteral("Remsor (*.remsa)");

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

// The user's documents folder, or home where there is none: a folder that is not there
// would leave the file dialog in the working directory.
std::filesystem::path DocumentsFolder() {
  const std::filesystem::path documents =
      PathFromUtf8(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
  if (IsFolder(documents)) return documents;
  return PathFromUtf8(QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString());
}

}  // namespace

std::filesystem::path TapeFileChooser::Folder() const {
  if (IsFolder(lastFolder_)) return lastFolder_;
  const std::optional<std::string> kept =
      ReadKeptSetting(host_.Shell().StartDir / kSettingsFileName, kTapeFolderSetting);
  if (kept && IsFolder(PathFromUtf8(*kept))) return PathFromUtf8(*kept);
  return DocumentsFolder();
}

// Only a convenience: a folder that cannot be kept (a damaged settings file) holds for the
// run and is not worth a message.
void TapeFileChooser::Remember(const std::filesystem::path& file) {
  lastFolder_ = file.parent_path();
  const std::string folder = Utf8Path(lastFolder_);
  if (IsSettingValue(folder)) (void)KeepSetting(host_.Shell().StartDir / kSettingsFileName, kTapeFolderSetting, folder);
}

// "Remsa 2026-12-16.remsa": a new file for each day, never the kept tape's own name.
std::filesystem::path TapeFileChooser::ProposedFile() const {
  const CivilDate today = host_.Shell().today();
  char name[32];
  std::snprintf(name, sizeof name, "Remsa %04d-%02d-%02d.remsa", today.year, today.month, today.day);
  return Folder() / name;
}

std::filesystem::path TapeFileChooser::ChooseFileToSave() const {
  std::filesystem::path path =
      host_.GetSeams().files->ChooseFileToSave(QStringLiteral("Spara remsa som"), ProposedFile(), kTapeFileFilter);
  if (!path.empty() && !path.has_extension()) path += ".remsa";
  return path;
}

std::filesystem::path TapeFileChooser::ChooseFileToOpen() const {
  return host_.GetSeams().files->ChooseFileToOpen(QStringLiteral("Öppna remsa"), Folder(), kTapeFileFilter);
}

}  // namespace numora
