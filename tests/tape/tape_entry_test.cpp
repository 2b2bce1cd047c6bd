// The amounts the tape counts with: which texts of CounterIn are refused for their size,
// and what the refusal says, in the fields' own number format.
#include "tape/tape_entry.h"

#include <gtest/gtest.h>

#include "support/no_break_space.h"

namespace numora {
namespace {

using testing::WithNoBreakSpaces;

// The '~' marks where the no-break spaces go, so the limits appear grouped as the field shows
// them.
const std::string kTooLarge =
    WithNoBreakSpaces("Beloppet är för stort: högst 99~999~999,99 kan räknas på remsan.", '~');
const std::string kTooSmall =
    WithNoBreakSpaces("Beloppet är för litet: lägst -99~999~999,99 kan räknas på remsan.", '~');

// One row of the table. An empty message means the text draws no size refusal.
struct RangeCase {
  const char* name;
  std::string text;  // as the field holds it
  std::string message;
};
// Makes gtest print only the case's name.
void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class EntryRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Each text yields either the refusal for its size or an empty string.
TEST_P(EntryRangeTest, SaysWhyOrNothing) { EXPECT_EQ(EntryOutOfRangeMessage(GetParam().text), GetParam().message); }

// Only readable amounts beyond ±99 999 999,99 are refused, including long totals and products.
// Texts that are empty, a lone minus, letters or three decimals produce no message.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryRangeTest,
    ::testing::Values(RangeCase{"NineDigitsTyped", WithNoBreakSpaces("123 456 789"), kTooLarge},
                      RangeCase{"TenDigitsShownAfterATotal", WithNoBreakSpaces("1 235 060 800,00"), kTooLarge},
                      RangeCase{"JustAboveTheLargest", WithNoBreakSpaces("100 000 000,00"), kTooLarge},
                      RangeCase{"NegativeNineDigits", WithNoBreakSpaces("-123 456 789"), kTooSmall},
                      RangeCase{"NegativeTenDigitsShown", WithNoBreakSpaces("-1 235 060 800,00"), kTooSmall},
                      RangeCase{"ThirtyDigitsShownAfterProducts", std::string(30, '9') + ",00", kTooLarge},
                      RangeCase{"TheLargest", WithNoBreakSpaces("99 999 999,99"), ""},
                      RangeCase{"TheSmallest", WithNoBreakSpaces("-99 999 999,99"), ""},
                      RangeCase{"AnOrdinaryAmount", WithNoBreakSpaces("1 234,50"), ""},
                      RangeCase{"Empty", "", ""},
                      RangeCase{"JustAMinus", "-", ""},
                      RangeCase{"NoNumber", "abc", ""},
                      RangeCase{"ThreeDecimalsIsNoAmountOfTheField", "123456789,123", ""}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// Both limits read in full, but 100 000 000 does not. The mask allows nine integer digits and two
// decimals.
TEST(TapeEntryFormat, ReadsTheRangeWhole) {
  const EntryFormat format = TapeEntryFormat();
  EXPECT_TRUE(ReadRealText(WithNoBreakSpaces("99 999 999,99"), format));
  EXPECT_TRUE(ReadRealText(WithNoBreakSpaces("-99 999 999,99"), format));
  EXPECT_FALSE(ReadRealText(WithNoBreakSpaces("100 000 000"), format));
  EXPECT_EQ(format.mask, "###,###,###.##");
}

// These keys read the amount in the field, so an unreadable entry concerns them.
TEST(KeyReadsEntry, TheKeysThatCountWithTheAmount) {
  for (TapeKey key : {TapeKey::Enter, TapeKey::KeypadPlus, TapeKey::KeypadMinus, TapeKey::Multiply, TapeKey::Divide,
                      TapeKey::VatOrRecall, TapeKey::Percent, TapeKey::ApplyConstant, TapeKey::StoreConstant})
    EXPECT_TRUE(KeyReadsEntry(key)) << static_cast<int>(key);
  // C and Delete empty the field, whatever it holds: the way out of a refused amount.
  for (TapeKey key : {TapeKey::Clear, TapeKey::EmptyEntry, TapeKey::Typing, TapeKey::Leave, TapeKey::EnterTape,
                      TapeKey::Print, TapeKey::Reset, TapeKey::ScrollUp, TapeKey::CopyBalance})
    EXPECT_FALSE(KeyReadsEntry(key)) << static_cast<int>(key);
}

}  // namespace
}  // namespace numora
