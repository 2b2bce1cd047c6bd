// The masks of the entry fields: reading typed Swedish text, showing values, and reducing
// what is typed to what a mask accepts.
#include "core/entry_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/amounts.h"
#include "support/no_break_space.h"

namespace numora {
namespace {

// The tables write the fields' no-break space as '~', apart from the plain spaces typed.
std::string Nbsp(const char* text) { return testing::WithNoBreakSpaces(text, '~'); }

EntryFormat CounterIn() { return formats::Amount14(-99999999.99L, 99999999.99L); }
EntryFormat LeasingPrice() { return formats::Amount13(-999999999.99L, 999999999.99L); }
EntryFormat LeasingPercent() { return formats::Amount13(0.0L, 99.0L); }

struct MaskCase {
  const char* name;
  EntryFormat format;
  int maxLength;
  EntryKind kind;
  int integerDigits;
  int decimals;
  bool grouped;
};

class MaskShape : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskShape, HasItsPositions) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(c.format.maxLength, c.maxLength);
  EXPECT_EQ(c.format.kind, c.kind);
  EXPECT_EQ(c.format.IntegerDigits(), c.integerDigits);
  EXPECT_EQ(c.format.Decimals(), c.decimals);
  EXPECT_EQ(c.format.Grouped(), c.grouped);
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskShape,
                         ::testing::Values(MaskCase{"Amount14", formats::Amount14(), 14, EntryKind::Real, 9, 2, true},
                                           MaskCase{"Amount13", formats::Amount13(), 13, EntryKind::Real, 8, 2, true},
                                           MaskCase{"Rate10", formats::Rate10(), 10, EntryKind::Real, 6, 2, true},
                                           MaskCase{"Percent8", formats::Percent8(), 8, EntryKind::Real, 4, 2, true},
                                           MaskCase{"ExchangeRate13", formats::ExchangeRate13(), 13, EntryKind::Real, 7,
                                                    5, false},
                                           MaskCase{"Count6", formats::Count6(), 6, EntryKind::Integer, 6, 0, false},
                                           MaskCase{"Date10", formats::Date10(), 10, EntryKind::Date, 0, 0, false},
                                           MaskCase{"Text50", formats::Text50(), 50, EntryKind::Text, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaskRanges, DefaultRealRangeAndFixedRanges) {
  EXPECT_EQ(formats::Amount14().minValue, -1.7e38L);
  EXPECT_EQ(formats::Amount14().maxValue, 1.7e38L);
  EXPECT_EQ(formats::Count6().minValue, -32768);
  EXPECT_EQ(formats::Count6().maxValue, 32767);
  EXPECT_EQ(formats::Date10().minValue, 0);
  EXPECT_EQ(formats::Date10().maxValue, 876581);
}

// --- Reading numbers ------------------------------------------------------------------

struct RealReadCase {
  const char* name;
  EntryFormat format;
  const char* text;               // '~' is a no-break space
  std::optional<Extended> value;  // the decimal as an Extended literal; nullopt = refused
};

class ReadRealTable : public ::testing::TestWithParam<RealReadCase> {
 protected:
  void SetUp() override { ClearArithmeticFlags(); }
};

TEST_P(ReadRealTable, Reads) {
  const RealReadCase& c = GetParam();
  const std::optional<Real6> read = ReadRealText(Nbsp(c.text), c.format);
  ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
  // The literal is the nearest Extended to the decimal, narrowed like a stored figure.
  if (c.value) {
    EXPECT_EQ(read->bytes(), Real6(*c.value).bytes()) << c.text;
  }
}

const EntryFormat kAmount = formats::Amount14();

INSTANTIATE_TEST_SUITE_P(
    Swedish, ReadRealTable,
    ::testing::Values(
        RealReadCase{"Empty", kAmount, "", 0.0L}, RealReadCase{"Whole", kAmount, "100", 100.0L},
        RealReadCase{"DecimalComma", kAmount, "0,1", 0.1L},
        RealReadCase{"NoBreakSpaceGroups", kAmount, "1~234~567,89", 1234567.89L},
        RealReadCase{"PlainSpaceGroups", kAmount, "1 234 567,89", 1234567.89L},
        RealReadCase{"UngroupedDigits", kAmount, "1234567,89", 1234567.89L},
        RealReadCase{"NineDigitsTwoDecimals", kAmount, "123~456~789,12", 123456789.12L},
        RealReadCase{"Negative", kAmount, "-1~234,50", -1234.5L}, RealReadCase{"LeadingComma", kAmount, ",5", 0.5L},
        RealReadCase{"TrailingComma", kAmount, "12,", 12.0L}, RealReadCase{"OneDecimal", kAmount, "2,5", 2.5L},
        RealReadCase{"LeadingZerosDoNotCount", kAmount, "000123456789", 123456789.0L},
        RealReadCase{"RightAlignedSpaces", kAmount, "     12,50", 12.5L},
        RealReadCase{"TenDigitsRefused", kAmount, "1234567890", std::nullopt},
        RealReadCase{"ThreeDecimalsRefused", kAmount, "1,234", std::nullopt},
        RealReadCase{"LettersRefused", kAmount, "12a", std::nullopt},
        RealReadCase{"OnlyLettersRefused", kAmount, "abc", std::nullopt},
        RealReadCase{"DecimalPointRefused", kAmount, "12.5", std::nullopt},
        RealReadCase{"TwoCommasRefused", kAmount, "1,2,3", std::nullopt},
        RealReadCase{"TrailingMinusRefused", kAmount, "5-", std::nullopt},
        RealReadCase{"MinusAfterCommaRefused", kAmount, "1,-5", std::nullopt},
        RealReadCase{"TwoMinusesRefused", kAmount, "--5", std::nullopt},
        RealReadCase{"PlusRefused", kAmount, "+5", std::nullopt},
        RealReadCase{"ExponentRefused", kAmount, "1e5", std::nullopt},
        // CounterIn: -99 999 999,99 to 99 999 999,99.
        RealReadCase{"CounterInTop", CounterIn(), "99~999~999,99", 99999999.99L},
        RealReadCase{"CounterInBottom", CounterIn(), "-99~999~999,99", -99999999.99L},
        RealReadCase{"CounterInAboveRefused", CounterIn(), "100~000~000", std::nullopt},
        RealReadCase{"CounterInBelowRefused", CounterIn(), "-100~000~000,00", std::nullopt},
        RealReadCase{"CounterInOneCentOverRefused", CounterIn(), "100~000~000,00", std::nullopt},
        // The leasing page: eight digits, and its own ranges.
        RealReadCase{"Amount13EightDigits", LeasingPrice(), "12~345~678,90", 12345678.9L},
        RealReadCase{"Amount13NineDigitsRefused", LeasingPrice(), "123~456~789", std::nullopt},
        RealReadCase{"PercentTop", LeasingPercent(), "99", 99.0L},
        RealReadCase{"PercentZero", LeasingPercent(), "0", 0.0L},
        RealReadCase{"PercentAboveRefused", LeasingPercent(), "99,01", std::nullopt},
        RealReadCase{"PercentNegativeRefused", LeasingPercent(), "-1", std::nullopt},
        // VAT rates and the constant: six and two.
        RealReadCase{"Rate10Full", formats::Rate10(), "123~456,78", 123456.78L},
        RealReadCase{"Rate10Vat", formats::Rate10(), "25", 25.0L},
        RealReadCase{"Rate10SevenDigitsRefused", formats::Rate10(), "1~234~567", std::nullopt},
        RealReadCase{"Percent8Full", formats::Percent8(), "1~234,56", 1234.56L},
        RealReadCase{"Percent8FiveDigitsRefused", formats::Percent8(), "12~345", std::nullopt},
        // Exchange rates: seven and five, no groups.
        RealReadCase{"ExchangeRateFull", formats::ExchangeRate13(), "1234567,12345", 1234567.12345L},
        RealReadCase{"ExchangeRateEuro", formats::ExchangeRate13(), "10,9235", 10.9235L},
        RealReadCase{"ExchangeRateEightDigitsRefused", formats::ExchangeRate13(), "12345678", std::nullopt},
        RealReadCase{"ExchangeRateSixDecimalsRefused", formats::ExchangeRate13(), "0,123456", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadRealText, EveryTwoDecimalTextIsTheNearestExtendedNarrowed) {
  // The typed decimal becomes the nearest Extended (as strtold rounds it), then a Real6.
  // A detour through a double would round twice; with at most 12 digits that cannot change
  // a Real6, so the check is that each value is the Real6 of the exact decimal nearest.
  for (long cents = -99999999; cents <= 99999999; cents += 7919) {
    const long whole = std::labs(cents) / 100, part = std::labs(cents) % 100;
    const std::string text =
        std::string(cents < 0 ? "-" : "") + std::to_string(whole) + "," + (part < 10 ? "0" : "") + std::to_string(part);
    const std::optional<Real6> read = ReadRealText(text, CounterIn());
    ASSERT_TRUE(read.has_value()) << text;
    const Extended exact = static_cast<Extended>(cents) / 100.0L;  // one rounding: nearest Extended
    ASSERT_EQ(read->bytes(), Real6(exact).bytes()) << text;
  }
}

TEST(ReadRealText, ShownTextReadsBackToTheSameValue) {
  for (const Extended v : {0.01L, -0.01L, 1234.5L, -99999999.99L, 12345678.9L, 0.1L, 7.05L}) {
    const Real6 value(v);
    const std::optional<Real6> back = ReadRealText(ShowRealText(value, CounterIn()), CounterIn());
    ASSERT_TRUE(back.has_value()) << ShowRealText(value, CounterIn());
    EXPECT_EQ(back->bytes(), value.bytes()) << ShowRealText(value, CounterIn());
  }
}

TEST(ReadRealText, AnErrorPendingFromAnEarlierStepSurvivesARead) {
  // A read in the middle of an action must not wipe out a division by zero that the
  // action has made but not yet stored.
  ArithmeticScope scope;
  volatile Extended zero = 0.0L;
  volatile Extended quotient = 1.0L / zero;  // volatile: computed here, before the read
  ASSERT_TRUE(ReadRealText("5", kAmount).has_value());
  try {
    const Real6 stored(quotient);
    ADD_FAILURE() << "stored";
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticKind::DivisionByZero);
  }
  ClearArithmeticFlags();
}

struct IntegerReadCase {
  const char* name;
  const char* text;
  std::optional<std::int32_t> value;
};

class ReadIntegerTable : public ::testing::TestWithParam<IntegerReadCase> {};

TEST_P(ReadIntegerTable, Reads) {
  const IntegerReadCase& c = GetParam();
  EXPECT_EQ(ReadIntegerText(c.text, formats::Count6()), c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Counts, ReadIntegerTable,
                         ::testing::Values(IntegerReadCase{"Empty", "", 0}, IntegerReadCase{"Months", "36", 36},
                                           IntegerReadCase{"Top", "32767", 32767},
                                           IntegerReadCase{"Bottom", "-32768", -32768},
                                           IntegerReadCase{"AboveRefused", "32768", std::nullopt},
                                           IntegerReadCase{"BelowRefused", "-32769", std::nullopt},
                                           IntegerReadCase{"SevenDigitsRefused", "1234567", std::nullopt},
                                           IntegerReadCase{"LeadingZeros", "000012", 12},
                                           IntegerReadCase{"RightAligned", "    12", 12},
                                           IntegerReadCase{"CommaRefused", "1,5", std::nullopt},
                                           IntegerReadCase{"LettersRefused", "12a", std::nullopt},
                                           IntegerReadCase{"TrailingMinusRefused", "12-", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Reading dates ------------------------------------------------------------------

struct DateReadCase {
  const char* name;
  const char* text;
  std::optional<CivilDate> date;  // nullopt = refused
};

class ReadDateTable : public ::testing::TestWithParam<DateReadCase> {};

TEST_P(ReadDateTable, Reads) {
  const DateReadCase& c = GetParam();
  const std::optional<std::int32_t> read = ReadDateText(c.text, formats::Date10());
  ASSERT_EQ(read.has_value(), c.date.has_value()) << c.text;
  if (c.date) {
    EXPECT_EQ(*read, DayNumber(*c.date)) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, ReadDateTable,
                         ::testing::Values(DateReadCase{"YearEnd", "2009-12-31", CivilDate{2009, 12, 31}},
                                           DateReadCase{"DigitsOnly", "20091231", CivilDate{2009, 12, 31}},
                                           DateReadCase{"ThirteenthMonthRefused", "2009-13-01", std::nullopt},
                                           DateReadCase{"MonthZeroRefused", "2009-00-10", std::nullopt},
                                           DateReadCase{"DayZeroRefused", "2009-01-00", std::nullopt},
                                           DateReadCase{"April31Refused", "2009-04-31", std::nullopt},
                                           DateReadCase{"LeapDay", "2000-02-29", CivilDate{2000, 2, 29}},
                                           DateReadCase{"LeapDay2004", "2004-02-29", CivilDate{2004, 2, 29}},
                                           DateReadCase{"NoLeapDayRefused", "2001-02-29", std::nullopt},
                                           DateReadCase{"NoLeapDay1900Refused", "1900-02-29", std::nullopt},
                                           DateReadCase{"FirstDay", "1600-01-01", CivilDate{1600, 1, 1}},
                                           DateReadCase{"LastDay", "3999-12-31", CivilDate{3999, 12, 31}},
                                           DateReadCase{"BeforeFirstRefused", "1599-12-31", std::nullopt},
                                           DateReadCase{"AfterLastRefused", "4000-01-01", std::nullopt},
                                           DateReadCase{"ShortRefused", "2009-1-31", std::nullopt},
                                           DateReadCase{"HalfTypedRefused", "2009-12", std::nullopt},
                                           DateReadCase{"SlashesRefused", "2009/12/31", std::nullopt},
                                           DateReadCase{"LettersRefused", "abcd-ef-gh", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadDateText, EmptyFieldIsNoDate) {
  EXPECT_EQ(ReadDateText("", formats::Date10()), kNoDate);
  EXPECT_EQ(ReadDateText("    -  -  ", formats::Date10()), kNoDate);
}

TEST(ReadDateText, ShownDatesReadBack) {
  for (std::int32_t day = 1; day <= kLastDay; day += 997) {
    EXPECT_EQ(ReadDateText(ShowDateText(day), formats::Date10()), day) << ShowDateText(day);
  }
  EXPECT_EQ(ReadDateText(ShowDateText(kLastDay), formats::Date10()), kLastDay);
}

// --- Showing ---------------------------------------------------------------------

struct ShowCase {
  const char* name;
  EntryFormat format;
  Extended value;
  const char* text;  // '~' is a no-break space
};

class ShowRealTable : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowRealTable, Shows) {
  const ShowCase& c = GetParam();
  EXPECT_EQ(ShowRealText(Real6(c.value), c.format), Nbsp(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShowRealTable,
    ::testing::Values(ShowCase{"Zero", kAmount, 0.0L, "0,00"}, ShowCase{"Thousands", kAmount, 1234.5L, "1~234,50"},
                      ShowCase{"Hundreds", kAmount, 999.0L, "999,00"},
                      ShowCase{"NineDigits", kAmount, 123456789.12L, "123~456~789,12"},
                      ShowCase{"NegativeMillions", kAmount, -1234567.891L, "-1~234~567,89"},
                      ShowCase{"HalfCentRoundsAway", kAmount, 0.125L, "0,13"},
                      ShowCase{"CarryMakesAGroup", kAmount, 999.999L, "1~000,00"},
                      ShowCase{"TinyNegativeShowsZero", kAmount, -0.001L, "0,00"},
                      ShowCase{"NegativeHalfCentRoundsAway", kAmount, -0.125L, "-0,13"},
                      ShowCase{"BeyondTheMaskStillShown", kAmount, 1234567890122.0L, "1~234~567~890~122,00"},
                      ShowCase{"Rate", formats::Rate10(), 25.0L, "25,00"},
                      ShowCase{"Percent", formats::Percent8(), 1234.56L, "1~234,56"},
                      ShowCase{"ExchangeRate", formats::ExchangeRate13(), 10.5L, "10,50000"},
                      ShowCase{"ExchangeRateNoGroups", formats::ExchangeRate13(), 1234567.12345L, "1234567,12345"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShowIntegerText, PlainDigits) {
  EXPECT_EQ(ShowIntegerText(-7), "-7");
  EXPECT_EQ(ShowIntegerText(32767), "32767");
  EXPECT_EQ(ShowIntegerText(0), "0");
}

TEST(ShowDateText, YearMonthDayWithHyphens) {
  EXPECT_EQ(ShowDateText(146097), "2000-01-01");
  EXPECT_EQ(ShowDateText(1), "1600-01-02");
  EXPECT_EQ(ShowDateText(kLastDay), "3999-12-31");
  EXPECT_EQ(ShowDateText(0), "");
  EXPECT_EQ(ShowDateText(kNoDate), "");
}

// --- Typing ---------------------------------------------------------------------

struct TypedCase {
  const char* name;
  EntryFormat format;
  const char* typed;
  const char* shown;  // '~' is a no-break space in both
};

class NormalizeTypedTable : public ::testing::TestWithParam<TypedCase> {};

TEST_P(NormalizeTypedTable, Normalizes) {
  const TypedCase& c = GetParam();
  const std::string shown = NormalizeTyped(Nbsp(c.typed), c.format);
  EXPECT_EQ(shown, Nbsp(c.shown));
  EXPECT_EQ(NormalizeTyped(shown, c.format), shown) << "normalising twice changes the text";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NormalizeTypedTable,
    ::testing::Values(
        TypedCase{"Empty", kAmount, "", ""}, TypedCase{"FourDigitsGetAGroup", kAmount, "1234", "1~234"},
        TypedCase{"SevenDigitsGetTwoGroups", kAmount, "1234567", "1~234~567"},
        TypedCase{"DigitTypedIntoGroupedText", kAmount, "1~2345", "12~345"},
        TypedCase{"DigitDeletedFromGroupedText", kAmount, "1~23", "123"},
        TypedCase{"PlainSpacesBecomeGroups", kAmount, "1 234 5", "12~345"},
        TypedCase{"TenthDigitDropped", kAmount, "1234567890", "123~456~789"},
        TypedCase{"DecimalComma", kAmount, "1234,5", "1~234,5"},
        TypedCase{"KeypadPointBecomesComma", kAmount, "12.5", "12,5"},
        TypedCase{"ThirdDecimalDropped", kAmount, "12,345", "12,34"},
        TypedCase{"SecondCommaDropped", kAmount, "1,2,3", "1,23"}, TypedCase{"LeadingComma", kAmount, ",5", ",5"},
        TypedCase{"MinusAtTheStart", kAmount, "-1234", "-1~234"}, TypedCase{"MinusAlone", kAmount, "-", "-"},
        TypedCase{"MinusInTheMiddleDropped", kAmount, "12-3", "123"},
        TypedCase{"SecondMinusDropped", kAmount, "--1", "-1"},
        TypedCase{"MinusAfterCommaDropped", kAmount, ",-5", ",5"}, TypedCase{"LettersDropped", kAmount, "1a2b3", "123"},
        TypedCase{"Amount13EightDigits", formats::Amount13(), "123456789", "12~345~678"},
        TypedCase{"Rate10SixDigits", formats::Rate10(), "1234567,891", "123~456,89"},
        TypedCase{"ExchangeRateNoGroups", formats::ExchangeRate13(), "12345678,1234567", "1234567,12345"},
        TypedCase{"CountDigitsOnly", formats::Count6(), "1234567", "123456"},
        TypedCase{"CountNoComma", formats::Count6(), "1,5", "15"},
        TypedCase{"CountNegative", formats::Count6(), "-36", "-36"},
        TypedCase{"DateYear", formats::Date10(), "2009", "2009"},
        TypedCase{"DateFirstHyphen", formats::Date10(), "20091", "2009-1"},
        TypedCase{"DateSecondHyphen", formats::Date10(), "2009123", "2009-12-3"},
        TypedCase{"DateComplete", formats::Date10(), "20091231", "2009-12-31"},
        TypedCase{"DateNinthDigitDropped", formats::Date10(), "200912319", "2009-12-31"},
        TypedCase{"DateRetypedWithHyphens", formats::Date10(), "2009-12-315", "2009-12-31"},
        TypedCase{"DateLettersDropped", formats::Date10(), "2009x12", "2009-12"},
        TypedCase{"TextKeptAsTyped", formats::Text50(), "https://example.se/kurser", "https://example.se/kurser"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeTyped, TextIsCutAtFiftyCharactersNotBytes) {
  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += "\xC3\xA5";  // å
  EXPECT_EQ(NormalizeTyped(fifty, formats::Text50()), fifty);
  EXPECT_EQ(NormalizeTyped(fifty + "\xC3\xA4", formats::Text50()), fifty);
  const std::string ascii(60, 'w');
  EXPECT_EQ(NormalizeTyped(ascii, formats::Text50()), std::string(50, 'w'));
}

TEST(NormalizeTyped, WhatItGivesIsReadable) {
  for (const char* typed : {"1234567,891", "-12,3", ",5", "987654321", "-"}) {
    const std::string shown = NormalizeTyped(typed, kAmount);
    EXPECT_TRUE(ReadRealText(shown, kAmount).has_value()) << shown;
  }
}

}  // namespace
}  // namespace numora
