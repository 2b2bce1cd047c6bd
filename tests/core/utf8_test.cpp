// Walking UTF-8 by code point: what every reader of outside text takes as one character.
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace numora {
namespace {

// Each case gives the code point expected from byte 0 and the index the walk should reach.
struct CodePointCase {
  const char* name;
  std::string text;
  std::optional<char32_t> first;  // nullopt: the first byte starts no character
  std::size_t next;               // where the walk goes on
};

class CodePointTable : public ::testing::TestWithParam<CodePointCase> {};

// NextCodePoint moves i in place. After a byte that starts no valid character it moves just one
// byte on, so a walk can resume at the next byte.
TEST_P(CodePointTable, ReadsTheFirstCharacter) {
  const CodePointCase& c = GetParam();
  std::size_t i = 0;
  EXPECT_EQ(NextCodePoint(c.text, i), c.first);
  EXPECT_EQ(i, c.next);
}

// Every refused sequence here advances by exactly one byte. This includes the overlong forms, the
// surrogate, values above the Unicode range, an F5 lead, a cut sequence and an ASCII byte where a
// continuation byte is wanted.
INSTANTIATE_TEST_SUITE_P(Sequences, CodePointTable,
                         ::testing::Values(CodePointCase{"Ascii", "A", U'A', 1},
                                           CodePointCase{"TwoBytes", "\xC3\xA5x", U'\u00E5', 2},
                                           CodePointCase{"ThreeBytes", "\xE2\x82\xAC", U'\u20AC', 3},
                                           CodePointCase{"FourBytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
                                           CodePointCase{"LoneContinuation", "\x80", std::nullopt, 1},
                                           CodePointCase{"OverlongSlash", "\xC0\xAF", std::nullopt, 1},
                                           CodePointCase{"OverlongThreeBytes", "\xE0\x80\xAF", std::nullopt, 1},
                                           CodePointCase{"Surrogate", "\xED\xA0\x80", std::nullopt, 1},
                                           CodePointCase{"BeyondUnicode", "\xF4\x90\x80\x80", std::nullopt, 1},
                                           CodePointCase{"LeadF5", "\xF5\x80\x80\x80", std::nullopt, 1},
                                           CodePointCase{"CutShort", "\xE2\x82", std::nullopt, 1},
                                           CodePointCase{"AsciiWhereContinuationWanted",
                                                         "\xC3"
                                                         "A",
                                                         std::nullopt, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, AppendsWhatItReads) {
  // The list ends with the highest code point. Landing at text.size() shows that each append makes
  // exactly one readable character.
  for (char32_t cp : {U'A', U'\u00E5', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) {
    std::string text;
    AppendUtf8(text, cp);
    std::size_t i = 0;
    EXPECT_EQ(NextCodePoint(text, i), cp);
    EXPECT_EQ(i, text.size());
  }
}

TEST(Utf8, FirstCharactersNeverSplitsALetter) {
  const std::string text = "\xC3\xA5r\xE2\x82\xAC";  // "år€"
  // The count is in characters, not bytes: 1 takes both bytes of the first letter, and a count
  // above the length returns the whole text.
  EXPECT_EQ(FirstCharacters(text, 0), "");
  EXPECT_EQ(FirstCharacters(text, 1), "\xC3\xA5");
  EXPECT_EQ(FirstCharacters(text, 3), text);
  EXPECT_EQ(FirstCharacters(text, 10), text);
  EXPECT_EQ(FirstCharacters("\xE2\x82", 1), "\xE2\x82");  // a cut letter goes whole or not at all
}

}  // namespace
}  // namespace numora
