/*
 * Splits an amount between the parts before and after a settlement day, in proportion to whole
 * days, and checks the outcomes that leave earlier parts alone and the report lines built from the
 * figures. From the cases, the part before is the amount times (settlement − start) / (end −
 * start) in day numbers. The part after is the amount less the stored part before. MissingInput is
 * checked before BadDates.
 */
#include "finance/accrual.h"

#include <gtest/gtest.h>

#include "core/amounts.h"

namespace numora {
namespace {

// Day numbers of the calendar; the cases use -1 and 0 as "no date".
std::int32_t Day(int y, int m, int d) { return DayNumber(CivilDate{y, m, d}); }
// Two-decimal text, so parts compare as they would be shown.
std::string Shown(Real6 x) { return RoundedFixed(x, 2); }

// One table row: the figures given, the outcome expected and the two parts' texts after the call.
struct AccrualCase {
  const char* name;
  Extended amount;
  std::int32_t start;
  std::int32_t end;
  std::int32_t settlement;
  AccrualOutcome outcome;
  const char* before;
  const char* after;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const AccrualCase& c) { return os << c.name; }

class AccrualTable : public ::testing::TestWithParam<AccrualCase> {};

// The parts are set to 11 and 22 beforehand, so a case that must not compute shows them unchanged.
// For OverYearEnd, 1200 × 183 / 364 = 603.2967 shows as 603.30, and 1200 − 603.30 shows as 596.70.
TEST_P(AccrualTable, SplitsOrKeepsTheParts) {
  const AccrualCase& c = GetParam();
  AccrualFigures f;
  f.Amount = c.amount;
  f.StartDay = c.start;
  f.EndDay = c.end;
  f.SettlementDay = c.settlement;
  f.PartBefore = Real6(11.0L);  // a previous split, kept unless the new one succeeds
  f.PartAfter = Real6(22.0L);
  EXPECT_EQ(ComputeAccrual(f), c.outcome);
  EXPECT_EQ(Shown(f.PartBefore), c.before);
  EXPECT_EQ(Shown(f.PartAfter), c.after);
}

// Short names keep the case lines short; a settlement day must lie strictly inside the period, or
// the outcome is BadDates.
constexpr auto kComputed = AccrualOutcome::Computed;
constexpr auto kMissing = AccrualOutcome::MissingInput;
constexpr auto kBadDates = AccrualOutcome::BadDates;

INSTANTIATE_TEST_SUITE_P(
    Cases, AccrualTable,
    ::testing::Values(
        AccrualCase{"OverYearEnd", 1200, Day(2009, 7, 1), Day(2010, 6, 30), Day(2009, 12, 31), kComputed, "603.30",
                    "596.70"},
        AccrualCase{"AtMidYear", 12000, Day(2009, 1, 1), Day(2009, 12, 31), Day(2009, 6, 30), kComputed, "5934.07",
                    "6065.93"},
        AccrualCase{"ShortestPeriodHalves", 1234.56L, Day(2009, 1, 1), Day(2009, 1, 3), Day(2009, 1, 2), kComputed,
                    "617.28", "617.28"},
        AccrualCase{"PartsAddUp", 100, Day(2009, 1, 1), Day(2009, 1, 8), Day(2009, 1, 2), kComputed, "14.29", "85.71"},
        AccrualCase{"NegativeAmount", -1200, Day(2009, 7, 1), Day(2010, 6, 30), Day(2009, 12, 31), kComputed, "-603.30",
                    "-596.70"},
        AccrualCase{"OneDayPeriodSettlementAtStart", 1200, Day(2009, 1, 1), Day(2009, 1, 2), Day(2009, 1, 1), kBadDates,
                    "11.00", "22.00"},
        AccrualCase{"OneDayPeriodSettlementAtEnd", 1200, Day(2009, 1, 1), Day(2009, 1, 2), Day(2009, 1, 2), kBadDates,
                    "11.00", "22.00"},
        AccrualCase{"OneDayPeriodSettlementBefore", 1200, Day(2009, 1, 1), Day(2009, 1, 2), Day(2008, 12, 31),
                    kBadDates, "11.00", "22.00"},
        AccrualCase{"OneDayPeriodSettlementAfter", 1200, Day(2009, 1, 1), Day(2009, 1, 2), Day(2009, 1, 3), kBadDates,
                    "11.00", "22.00"},
        AccrualCase{"SettlementOnStart", 1200, Day(2009, 1, 1), Day(2009, 12, 31), Day(2009, 1, 1), kBadDates, "11.00",
                    "22.00"},
        AccrualCase{"SettlementOnEnd", 1200, Day(2009, 1, 1), Day(2009, 12, 31), Day(2009, 12, 31), kBadDates, "11.00",
                    "22.00"},
        AccrualCase{"SettlementBeforePeriod", 1200, Day(2009, 1, 1), Day(2009, 12, 31), Day(2008, 6, 30), kBadDates,
                    "11.00", "22.00"},
        AccrualCase{"SettlementAfterPeriod", 1200, Day(2009, 1, 1), Day(2009, 12, 31), Day(2010, 6, 30), kBadDates,
                    "11.00", "22.00"},
        AccrualCase{"StartEqualsEnd", 1200, Day(2009, 1, 1), Day(2009, 1, 1), Day(2009, 1, 1), kBadDates, "11.00",
                    "22.00"},
        AccrualCase{"EndBeforeStart", 1200, Day(2009, 12, 31), Day(2009, 1, 1), Day(2009, 6, 30), kBadDates, "11.00",
                    "22.00"},
        AccrualCase{"ZeroAmount", 0, Day(2009, 1, 1), Day(2009, 12, 31), Day(2009, 6, 30), kMissing, "11.00", "22.00"},
        AccrualCase{"AmountBelowACent", -0.0089L, Day(2009, 1, 1), Day(2009, 12, 31), Day(2009, 6, 30), kMissing,
                    "11.00", "22.00"},
        AccrualCase{"NoStart", 1200, -1, Day(2009, 12, 31), Day(2009, 6, 30), kMissing, "11.00", "22.00"},
        AccrualCase{"NoEnd", 1200, Day(2009, 1, 1), -1, Day(2009, 6, 30), kMissing, "11.00", "22.00"},
        AccrualCase{"NoSettlement", 1200, Day(2009, 1, 1), Day(2009, 12, 31), -1, kMissing, "11.00", "22.00"},
        AccrualCase{"DayZeroIsNoDate", 1200, 0, Day(2009, 12, 31), Day(2009, 6, 30), kMissing, "11.00", "22.00"},
        AccrualCase{"NoSettlementWithBadPeriod", 1200, Day(2009, 12, 31), Day(2009, 1, 1), -1, kMissing, "11.00",
                    "22.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Accrual, PartAfterComesFromTheStoredPartBefore) {
  // 1000 / 3 cannot be held exactly; the part after is the amount less the part before as
  // stored, so that the two printed parts always add up to the amount.
  AccrualFigures f{Real6(1000.0L), Day(2009, 1, 1), Day(2009, 1, 4), Day(2009, 1, 2), Real6(), Real6()};
  ASSERT_EQ(ComputeAccrual(f), AccrualOutcome::Computed);
  EXPECT_EQ(f.PartAfter.bytes(), Real6(1000.0L - Extended(f.PartBefore)).bytes());
  EXPECT_EQ(Shown(f.PartBefore), "333.33");
  EXPECT_EQ(Shown(f.PartAfter), "666.67");
}

// Tab-separated fields in the report lines, with one space standing for an empty field and the
// amounts right-aligned with spaces between thousands. The stored 603.296703 prints as 603.30.
TEST(Accrual, ReportLinesKeepTheirTrailingSpaces) {
  AccrualFigures f{Real6(1200.0L),    Day(2009, 7, 1),    Day(2010, 6, 30),
                   Day(2009, 12, 31), Real6(603.296703L), Real6(596.703297L)};
  const std::vector<std::string> expected = {
      "Belopp att fördela i kronor\t \t      1 200.00 kr",
      " \t ",
      "Belopp gäller från \t2009-07-01\t ",
      "Belopp gäller till \t2010-06-30\t ",
      "Visa avräkning per \t2009-12-31\t ",
      "  ",
      "Belopp för perioden före  \t2009-12-31\t        603.30 kr",
      "Belopp för perioden efter \t2009-12-31\t        596.70 kr",
  };
  EXPECT_EQ(DataLines(AccrualReportRows(f, "2009-07-01", "2010-06-30", "2009-12-31")), expected);
}

// Default figures with empty date texts print 0.00 amounts and a single space where a date would
// be. Negative amounts keep their sign inside the right-aligned field.
TEST(Accrual, ReportLinesOfAResetPageAndANegativeSplit) {
  const auto zero = DataLines(AccrualReportRows(AccrualFigures{}, "", "", ""));
  EXPECT_EQ(zero[0], "Belopp att fördela i kronor\t \t          0.00 kr");
  EXPECT_EQ(zero[4], "Visa avräkning per \t \t ");
  EXPECT_EQ(zero[6], "Belopp för perioden före  \t \t          0.00 kr");
  EXPECT_EQ(zero[7], "Belopp för perioden efter \t \t          0.00 kr");

  AccrualFigures f{Real6(-1234.5L), 0, 0, 0, Real6(-617.25L), Real6(-617.25L)};
  const auto lines = DataLines(AccrualReportRows(f, "2009-01-01", "2009-01-03", "2009-01-02"));
  EXPECT_EQ(lines[0], "Belopp att fördela i kronor\t \t     -1 234.50 kr");
  EXPECT_EQ(lines[7], "Belopp för perioden efter \t2009-01-02\t       -617.25 kr");
}

}  // namespace
}  // namespace numora
