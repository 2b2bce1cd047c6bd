/*
 * Checks ComputeInterest against a table of loans, rates and date spans, then checks the report
 * lines built from the same figures. Each table row fills an InterestFigures, runs the computation
 * and compares both the outcome and the interest rounded to two decimals. The expected sums fit a
 * day count that includes both end days, divided by 365. For example, 2009-01-01 to 2009-12-31 is
 * 365 days, so 100000 at 5 % gives 5000.00, while 2008 has 366 days and gives 5013.70.
 */
#include "finance/interest.h"

#include <gtest/gtest.h>

#include "core/amounts.h"

namespace numora {
namespace {

// Turns a calendar date into the day number the figures store, so the cases can be written as
// dates.
std::int32_t Day(int y, int m, int d) { return DayNumber(CivilDate{y, m, d}); }
// Compares results as the two-decimal text a user sees, which hides differences below half a cent.
std::string Shown(Real6 x) { return RoundedFixed(x, 2); }

// One table row: the inputs, the outcome expected and the interest expected as two-decimal text.
struct InterestCase {
  const char* name;
  Extended loan;
  Extended rate;
  std::int32_t start;
  std::int32_t end;
  InterestOutcome outcome;
  const char* interest;
};

// Prints only the case name, so a failing row is reported by name.
std::ostream& operator<<(std::ostream& os, const InterestCase& c) { return os << c.name; }

class InterestTable : public ::testing::TestWithParam<InterestCase> {};

TEST_P(InterestTable, ComputesOrClearsTheInterest) {
  const InterestCase& c = GetParam();
  InterestFigures f;
  f.LoanAmount = c.loan;
  f.Rate = c.rate;
  f.StartDay = c.start;
  f.EndDay = c.end;
  f.Interest = Real6(999.0L);  // a previous result, which every outcome replaces
  EXPECT_EQ(ComputeInterest(f), c.outcome);
  EXPECT_EQ(Shown(f.Interest), c.interest);
}

constexpr auto kComputed = InterestOutcome::Computed;
constexpr auto kMissing = InterestOutcome::MissingInput;
constexpr auto kBadDates = InterestOutcome::BadDates;

// Rows after the first four test the guards. An end day on or before the start gives BadDates. A
// loan under a cent, a zero rate, or a day of 0 or -1 gives MissingInput. The last row shows that
// missing input is reported before bad order. Signs carry through the product, so two negatives
// give a positive sum, and 0.01 at 12 % computes 0.0012, which shows as 0.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterestTable,
    ::testing::Values(
        InterestCase{"Year2009", 100000, 5, Day(2009, 1, 1), Day(2009, 12, 31), kComputed, "5000.00"},
        InterestCase{"LeapYear2008", 100000, 5, Day(2008, 1, 1), Day(2008, 12, 31), kComputed, "5013.70"},
        InterestCase{"ThirtyOneDays", 1000, 12, Day(2009, 1, 15), Day(2009, 2, 14), kComputed, "10.19"},
        InterestCase{"TwoDaysIsShortest", 100000, 5, Day(2009, 3, 1), Day(2009, 3, 2), kComputed, "27.40"},
        InterestCase{"SameDay", 100000, 5, Day(2009, 3, 1), Day(2009, 3, 1), kBadDates, "0.00"},
        InterestCase{"EndBeforeStart", 100000, 5, Day(2009, 12, 31), Day(2009, 1, 1), kBadDates, "0.00"},
        InterestCase{"NegativeLoan", -100000, 5, Day(2009, 1, 1), Day(2009, 12, 31), kComputed, "-5000.00"},
        InterestCase{"NegativeRate", 100000, -5, Day(2009, 1, 1), Day(2009, 12, 31), kComputed, "-5000.00"},
        InterestCase{"BothNegative", -100000, -5, Day(2009, 1, 1), Day(2009, 12, 31), kComputed, "5000.00"},
        InterestCase{"SmallestLoanThatCounts", 0.01L, 12, Day(2009, 1, 1), Day(2009, 12, 31), kComputed, "0.00"},
        InterestCase{"ZeroLoan", 0, 5, Day(2009, 1, 1), Day(2009, 12, 31), kMissing, "0.00"},
        InterestCase{"LoanBelowACent", 0.0089L, 5, Day(2009, 1, 1), Day(2009, 12, 31), kMissing, "0.00"},
        InterestCase{"ZeroRate", 100000, 0, Day(2009, 1, 1), Day(2009, 12, 31), kMissing, "0.00"},
        InterestCase{"NoStartDate", 100000, 5, -1, Day(2009, 12, 31), kMissing, "0.00"},
        InterestCase{"NoEndDate", 100000, 5, Day(2009, 1, 1), -1, kMissing, "0.00"},
        InterestCase{"DayZeroIsNoDate", 100000, 5, 0, Day(2009, 12, 31), kMissing, "0.00"},
        InterestCase{"NoDatesBeforeBadOrder", 100000, 5, Day(2009, 12, 31), -1, kMissing, "0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored interest keeps its extra digits: 100000 × 0.05 × 366 / 365 is 5013.69863…, and only
// the display rounds it to 5013.70.
TEST(Interest, LeapYearKeepsFullPrecisionBeforeDisplay) {
  InterestFigures f{Real6(100000.0L), Real6(5.0L), Day(2008, 1, 1), Day(2008, 12, 31), Real6()};
  ASSERT_EQ(ComputeInterest(f), InterestOutcome::Computed);
  EXPECT_NEAR(static_cast<double>(Extended(f.Interest)), 5013.6986301, 1e-6);
}

// Amounts are right-aligned in a fixed width with a space between thousands; the dates come from
// the strings passed in, not from the day numbers.
TEST(Interest, ReportLinesCarryLabelsDatesAndFigures) {
  InterestFigures f{Real6(100000.0L), Real6(5.0L), Day(2009, 1, 1), Day(2009, 12, 31), Real6(5000.0L)};
  const std::vector<std::string> expected = {
      "Lånebelopp i kronor\t \t    100 000.00 kr",
      "Räntesats i procent\t \t          5.00 %",
      "Räkna ränta från\t2009-01-01\t ",
      "Räkna ränta till\t2009-12-31\t ",
      "  ",
      "Ränta för perioden =\t \t      5 000.00 kr",
  };
  EXPECT_EQ(DataLines(InterestReportRows(f, "2009-01-01", "2009-12-31")), expected);
}

TEST(Interest, ReportLinesOfAResetPageAndNegativeOrLargeFigures) {
  // A default InterestFigures prints zeros, and empty date strings print as a single space.
  const InterestFigures reset;
  const auto zero = DataLines(InterestReportRows(reset, "", ""));
  EXPECT_EQ(zero[0], "Lånebelopp i kronor\t \t          0.00 kr");
  EXPECT_EQ(zero[2], "Räkna ränta från\t \t ");
  EXPECT_EQ(zero[3], "Räkna ränta till\t \t ");
  EXPECT_EQ(zero[5], "Ränta för perioden =\t \t          0.00 kr");

  // Day numbers of 0 do not reach the lines; the minus sign sits inside the padded width, and a
  // seven-digit sum still fits.
  InterestFigures f{Real6(-1234.5L), Real6(-7.25L), 0, 0, Real6(1234567.89L)};
  const auto lines = DataLines(InterestReportRows(f, "2009-01", ""));
  EXPECT_EQ(lines[0], "Lånebelopp i kronor\t \t     -1 234.50 kr");
  EXPECT_EQ(lines[1], "Räntesats i procent\t \t         -7.25 %");
  EXPECT_EQ(lines[2], "Räkna ränta från\t2009-01\t ");  // a date as typed, not yet confirmed
  EXPECT_EQ(lines[5], "Ränta för perioden =\t \t  1 234 567.89 kr");
}

}  // namespace
}  // namespace numora
