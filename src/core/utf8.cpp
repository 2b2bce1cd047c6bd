/*
 * Decodes and encodes UTF-8 one code point at a time and cuts texts at character boundaries.
 * NextCodePoint is the strict check that readers such as the settings file use to refuse malformed
 * text, and AppendUtf8 writes a code point back as one to four bytes.
 */
#include "core/utf8.h"

namespace numora {

std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  // i is moved past the lead byte first, so a failure leaves it exactly one byte further on.
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  std::size_t k = i;
  for (int n = 0; n < extra; ++n, ++k) {
    // The continuation bytes are read through k, and i moves only on success, so a sequence that
    // is cut short still advances i by just one.
    if (k >= s.size() || (byte(k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  // least is the smallest value that needs this length: C0 80 decodes to 0, which is below 0x80,
  // so it is refused as overlong.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i = k;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Continuation bytes (10xxxxxx) never start a character, whatever the text holds.
std::string_view FirstCharacters(std::string_view utf8, std::size_t count) {
  // Each step counts one byte and then takes in the continuation bytes that follow it: for "åb"
  // (C3 A5 62) with count 1, end becomes 2 and the result is "å".
  std::size_t end = 0;
  for (std::size_t n = 0; n < count && end < utf8.size(); ++n) {
    ++end;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
  }
  return utf8.substr(0, end);
}

}  // namespace numora
