/*
 * Parses and writes the settings text, and keeps single choices in the file on disk.
 * ReadSettingsText checks the versioned first line, then each key=value line against IsSettingKey
 * and IsSettingValue, refusing duplicates and more than kMaxSettings entries. SettingsText writes
 * the same form back. ReadKeptSetting and KeepSetting both read the whole file through
 * ReadSettingsText, so KeepSetting never rewrites a file that the reader refuses.
 */
#include "core/settings_file.h"

#include <cerrno>

#include "platform/files.h"
#include "core/utf8.h"

namespace numora {

namespace {

const std::string kFirstLine = "Numora inställningar " + std::to_string(kSettingsVersion);

Failure Fault(int line, const std::string& detail) { return Failure{"rad " + std::to_string(line) + ": " + detail}; }

// Well-formed UTF-8 (no overlong forms, no surrogates), no control characters.
bool IsCleanUtf8(std::string_view text) {
  // NextCodePoint moves i past each sequence, so the loop ends after the last byte; the first bad
  // sequence returns false at once.
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> cp = NextCodePoint(text, i);
    // Below 0x20 covers tab, CR and LF, so a value can never break the file's one-entry-per-line
    // layout.
    if (!cp || *cp < 0x20 || *cp == 0x7F) return false;
  }
  return true;
}

}  // namespace

bool IsSettingKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxSettingKey) return false;
  for (char c : key) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool IsSettingValue(std::string_view value) { return value.size() <= kMaxSettingValue && IsCleanUtf8(value); }

Result<Settings> ReadSettingsText(std::string_view text) {
  if (text.size() > kSettingsFileLimit) return Fault(0, "filen är för stor");
  Settings values;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A text that does not end in '\n' is refused at its unfinished line: a last line "a=1" after
    // the first line fails as "rad 2".
    if (end == std::string_view::npos) return Fault(number + 1, "sista raden saknar radslut");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    // CRLF files read the same as LF files; only one trailing CR is removed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    if (number == 1) {
      if (line != kFirstLine) return Fault(1, "inte en inställningsfil av version " + std::to_string(kSettingsVersion));
      continue;
    }
    // Only the first '=' splits the line, so a value may hold '=': "x=a=b" gives key "x" and value
    // "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Fault(number, "raden saknar likhetstecken");
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (!IsSettingKey(key)) return Fault(number, "felaktigt namn på inställningen");
    if (!IsSettingValue(value)) return Fault(number, "felaktigt värde");
    if (values.count(std::string(key))) return Fault(number, "inställningen finns två gånger");
    // The count is checked before inserting, so the file's 201st entry fails at its own line.
    if (values.size() == kMaxSettings) return Fault(number, "för många inställningar");
    values.emplace(key, value);
  }
  if (number == 0) return Fault(1, "filen är tom");
  return values;
}

std::string SettingsText(const Settings& values) {
  std::string text = kFirstLine + "\n";
  for (const auto& [key, value] : values) text += key + "=" + value + "\n";
  return text;
}

std::optional<std::string> ReadKeptSetting(const std::filesystem::path& file, const std::string& key) {
  std::string bytes;
  if (ReadFileWhole(file, kSettingsFileLimit, bytes) != 0) return std::nullopt;
  const Result<Settings> read = ReadSettingsText(bytes);
  if (!read.ok()) return std::nullopt;
  const auto found = read.value().find(key);
  if (found == read.value().end()) return std::nullopt;
  return found->second;
}

Outcome KeepSetting(const std::filesystem::path& file, const std::string& key, const std::string& value) {
  // Both are checked before anything is read, so a bad key or value never touches the file.
  if (!IsSettingKey(key) || !IsSettingValue(value)) return Failure{"felaktig inställning"};
  std::string bytes;
  Settings values;
  const int code = ReadFileWhole(file, kSettingsFileLimit, bytes);
  if (code == 0) {
    Result<Settings> read = ReadSettingsText(bytes);
    if (!read.ok()) return Failure{"filen är skadad (" + read.failure().message + ")"};
    values = std::move(read).value();
  } else if (code != ENOENT) {
    return Failure{FileErrorText(code), code};
  }
  // Replaces the value of an existing key; otherwise it adds the key.
  values[key] = value;
  // Only a new key can push the count over the limit, since replacing a value keeps the count.
  if (values.size() > kMaxSettings) return Failure{"för många inställningar"};
  if (const int written = ReplaceFileWhole(file, SettingsText(values)); written != 0)
    return Failure{FileErrorText(written), written};
  return {};
}

}  // namespace numora
