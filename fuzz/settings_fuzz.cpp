// The settings file reader on arbitrary bytes. It must never crash nor throw; a refusal
// names its line and fault; what it reads must be written and read back unchanged, so that
// the reader lets in exactly what the writer writes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numora;
  const Result<Settings> read = ReadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.ok()) {
    const std::string& message = read.failure().message;
    const std::size_t colon = message.find(": ");
    if (message.rfind("rad ", 0) != 0 || colon == std::string::npos || colon + 2 == message.size()) std::abort();
    return 0;
  }
  for (const auto& [key, value] : read.value())
    if (!IsSettingKey(key) || !IsSettingValue(value)) std::abort();
  const std::string text = SettingsText(read.value());
  const Result<Settings> again = ReadSettingsText(text);
  if (!again.ok() || again.value() != read.value() || SettingsText(again.value()) != text) std::abort();
  return 0;
}
