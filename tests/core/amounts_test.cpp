// The shared helpers: amount texts of the printouts, the zero test, integer and date texts,
// the power function and day numbers.
#include "core/amounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace numora {
namespace {

// The tables write a space as '_' so that the columns can be counted.
std::string Spaced(std::string text) {
  // Each '_' of a table's expected text becomes a space; the text is taken by value, so the
  // caller's literal is left as it is.
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

// One row of the FormatAmount table: the value, the field width, the number of decimals and the
// expected text, with '_' standing for each space. The name becomes the test's name through the
// suite's naming lambda.
struct FormatCase {
  const char* name;
  Extended x;
  int width;
  int decimals;
  const char* text;
};

class FormatAmountTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatAmountTable, GivesTheText) {
  const FormatCase& c = GetParam();
  // The value goes through Real6 before it is formatted, so the Real6 nearest to the literal, not
  // the Extended literal itself, decides the rounding. That is why 2.675 gives 2.67 while 0.005
  // gives 0.01.
  EXPECT_EQ(FormatAmount(Real6(c.x), c.width, c.decimals), Spaced(c.text));
}

// Groups of three digits are split by a space while the width leaves room. For example,
// 1234567.891 at width 14 gives "  1 234 567.89". Once the figure needs more room than the width
// allows, the text grows past the width and is never cut. At width 20, only two group spaces are
// still written.
INSTANTIATE_TEST_SUITE_P(
    PrintoutFigures, FormatAmountTable,
    ::testing::Values(
        FormatCase{"Zero", 0.0L, 14, 2, "__________0.00"},
        FormatCase{"HalfCentRoundsAway", 0.125L, 14, 2, "__________0.13"},
        FormatCase{"Millions", 1234567.891L, 14, 2, "__1_234_567.89"},
        FormatCase{"NoRoomForSecondGroup", 1234567890.5L, 14, 2, "1234567_890.50"},
        FormatCase{"NoRoomForAnyGroup", 12345678901.25L, 14, 2, "12345678901.25"},
        FormatCase{"NegativeThousands", -1234.5L, 14, 2, "_____-1_234.50"},
        FormatCase{"NegativeHundreds", -123.45L, 14, 2, "_______-123.45"},
        FormatCase{"NegativeHundredThousands", -123456.78L, 14, 2, "___-123_456.78"},
        FormatCase{"NarrowEight", 8.0L, 5, 2, "_8.00"}, FormatCase{"NarrowTwelveAndAHalf", 12.5L, 5, 2, "12.50"},
        FormatCase{"NarrowNegative", -8.0L, 5, 2, "-8.00"}, FormatCase{"NarrowIsNeverCut", 1234.5L, 5, 2, "1234.50"},
        FormatCase{"ExactlyThousand", 1000.0L, 14, 2, "______1_000.00"},
        FormatCase{"BelowThousandNoGroup", 999.99L, 14, 2, "________999.99"},
        FormatCase{"NegativeMillions", -1234567.0L, 14, 2, "_-1_234_567.00"},
        FormatCase{"NegativeTakesTheLastSpace", -12345678.9L, 14, 2, "-12_345_678.90"},
        FormatCase{"NegativeNoRoomLeft", -123456789.0L, 14, 2, "-123456_789.00"},
        FormatCase{"WideShowsTwoGroupsOnly", 1234567890.0L, 20, 2, "_____1234_567_890.00"},
        FormatCase{"WidthZero", 1234.5L, 0, 2, "1234.50"}, FormatCase{"NoDecimals", 1234.5L, 10, 0, "_____1_235"},
        FormatCase{"NoDecimalsRoundsAway", -2.5L, 4, 0, "__-3"}, FormatCase{"OneDecimal", 0.25L, 6, 1, "___0.3"},
        FormatCase{"SmallBelowOne", 0.05L, 6, 2, "__0.05"},
        // Rounding carries through every digit and can make a group appear.
        FormatCase{"CarryToOne", 0.996L, 14, 2, "__________1.00"},
        FormatCase{"CarryToTen", -9.999L, 14, 2, "________-10.00"},
        FormatCase{"CarryMakesThousands", 999.999L, 14, 2, "______1_000.00"},
        FormatCase{"CarryMakesMillions", 9999999.999L, 14, 2, "_10_000_000.00"},
        // The Real6 nearest to these lies below or above the decimal, which decides.
        FormatCase{"StoredJustBelowHalf", 2.675L, 14, 2, "__________2.67"},
        FormatCase{"StoredJustAboveHalf", 0.005L, 14, 2, "__________0.01"},
        FormatCase{"StoredBelowHalfAboveOne", 1.005L, 14, 2, "__________1.00"},
        FormatCase{"StoredAboveHalfMillions", 1234567.895L, 14, 2, "__1_234_567.90"},
        // 1e20 is stored as 99999999999948619776; 18 significant digits are kept.
        FormatCase{"EighteenSignificantDigits", 1e20L, 14, 2, "99999999999948619800.00"},
        FormatCase{"LargestFigure", 1.7e38L, 0, 2, "170000000000001566000000000000000000000.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatAmount, KeepsTheDecimalPointInItsColumnForEveryMagnitude) {
  // A column of printout figures lines up on the point, groups or not.
  for (Extended x = 0.5L; x < 1e11L; x *= 7.3L) {
    for (const Extended signedX : {x, -x}) {
      const std::string text = FormatAmount(Real6(signedX), 14, 2);
      // Only texts that kept the width of 14 are checked for the point. There it must sit at index
      // 11: eleven characters, the point, then two decimals. A wider text has no column left to
      // keep.
      if (text.size() == 14) {
        EXPECT_EQ(text.find('.'), 11u) << text;
      }
      // Once the spaces are dropped, the padded text must equal the width-0 text, so padding and
      // group spaces are the only difference between the two forms.
      const std::string digits = [&] {
        std::string d;
        for (char c : text)
          if (c != ' ') d += c;
        return d;
      }();
      EXPECT_EQ(digits, FormatAmount(Real6(signedX), 0, 2)) << text;
    }
  }
}

// One row of the IsZeroAmount table: the Real6 value and whether it must count as zero.
struct ZeroCase {
  const char* name;
  Real6 x;
  bool zero;
};

// Subtracts one from the number held in bytes 1 to 5, lowest byte first. A byte that was zero
// wraps to 255 and the borrow moves on to the next byte. Byte 0 is never touched.
Real6 NextBelow(Real6 x) {  // the Real6 just below a positive x with a non-zero fraction
  Real6::Bytes b = x.bytes();
  for (int i = 1; i <= 5; ++i) {
    if (b[i]-- != 0) break;
  }
  return Real6::FromBytes(b);
}

class IsZeroAmountTable : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(IsZeroAmountTable, Decides) { EXPECT_EQ(IsZeroAmount(GetParam().x), GetParam().zero); }

// The bound lies between 0.0089 and 0.01. The Real6 nearest to 0.009 lies above the bound, so it
// is not zero, while the Real6 just below that one is zero. The smallest value tried is 2^-128.
INSTANTIATE_TEST_SUITE_P(
    Bounds, IsZeroAmountTable,
    ::testing::Values(ZeroCase{"Zero", Real6(0.0L), true}, ZeroCase{"BelowBound", Real6(0.0089L), true},
                      ZeroCase{"BelowBoundNegative", Real6(-0.0089L), true}, ZeroCase{"TypedCent", Real6(0.01L), false},
                      ZeroCase{"TypedCentNegative", Real6(-0.01L), false},
                      ZeroCase{"NearestToBoundLiesAbove", Real6(0.009L), false},
                      ZeroCase{"NearestToBoundLiesAboveNegative", Real6(-0.009L), false},
                      ZeroCase{"JustBelowTheNearest", NextBelow(Real6(0.009L)), true},
                      ZeroCase{"Smallest", Real6(std::ldexp(1.0L, -128)), true}, ZeroCase{"One", Real6(1.0L), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsZeroAmount, NarrowsItsArgument) {
  // The Extended 0.009 itself is not below the bound, but it is passed as a Real6, which
  // lies above it: both say "not zero". An Extended just below the Real6 below the bound
  // narrows into the zero range.
  EXPECT_FALSE(IsZeroAmount(0.009L));
  EXPECT_TRUE(IsZeroAmount(0.00899999999L));
}

// Shared shape for rows that turn one text into another.
struct TextCase {
  const char* name;
  const char* in;
  const char* out;
};

class ExpandDateTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExpandDateTable, Expands) { EXPECT_EQ(ExpandDate(GetParam().in), GetParam().out); }

// Six characters in YYMMDD form become YYYY-MM-DD. As the rows show, the century is 19 when the
// first character is '8' or '9' and 20 otherwise, even for "ab". Texts shorter than six characters
// come back unchanged, and longer ones are cut to six first. The characters themselves are never
// checked.
INSTANTIATE_TEST_SUITE_P(Cases, ExpandDateTable,
                         ::testing::Values(TextCase{"TwentyFirstCentury", "091231", "2009-12-31"},
                                           TextCase{"EightyFive", "850101", "1985-01-01"},
                                           TextCase{"SeventyNineIsTwentiethCentury", "791231", "2079-12-31"},
                                           TextCase{"EightyIsNineteenth", "800101", "1980-01-01"},
                                           TextCase{"NinetyNine", "991231", "1999-12-31"},
                                           TextCase{"ZeroZero", "000101", "2000-01-01"},
                                           TextCase{"FiveCharactersUnchanged", "12345", "12345"},
                                           TextCase{"EmptyUnchanged", "", ""},
                                           TextCase{"SevenCharactersCutToSix", "0912311", "2009-12-31"},
                                           TextCase{"LongTextCutToSix", "8501019999", "1985-01-01"},
                                           TextCase{"CharactersNotChecked", "ab cde", "20ab- c-de"},
                                           TextCase{"EightButNotDigitFirst", "8a0101", "198a-01-01"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntText, HasNoPaddingNorGroups) {
  EXPECT_EQ(IntText(-42), "-42");
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(IntText(1000), "1000");
  // Both int32 limits are written in full, with no group spaces, unlike FormatAmount.
  EXPECT_EQ(IntText(INT32_MAX), "2147483647");
  EXPECT_EQ(IntText(INT32_MIN), "-2147483648");
}

// One row of the TodayText table: the selector, the fixed date to write and the expected text.
struct TodayCase {
  const char* name;
  int selector;
  CivilDate date;
  const char* text;
};

class TodayTextTable : public ::testing::TestWithParam<TodayCase> {};

TEST_P(TodayTextTable, GivesTheForm) {
  const TodayCase& c = GetParam();
  // The target starts as "unchanged", so any selector other than 0, 1 or 2 can be seen to leave it
  // alone.
  std::string target = "unchanged";
  TodayText(c.selector, target, c.date);
  EXPECT_EQ(target, c.text);
}

// Selector 0 gives YYMMDD, 1 gives the same three pairs split by spaces, and 2 gives YYYY-MM-DD.
// Each part keeps its leading zero.
INSTANTIATE_TEST_SUITE_P(Selectors, TodayTextTable,
                         ::testing::Values(TodayCase{"SixDigits", 0, {2009, 3, 15}, "090315"},
                                           TodayCase{"SpacedPairs", 1, {2009, 3, 15}, "09 03 15"},
                                           TodayCase{"FullDate", 2, {2009, 3, 15}, "2009-03-15"},
                                           TodayCase{"OtherSelectorLeavesTarget", 3, {2009, 3, 15}, "unchanged"},
                                           TodayCase{"NegativeSelectorLeavesTarget", -1, {2009, 3, 15}, "unchanged"},
                                           TodayCase{"LeadingZeros", 0, {2000, 1, 5}, "000105"},
                                           TodayCase{"YearEnd", 2, {1999, 12, 31}, "1999-12-31"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TodayText, WithoutADateUsesTheLocalDate) {
  // Today is read both before and after the call, in case the call crosses midnight; the text must
  // then match one of the two dates.
  const CivilDate before = Today();
  std::string text;
  TodayText(2, text);
  const CivilDate after = Today();
  std::string expectedBefore, expectedAfter;
  TodayText(2, expectedBefore, before);
  TodayText(2, expectedAfter, after);
  EXPECT_TRUE(text == expectedBefore || text == expectedAfter) << text;
  EXPECT_TRUE(IsValidDate(before));
}

TEST(TodayText, ThenExpandDateGivesTheUpdateDate) {
  std::string six;
  // "261216" starts with '2', so ExpandDate gives it the century 20 and it comes back as the same
  // date.
  TodayText(0, six, {2026, 12, 16});
  EXPECT_EQ(ExpandDate(six), "2026-12-16");
}

// Each test starts and ends with ClearArithmeticFlags, so the flag state that one test leaves
// cannot reach the next.
class PowerTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearArithmeticFlags(); }
  void TearDown() override { ClearArithmeticFlags(); }
};

TEST_F(PowerTest, ExactPowers) {
  EXPECT_EQ(Power(2.0L, 10.0L), 1024.0L);
  EXPECT_EQ(Power(10.0L, 2.0L), 100.0L);
  EXPECT_EQ(Power(5.0L, 0.0L), 1.0L);
  EXPECT_EQ(Power(4.0L, 0.5L), 2.0L);
  EXPECT_EQ(Power(2.0L, -2.0L), 0.25L);
}

TEST_F(PowerTest, ResultCarriesReal6Precision) {
  // (1.005)^-36, as the annuity formulas use it: near the true value, and exactly a Real6.
  const Real6 base(1.005L);
  const Extended result = Power(base, -36.0L);
  const Extended truth = std::pow(base.Widen(), -36.0L);
  // The tolerance grows with the size of the value (truth times 2^-39). The round-trip check that
  // follows shows the result holds no more bits than a Real6 can store.
  EXPECT_NEAR(result, truth, truth * std::ldexp(1.0L, -39));
  EXPECT_EQ(Real6(result).Widen(), result);
  const Extended root = Power(3.0L, 0.5L);
  EXPECT_NEAR(root, std::sqrt(3.0L), std::ldexp(1.0L, -39));
  EXPECT_EQ(Real6(root).Widen(), root);
}

TEST_F(PowerTest, BaseIsNarrowedWhenPassed) {
  // (1 + 2^-50)^(2^20) would be 1 + 2^-30; the base is stored as 1 first.
  EXPECT_EQ(Power(1.0L + std::ldexp(1.0L, -50), std::ldexp(1.0L, 20)), 1.0L);
}

// One row of the error table: the base, the exponent, the kind that must be raised and the exact
// message that comes with it.
struct PowerErrorCase {
  const char* name;
  Extended base;
  Extended exponent;
  ArithmeticKind kind;
  const char* message;
};

class PowerErrors : public PowerTest, public ::testing::WithParamInterface<PowerErrorCase> {};

TEST_P(PowerErrors, Raise) {
  const PowerErrorCase& c = GetParam();
  try {
    // Reaching ADD_FAILURE means Power returned instead of throwing; the value is printed as a
    // double so the failure shows what came back.
    const Extended v = Power(c.base, c.exponent);
    ADD_FAILURE() << "gave " << static_cast<double>(v);
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), c.kind);
    EXPECT_STREQ(e.what(), c.message);
  }
}

// A base of 1e-40 turns into a zero base when it is narrowed, so it fails like zero itself. 10^40
// lies past the largest figure, about 1.7e38, and so overflows.
INSTANTIATE_TEST_SUITE_P(
    Bases, PowerErrors,
    ::testing::Values(PowerErrorCase{"ZeroBase", 0.0L, 2.0L, ArithmeticKind::DivisionByZero,
                                     "Floating point division by zero"},
                      PowerErrorCase{"TinyBaseStoredAsZero", 1e-40L, 2.0L, ArithmeticKind::DivisionByZero,
                                     "Floating point division by zero"},
                      PowerErrorCase{"NegativeBase", -2.0L, 2.0L, ArithmeticKind::InvalidOperation,
                                     "Invalid floating point operation"},
                      PowerErrorCase{"TooLarge", 10.0L, 40.0L, ArithmeticKind::Overflow, "Floating point overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DayCase {
  const char* name;
  CivilDate date;
  std::int32_t day;
};

class DayNumberAnchors : public ::testing::TestWithParam<DayCase> {};

// Each anchor is checked both ways: the date gives the number, and the number gives the date back.
TEST_P(DayNumberAnchors, CountsFrom1600) {
  const DayCase& c = GetParam();
  EXPECT_EQ(DayNumber(c.date), c.day);
  EXPECT_EQ(DateOfDay(c.day), c.date);
}

// Day 0 is 1600-01-01. Because 1600 is a leap year, 29 February is day 31 + 28 = 59 and 1 March is
// day 60. 2000-01-01 is day 146097, the number of days in 400 Gregorian years. A date before day 0
// gets a negative number.
INSTANTIATE_TEST_SUITE_P(
    Anchors, DayNumberAnchors,
    ::testing::Values(DayCase{"DayZero", {1600, 1, 1}, 0}, DayCase{"LeapDay1600", {1600, 2, 29}, 59},
                      DayCase{"MarchFirst1600", {1600, 3, 1}, 60}, DayCase{"Epoch1970", {1970, 1, 1}, 135140},
                      DayCase{"Year2000", {2000, 1, 1}, 146097}, DayCase{"LeapDay2000", {2000, 2, 29}, 146156},
                      DayCase{"EndOf2009", {2009, 12, 31}, 149749}, DayCase{"LastDay", {3999, 12, 31}, kLastDay},
                      DayCase{"BeforeDayZero", {1599, 12, 31}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Six 400-year cycles make 876582 days, which ends at 4000-01-01. So 3999-12-31, the last day, is
// day 876581.
TEST(DayNumber, LastDayIs876581) { EXPECT_EQ(kLastDay, 876581); }

TEST(DayNumber, EveryDayOfTheRangeRoundTripsAndFollowsTheCalendar) {
  // Starting from day -1 means day 0 is also checked to follow on from 1599-12-31.
  CivilDate previous = DateOfDay(-1);
  for (std::int32_t n = 0; n <= kLastDay; ++n) {
    const CivilDate d = DateOfDay(n);
    ASSERT_TRUE(IsValidDate(d)) << n;
    ASSERT_EQ(DayNumber(d), n);
    // Each day must either be the next day of the same month, or day 1 of the next month, or 1
    // January after a December.
    const bool nextDayOfMonth = d.year == previous.year && d.month == previous.month && d.day == previous.day + 1;
    const bool nextMonth = d.day == 1 && ((d.year == previous.year && d.month == previous.month + 1) ||
                                          (d.year == previous.year + 1 && d.month == 1 && previous.month == 12));
    ASSERT_TRUE(nextDayOfMonth || nextMonth) << n;
    previous = d;
  }
}

struct ValidCase {
  const char* name;
  CivilDate date;
  bool valid;
};

class IsValidDateTable : public ::testing::TestWithParam<ValidCase> {};

TEST_P(IsValidDateTable, Decides) { EXPECT_EQ(IsValidDate(GetParam().date), GetParam().valid); }

// 1900 has no 29 February, because a century year is a leap year only when it divides by 400, as
// 2000 does. Month 0, month 13, day 0, 31 April and year 0 are all refused.
INSTANTIATE_TEST_SUITE_P(
    Calendar, IsValidDateTable,
    ::testing::Values(ValidCase{"LeapDay2000", {2000, 2, 29}, true}, ValidCase{"LeapDay2004", {2004, 2, 29}, true},
                      ValidCase{"NoLeapDay1900", {1900, 2, 29}, false},
                      ValidCase{"NoLeapDay2023", {2023, 2, 29}, false},
                      ValidCase{"ThirteenthMonth", {2009, 13, 1}, false}, ValidCase{"MonthZero", {2009, 0, 1}, false},
                      ValidCase{"DayZero", {2009, 1, 0}, false}, ValidCase{"April31", {2009, 4, 31}, false},
                      ValidCase{"December31", {2009, 12, 31}, true}, ValidCase{"YearZero", {0, 1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numora
