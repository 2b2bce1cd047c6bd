#include "core/cp1252.h"

#include "core/utf8.h"

namespace numora {

namespace {

// Unicode code points of Windows-1252 bytes 0x80 to 0x9F (0 = undefined byte).
constexpr char32_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A broken sequence stands for one unmappable character and moves one byte.
char32_t NextCharacter(std::string_view s, std::size_t& i) { return NextCodePoint(s, i).value_or(0xFFFD); }

unsigned char To1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // The five bytes that Windows-1252 leaves undefined are read as the control characters
  // of the same number; they go back as the byte they came from.
  if (cp >= 0x80 && cp < 0xA0 && kHigh1252[cp - 0x80] == 0) return static_cast<unsigned char>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh1252[k] == cp && cp != 0) return static_cast<unsigned char>(0x80 + k);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    char32_t cp = b;
    if (b >= 0x80 && b < 0xA0) cp = kHigh1252[b - 0x80] ? kHigh1252[b - 0x80] : b;
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(To1252(NextCharacter(utf8, i)));
  return out;
}

std::size_t Cp1252Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) NextCharacter(utf8, i);
  return n;
}

}  // namespace numora
