#pragma once
// The size the whole window is drawn at, chosen under "Arkiv", "Textstorlek" and kept in
// the settings file (docs/settings-file.md) as a percent of the size the window is laid
// out for. It takes effect when the program next starts, as Qt's scale factor: the window's
// layout is fixed, so only scaling all of it keeps every caption whole.
#include <array>
#include <optional>
#include <string>

namespace numora {

inline constexpr const char* kTextSizeSetting = "textstorlek";
inline constexpr int kDefaultTextSize = 100;
inline constexpr std::array<int, 4> kTextSizes{100, 125, 150, 200};

// The size a kept value names: one of kTextSizes written as digits ("150"). Anything else
// (no value, "130", " 150", "150 %") is the default, as every setting the program does not
// know.
int TextSizeOf(const std::optional<std::string>& kept);
// The value that keeps `percent` (one of kTextSizes).
std::string TextSizeValue(int percent);
// Qt's scale factor for `percent`, as QT_SCALE_FACTOR reads it: "1.25".
std::string ScaleFactorOf(int percent);

}  // namespace numora
