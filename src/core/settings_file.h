#pragma once
// The user's choices kept between runs (which amortisation plan the plan window shows),
// in Installningar.txt in the data directory: a first line naming the file and its
// version, then one "key=value" line per choice (docs/settings-file.md). The reader takes
// only what the writer writes; a choice it does not know is kept as it is, so an older
// program does not drop what a newer one wrote.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace numora {

inline constexpr const char* kSettingsFileName = "Installningar.txt";
inline constexpr int kSettingsVersion = 1;
inline constexpr std::size_t kSettingsFileLimit = 64 * 1024;
inline constexpr std::size_t kMaxSettings = 200;
inline constexpr std::size_t kMaxSettingKey = 64;
inline constexpr std::size_t kMaxSettingValue = 1000;

using Settings = std::map<std::string, std::string>;

// A key is 1 to kMaxSettingKey of A-Z, a-z, 0-9, '.' and '_'; a value up to
// kMaxSettingValue bytes of UTF-8 without control characters.
bool IsSettingKey(std::string_view key);
bool IsSettingValue(std::string_view value);

// The settings, or what is wrong, in Swedish, with the line at fault (1 is the first; 0
// for the file as a whole): "rad 3: raden saknar likhetstecken".
Result<Settings> ReadSettingsText(std::string_view text);
// The file for `values`; every key and value must pass the checks above.
std::string SettingsText(const Settings& values);

// One choice from the file: nothing when the file is missing, damaged or lacks it (the
// program then takes its default and says nothing).
std::optional<std::string> ReadKeptSetting(const std::filesystem::path& file, const std::string& key);
// Keeps one choice and every other as it was, replacing the file whole. The failure is the
// reason the choice could not be kept ("filen är skadad (rad 3: …)", "disken är full"),
// with the system's code where it said why; a damaged file is left as it is.
Outcome KeepSetting(const std::filesystem::path& file, const std::string& key, const std::string& value);

}  // namespace numora
