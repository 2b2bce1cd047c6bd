#pragma once
// The fields group thousands with a no-break space (U+00A0), so that an amount never
// breaks across lines. What a test types with its space bar is not that character; these
// helpers put it in. Plain C++, for the pure tests as for the widget tests.
#include <string>
#include <string_view>

namespace numora::testing {

inline constexpr char16_t kNoBreakSpace = u'\u00A0';
inline constexpr std::string_view kNoBreakSpaceUtf8 = "\xC2\xA0";

// `text` in UTF-8 with every `marker` turned into a no-break space. Tables that also need
// plain spaces mark the no-break ones with another character ('~').
inline std::string WithNoBreakSpaces(std::string_view text, char marker = ' ') {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c == marker) {
      out += kNoBreakSpaceUtf8;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace numora::testing
