#pragma once
// What the program's build for this system brings with it, where the systems differ.

namespace numora {

#ifdef _WIN32
// Windows has no Liberation fonts, which the window and the printouts are laid out with:
// the program brings them in fonts/ beside itself and adds them at start.
inline constexpr bool kBringsItsOwnFonts = true;
// No Qt SVG is built for Windows: the picture is a PNG of the same drawing.
inline constexpr const char* kPictureResource = ":/numora.png";
#else
inline constexpr bool kBringsItsOwnFonts = false;
inline constexpr const char* kPictureResource = ":/numora.svg";
#endif

}  // namespace numora
