// Windows-1252 texts of the register and the data files, read and written as UTF-8.
#include "core/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace numora {
namespace {

struct Cp1252Case {
  const char* name;
  const char* utf8;
  const char* cp1252;
};

class Cp1252Table : public ::testing::TestWithParam<Cp1252Case> {};

TEST_P(Cp1252Table, ConvertsBothWays) {
  const Cp1252Case& c = GetParam();
  EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Letters, Cp1252Table,
                         ::testing::Values(Cp1252Case{"Ascii", "SEK", "SEK"},
                                           Cp1252Case{"SmallSwedish", "\xC3\xA5\xC3\xA4\xC3\xB6", "\xE5\xE4\xF6"},
                                           Cp1252Case{"CapitalSwedish", "\xC3\x85\xC3\x84\xC3\x96", "\xC5\xC4\xD6"},
                                           Cp1252Case{"Euro", "\xE2\x82\xAC", "\x80"},
                                           Cp1252Case{"CurlyQuotes",
                                                      "\xE2\x80\x9C"
                                                      "a"
                                                      "\xE2\x80\x9D",
                                                      "\x93"
                                                      "a"
                                                      "\x94"},
                                           Cp1252Case{"PoundAndYen", "\xC2\xA3\xC2\xA5", "\xA3\xA5"},
                                           Cp1252Case{"UndefinedByteKept", "\xC2\x81", "\x81"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("Z\xC5\x82oty"), "Z?oty");  // ł
  EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x92\xB0"), "?");  // a four-byte character
  EXPECT_EQ(Cp1252Length("\xC3\xA5\xC3\xA4\xC3\xB6\xE2\x82\xAC"), 4u);
}

}  // namespace
}  // namespace numora
