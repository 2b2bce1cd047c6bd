#pragma once
// What the tape file's reader and writer share: the file's first word, the names of a
// correction's signs, a line's key, the characters a note may not hold as they are. tape_file.h is the
// file's public face; this header is for tape_file*.cpp alone.
#include <array>
#include <string>
#include <string_view>

#include "tape/tape.h"
#include "tape/tape_log.h"

namespace numora {

inline constexpr std::string_view kTapeFileMagic = "numora-remsa";

struct SignName {
  AmountSign sign;
  std::string_view name;
};

inline constexpr std::array<SignName, 3> kSignNames{
    {{AmountSign::AsTyped, "typed"}, {AmountSign::Positive, "plus"}, {AmountSign::Negative, "minus"}}};

// A line's key as the file writes it: <action>.<part>.
inline std::string KeyText(LineKey key) { return std::to_string(key.action) + "." + std::to_string(key.part); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// -?digits(.digits)?(e[+-]?digits)? and nothing else (ReadExactNumber's syntax).
bool IsExactNumberText(std::string_view t);

}  // namespace numora
