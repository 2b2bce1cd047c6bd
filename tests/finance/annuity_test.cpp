// The annuity solver: payment, loan and rate with their guards and messages, the rate
// search's pass bound and its fallback, and the amortisation plan's lines.
#include "finance/annuity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "core/amounts.h"
#include "finance/plan_fields.h"

namespace numora {
namespace {

std::string Text(Real6 x) { return FormatAmount(x, 1, 2); }

AnnuityFigures Loan(Extended loan, Extended rate, Extended payment, std::int32_t years, std::int32_t perYear) {
  AnnuityFigures f;
  f.loan = loan;
  f.rate = rate;
  f.payment = payment;
  f.years = years;
  f.perYear = perYear;
  return f;
}

struct SolveCase {
  const char* name;
  AnnuityMode mode;
  AnnuityFigures figures;
  const char* answer;    // as AnnuitetSvar shows it (two decimals)
  Extended exactAnswer;  // -1 when only the shown text is known
  const char* message;
};

const SolveCase kSolveCases[] = {
    {"PaymentOf100000At5For10Years", AnnuityMode::SeekPayment, Loan(100000, 5, 0, 10, 12), "1060.66", -1, ""},
    {"LoanFor1000At5For10Years", AnnuityMode::SeekLoan, Loan(0, 5, 1000, 10, 12), "94281.35", -1, ""},
    // Power narrows (1 + i): without that the loan would be 1 327 620.09.
    {"LoanAtATinyRateWeekly", AnnuityMode::SeekLoan, Loan(0, 0.01L, 8511.67L, 3, 52), "1327620.44", -1, ""},
    {"RateMatchedOnTheSecondPass", AnnuityMode::SeekRate, Loan(100000, 0, 1061, 10, 12), "5.00", 5, ""},
    {"RateForPayment1200", AnnuityMode::SeekRate, Loan(100000, 0, 1200, 10, 12), "7.75", 7.75390625L, ""},
    {"RateForPayment900", AnnuityMode::SeekRate, Loan(100000, 0, 900, 10, 12), "1.54", 1.54296875L, ""},
    {"RateAbove20PercentThroughRestarts", AnnuityMode::SeekRate, Loan(50000, 0, 5000, 1, 12), "35.07", -1, ""},
    {"PaymentsBelowTheLoan", AnnuityMode::SeekRate, Loan(100000, 0, 800, 10, 12), "0.00", 0, kPaymentsTooSmallMessage},
    {"RoundedPaymentReachedAtAboutZero", AnnuityMode::SeekRate, Loan(100000, 0, 833.34L, 10, 12), "0.00", 0,
     kNoRateMessage},
};

class AnnuitySolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(AnnuitySolveTest, AnswersAndMessages) {
  const SolveCase& c = GetParam();
  const AnnuitySolution s = SolveAnnuity(c.mode, c.figures);
  EXPECT_EQ(Text(s.answer), c.answer);
  if (c.exactAnswer >= 0) {
    EXPECT_EQ(static_cast<Extended>(s.answer), c.exactAnswer);
  }
  EXPECT_EQ(s.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnuitySolveTest, ::testing::ValuesIn(kSolveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnnuitySolve, PaymentIsStoredUnrounded) {
  const AnnuitySolution s = SolveAnnuity(AnnuityMode::SeekPayment, Loan(100000, 5, 0, 10, 12));
  EXPECT_NEAR(static_cast<Extended>(s.figures.payment), 1060.655L, 0.0005L);
  EXPECT_EQ(static_cast<Extended>(s.figures.payment), static_cast<Extended>(s.answer));
}

TEST(AnnuitySolve, LoanModeStoresTheLoan) {
  const AnnuitySolution s = SolveAnnuity(AnnuityMode::SeekLoan, Loan(0, 5, 1000, 10, 12));
  EXPECT_EQ(Text(s.figures.loan), "94281.35");
  EXPECT_EQ(static_cast<Extended>(s.figures.payment), 1000);
}

TEST(AnnuitySolve, RateModeStoresTheRoundedPaymentButNoRate) {
  const AnnuitySolution s = SolveAnnuity(AnnuityMode::SeekRate, Loan(100000, 0, 1061.4L, 10, 12));
  EXPECT_EQ(static_cast<Extended>(s.figures.payment), 1061);
  EXPECT_EQ(static_cast<Extended>(s.figures.rate), 0);
  EXPECT_EQ(Text(s.answer), "5.00");
  // With the near-zero message the payment is rounded all the same; with the other it is not.
  EXPECT_EQ(
      static_cast<Extended>(SolveAnnuity(AnnuityMode::SeekRate, Loan(100000, 0, 833.34L, 10, 12)).figures.payment),
      833);
  EXPECT_EQ(SolveAnnuity(AnnuityMode::SeekRate, Loan(100000, 0, 800.4L, 10, 12)).figures.payment.bytes(),
            Real6(800.4L).bytes());
}

TEST(AnnuitySolve, FirstPassOnlyEvaluatesTenPercent) {
  // 10 % gives 1 322 (too high), the move to 5 % gives 1 061: two passes.
  EXPECT_EQ(SearchAnnuityRate(100000, 1061, 10, 12).passes, 2);
}

struct GuardCase {
  const char* name;
  AnnuityMode mode;
  AnnuityFigures figures;
};

const GuardCase kGuardCases[] = {
    {"PaymentWithoutLoan", AnnuityMode::SeekPayment, Loan(0.005L, 5, 0, 10, 12)},
    {"PaymentWithoutRate", AnnuityMode::SeekPayment, Loan(100000, 0, 0, 10, 12)},
    {"PaymentWithoutYears", AnnuityMode::SeekPayment, Loan(100000, 5, 0, 0, 12)},
    {"PaymentWithNegativePerYear", AnnuityMode::SeekPayment, Loan(100000, 5, 0, 10, -12)},
    {"LoanWithoutPayment", AnnuityMode::SeekLoan, Loan(0, 5, -0.0089L, 10, 12)},
    {"LoanWithoutRate", AnnuityMode::SeekLoan, Loan(0, 0, 1000, 10, 12)},
    {"RateWithoutLoan", AnnuityMode::SeekRate, Loan(0, 0, 1000, 10, 12)},
    {"RateWithoutPayment", AnnuityMode::SeekRate, Loan(100000, 0, 0, 10, 12)},
    {"RateWithoutPerYear", AnnuityMode::SeekRate, Loan(100000, 0, 1061, 10, 0)},
};

class AnnuityGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(AnnuityGuardTest, AnswerStaysZeroAndNothingChanges) {
  const GuardCase& c = GetParam();
  const AnnuitySolution s = SolveAnnuity(c.mode, c.figures);
  EXPECT_EQ(static_cast<Extended>(s.answer), 0);
  EXPECT_EQ(s.message, "");
  EXPECT_EQ(s.figures.payment.bytes(), c.figures.payment.bytes());
  EXPECT_EQ(s.figures.loan.bytes(), c.figures.loan.bytes());
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnuityGuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnnuitySolve, ArithmeticErrorsReachTheCaller) {
  ArithmeticScope scope;
  // A rate of -1 200 % with 12 payments a year makes (1 + i) zero.
  EXPECT_THROW(SolveAnnuity(AnnuityMode::SeekPayment, Loan(100000, -1200, 0, 1, 12)), ArithmeticError);
  // 10 % over 32 767 years of 32 767 payments: the power overflows on the first pass.
  try {
    SolveAnnuity(AnnuityMode::SeekRate, Loan(1000000, 0, 1000000, 32767, 32767));
    ADD_FAILURE() << "no error";
  } catch (const ArithmeticError& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

// --- The pass bound -----------------------------------------------------------------------

Extended RoundedPaymentAt(Real6 loan, Real6 rate, std::int64_t m, std::int64_t n) {
  return RoundToKronor(TrialPayment(loan, rate, m, n));
}

struct SlowCase {
  const char* name;
  Extended loan, payment;
  std::int32_t years, perYear;
  std::int64_t passes;  // measured with the search as it has always run
};

// Large loans the search answers within the bound, slowly: the answer and the number of
// passes stay exactly those of the unbounded search.
const SlowCase kSlowCases[] = {
    {"TwoMillionOver30Years", 2000000, 9000, 30, 12, 3990},
    {"FiveMillionOver50Years", 5000000, 20000, 50, 12, 8679},
};

class AnnuitySlowSearchTest : public ::testing::TestWithParam<SlowCase> {};

TEST_P(AnnuitySlowSearchTest, EndsAsWrittenWithinTheBound) {
  const SlowCase& c = GetParam();
  const AnnuityRateResult bounded = SearchAnnuityRate(c.loan, c.payment, c.years, c.perYear);
  const AnnuityRateResult unbounded =
      SearchAnnuityRate(c.loan, c.payment, c.years, c.perYear, 100 * kAnnuitySearchPassBound);
  EXPECT_FALSE(bounded.byFallback);
  EXPECT_EQ(bounded.passes, c.passes);
  EXPECT_EQ(bounded.rate.bytes(), unbounded.rate.bytes());
  EXPECT_EQ(RoundedPaymentAt(c.loan, bounded.rate, c.perYear, std::int64_t{c.years} * c.perYear), c.payment);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnuitySlowSearchTest, ::testing::ValuesIn(kSlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnnuityRateBound, LargeLoanBeyondTheBoundGetsItsRateFromTheFormula) {
  // 318 293 138 kr over 27 yearly payments at 4.2957 %: every move of the search shifts the
  // payment by many kronor, and the search as written hits the rounded payment only after
  // 4 161 540 passes, five seconds of a frozen window.
  const Real6 loan = 318293138.0L;
  const AnnuityRateResult r = SearchAnnuityRate(loan, 20143549.20L, 27, 1);
  ASSERT_EQ(r.end, AnnuityRateEnd::Found);
  EXPECT_TRUE(r.byFallback);
  EXPECT_EQ(r.passes, kAnnuitySearchPassBound);
  EXPECT_EQ(static_cast<Extended>(r.roundedPayment), 20143549);
  EXPECT_EQ(RoundedPaymentAt(loan, r.rate, 1, 27), 20143549);
  EXPECT_NEAR(static_cast<Extended>(r.rate), 4.2957349L, 1e-6L);
}

struct FallbackCase {
  const char* name;
  Extended loan, payment;
  std::int32_t years, perYear;
};

// The fallback on its own: with a bound of one pass every search ends in it.
const FallbackCase kFallbackCases[] = {
    {"Payment1200", 100000, 1200, 10, 12},
    {"Payment900", 100000, 900, 10, 12},
    {"RateAbove20Percent", 50000, 5000, 1, 12},
    {"MonthlyOver30Years", 2000000, 9000, 30, 12},
    {"QuarterlyLargeLoan", 984928500, 27211955.13L, 18, 4},
};

class AnnuityFallbackTest : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(AnnuityFallbackTest, FindsARateThatRoundsToThePayment) {
  const FallbackCase& c = GetParam();
  const AnnuityRateResult r = SearchAnnuityRate(c.loan, c.payment, c.years, c.perYear, 1);
  ASSERT_EQ(r.end, AnnuityRateEnd::Found);
  EXPECT_TRUE(r.byFallback);
  EXPECT_GT(static_cast<Extended>(r.rate), 0);
  EXPECT_EQ(RoundedPaymentAt(c.loan, r.rate, c.perYear, std::int64_t{c.years} * c.perYear), RoundToKronor(c.payment));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnuityFallbackTest, ::testing::ValuesIn(kFallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnnuityRateBound, NoPositiveRateGivesAPaymentBelowLoanOverN) {
  // 100 000 over 120 payments is 833.33 at 0 %; no rate rounds down to 832.
  const AnnuityRateResult r = SolveRateForPayment(100000.0L, 832.0L, 12, 120, 5.0L);
  EXPECT_EQ(r.end, AnnuityRateEnd::NoRate);
  EXPECT_EQ(static_cast<Extended>(r.rate), 0);
}

TEST(AnnuityRateBound, FallbackFindsTheSmallRateOfAPaymentNearLoanOverN) {
  // 100 000 kr over 120 payments rounded to 833: the search as written ends at about 0 %
  // with its message; the fallback, forced here by a bound of one pass, finds the small
  // positive rate at which the payment still rounds to 833.
  const AnnuityRateResult r = SearchAnnuityRate(100000.0L, 833.3334L, 10, 12, 1);
  ASSERT_EQ(r.end, AnnuityRateEnd::Found);
  EXPECT_TRUE(r.byFallback);
  EXPECT_GT(static_cast<Extended>(r.rate), 0);
  EXPECT_LT(static_cast<Extended>(r.rate), 0.5L);
  EXPECT_EQ(RoundedPaymentAt(100000.0L, r.rate, 12, 120), 833);
}

// --- The amortisation plan ----------------------------------------------------------------

using testing::Fields;

TEST(AmortisationPlan, OneYearOfMonthlyPayments) {
  const AmortisationPlan plan = MakeAmortisationPlan(Loan(100000, 5, 0, 1, 12));
  const std::vector<std::string> lines = DataLines(AnnuityReportRows(plan));
  EXPECT_NEAR(static_cast<Extended>(plan.payment), 8560.748L, 0.0005L);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "  1\t  1\t        416.67\t      8 144.08\t        416.67\t     91 855.92\t \t ");
  EXPECT_EQ(lines[11],
            "  1\t 12\t         35.52\t      8 525.23\t      2 728.98\t          0.00\t      2 728.98\t    100 000.00");
  EXPECT_EQ(plan.loanText, "    100 000.00");
  EXPECT_EQ(plan.rateText, "          5.00");
  EXPECT_EQ(plan.yearsText, "1");
}

TEST(AmortisationPlan, TwoYearsOfFourPaymentsAreNumberedWithinTheYear) {
  const AmortisationPlan plan = MakeAmortisationPlan(Loan(50000, 8, 0, 2, 4));
  const std::vector<std::string> lines = DataLines(AnnuityReportRows(plan));
  ASSERT_EQ(lines.size(), 8u);
  const char* years[] = {"  1", "  1", "  1", "  1", "  2", "  2", "  2", "  2"};
  const char* payments[] = {"  1", "  2", "  3", "  4", "  1", "  2", "  3", "  4"};
  for (std::size_t k = 0; k < 8; ++k) {
    const std::vector<std::string> f = Fields(lines[k]);
    ASSERT_EQ(f.size(), 8u) << lines[k];
    EXPECT_EQ(f[0], years[k]);
    EXPECT_EQ(f[1], payments[k]);
    const bool lastOfYear = k == 3 || k == 7;
    EXPECT_EQ(f[6] == " ", !lastOfYear) << k;
    EXPECT_EQ(f[7] == " ", !lastOfYear) << k;
  }
}

struct LongPlanCase {
  const char* name;
  std::int32_t years;
  std::int32_t perYear;
  Extended rate;
  const char* lastYear;  // the year number of the last line, 3 wide
};

// 300 payments (25 years monthly) printed nothing at all before; now every plan up to the
// bound prints whole.
const LongPlanCase kLongPlans[] = {
    {"TwentyOneYearsMonthly", 21, 12, 4, " 21"},
    {"TwentyFiveYearsMonthly", 25, 12, 4, " 25"},
    {"HundredYearsMonthly", 100, 12, 4, "100"},
    // A low rate: at 4 % over 1 200 years the interest would take the whole payment for
    // centuries and the amortisations would be lost below the öre.
    {"TwelveHundredYearsYearly", 1200, 1, 0.5L, "1200"},
};

Extended AmountOf(const std::string& field) {
  std::string digits;
  for (char ch : field) {
    if (ch != ' ') digits += ch;
  }
  return std::stold(digits);
}

class AmortisationPlanLengthTest : public ::testing::TestWithParam<LongPlanCase> {};

TEST_P(AmortisationPlanLengthTest, EveryPaymentInItsYearGroup) {
  const LongPlanCase& c = GetParam();
  const AnnuityFigures figures = Loan(1000000, c.rate, 0, c.years, c.perYear);
  ASSERT_EQ(CheckPlan(figures), PlanCheck::Ready);
  const AmortisationPlan plan = MakeAmortisationPlan(figures);
  const std::vector<std::string> lines = DataLines(AnnuityReportRows(plan));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.years * c.perYear));
  std::set<std::string> groups;
  Extended amortised = 0;
  int sums = 0;
  for (const std::string& line : lines) {
    const std::vector<std::string> f = Fields(line);
    ASSERT_EQ(f.size(), 8u) << line;
    groups.insert(f[0]);
    if (f[7] == " ") continue;
    amortised += AmountOf(f[7]);
    ++sums;
  }
  EXPECT_EQ(groups.size(), static_cast<std::size_t>(c.years));
  EXPECT_EQ(sums, c.years);
  EXPECT_EQ(Fields(lines.back())[0], c.lastYear);
  // The years' amortisations add up to the loan, up to the öre of each year's text, and
  // the debt after the last payment is 0.00.
  EXPECT_NEAR(amortised, 1000000, 0.005L * c.years);
  EXPECT_EQ(Fields(lines.back())[5], "          0.00");
}

INSTANTIATE_TEST_SUITE_P(Cases, AmortisationPlanLengthTest, ::testing::ValuesIn(kLongPlans),
                         [](const auto& info) { return std::string(info.param.name); });

struct CheckCase {
  const char* name;
  AnnuityFigures figures;
  PlanCheck expected;
};

const CheckCase kCheckCases[] = {
    {"Ready", Loan(100000, 5, 0, 1, 12), PlanCheck::Ready},
    {"NoLoan", Loan(0, 5, 0, 1, 12), PlanCheck::Missing},
    {"NoRate", Loan(100000, 0.0089L, 0, 1, 12), PlanCheck::Missing},
    {"NoYears", Loan(100000, 5, 0, 0, 12), PlanCheck::Missing},
    {"NegativePerYear", Loan(100000, 5, 0, 1, -1), PlanCheck::Missing},
    {"AtTheBound", Loan(100000, 5, 0, 100, 12), PlanCheck::Ready},
    {"OneBeyondTheBound", Loan(100000, 5, 0, 1201, 1), PlanCheck::TooLong},
    {"AbsurdTerm", Loan(100000, 5, 0, 32767, 32767), PlanCheck::TooLong},
};

class AmortisationPlanCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AmortisationPlanCheckTest, Checks) { EXPECT_EQ(CheckPlan(GetParam().figures), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, AmortisationPlanCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numora
