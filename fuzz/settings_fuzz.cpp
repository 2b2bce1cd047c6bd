// The settings file reader on arbitrary bytes. It must never crash nor throw; a refusal
// names its line and fault; what it reads must be written and read back unchanged, so that
// the reader lets in exactly what the writer writes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numora;
  const SettingsRead read = ReadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.ok) {
    if (read.line < 0 || read.detail.empty() || !read.values.empty()) std::abort();
    return 0;
  }
  for (const auto& [key, value] : read.values)
    if (!IsSettingKey(key) || !IsSettingValue(value)) std::abort();
  const std::string text = SettingsText(read.values);
  const SettingsRead again = ReadSettingsText(text);
  if (!again.ok || again.values != read.values || SettingsText(again.values) != text) std::abort();
  return 0;
}
