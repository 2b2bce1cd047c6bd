// The plan in öre: the rounded plan adds up row by row, year by year and in total, and
// amortises the loan to the öre; the exact plan is the printout's figures; Annuitet.csv
// and the window's printout lines say which plan they hold.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "core/amounts.h"
#include "core/csv.h"
#include "finance/annuity.h"
#include "finance/plan_fields.h"

namespace numora {
namespace {

AnnuityFigures Loan(Extended loan, Extended rate, std::int32_t years, std::int32_t perYear) {
  AnnuityFigures f;
  f.loan = loan;
  f.rate = rate;
  f.years = years;
  f.perYear = perYear;
  return f;
}

using testing::Fields;

// Each year's sums are the sums of its rows, and the totals the sums of the years.
void ExpectSumsOfTheRowsShown(const PlanTable& plan) {
  Ore interest = 0, amortisation = 0, payments = 0;
  for (const PlanYearSums& y : plan.yearSums) {
    Ore yi = 0, ya = 0, yp = 0;
    for (std::size_t i = y.firstRow; i < y.firstRow + y.rowCount; ++i) {
      yi += plan.rows[i].interest;
      ya += plan.rows[i].amortisation;
      yp += plan.rows[i].payment;
    }
    EXPECT_EQ(y.interest, yi) << "year " << y.year;
    EXPECT_EQ(y.amortisation, ya) << "year " << y.year;
    EXPECT_EQ(y.payments, yp) << "year " << y.year;
    interest += y.interest;
    amortisation += y.amortisation;
    payments += y.payments;
  }
  EXPECT_EQ(plan.interest, interest);
  EXPECT_EQ(plan.amortisation, amortisation);
  EXPECT_EQ(plan.payments, payments);
}

// "   91 855.92" -> 9185592, read digit by digit.
Ore PrintedOre(const std::string& field) {
  Ore ore = 0;
  for (char c : field)
    if (c >= '0' && c <= '9') ore = ore * 10 + (c - '0');
  return field.find('-') == std::string::npos ? ore : -ore;
}

struct PlanCase {
  const char* name;
  AnnuityFigures figures;
};

const PlanCase kPlans[] = {
    {"Example25YearsMonthly", Loan(1000000, 4.5L, 25, 12)},
    {"ShortOneYearMonthly", Loan(100000, 5, 1, 12)},
    {"OnePayment", Loan(25000, 3, 1, 1)},
    {"Quarterly", Loan(350000, 6.25L, 10, 4)},
    {"LongHundredYearsMonthly", Loan(1000000, 4, 100, 12)},
    {"TwelveHundredYearly", Loan(1000000, 0.5L, 1200, 1)},
    {"LargeLoanOddCents", Loan(98765432.1L, 7.35L, 30, 12)},
    {"LowRate", Loan(123456.78L, 0.01L, 5, 52)},
    // The rounded payment (0,38) is more than the debt needs: the plan clears it early and
    // the payments after are 0,00.
    {"TinyLoanManyPayments", Loan(100, 4.5L, 100, 12)},
};

class RoundedPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(RoundedPlanTest, EveryRowAndSumAddsUpAndTheLoanIsAmortised) {
  const AnnuityFigures& f = GetParam().figures;
  ASSERT_EQ(CheckPlan(f), PlanCheck::Ready);
  const PlanTable plan = MakePlanTable(f, PlanKind::Rounded);
  const std::int64_t n = static_cast<std::int64_t>(f.years) * f.perYear;
  ASSERT_EQ(static_cast<std::int64_t>(plan.rows.size()), n);
  EXPECT_EQ(plan.loan, OreOf(f.loan));
  EXPECT_EQ(plan.payment, OreOf(AnnuityPayment(f.loan, f.rate, f.perYear, n)));
  Ore debt = plan.loan;
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    const PlanRow& r = plan.rows[i];
    EXPECT_EQ(r.interest + r.amortisation, r.payment) << "row " << i;
    // The interest is the debt left times the period rate, to the nearest öre.
    const Extended exact = static_cast<Extended>(debt) * f.rate / 100.0L / f.perYear;
    EXPECT_LE(std::fabs(static_cast<Extended>(r.interest) - exact), 0.5L + 1e-6L) << "row " << i;
    EXPECT_EQ(r.debt, debt - r.amortisation) << "row " << i;
    EXPECT_GE(r.debt, 0) << "row " << i;
    // The regular payment until the debt is cleared; the clearing payment never more.
    if (r.debt > 0) {
      EXPECT_EQ(r.payment, plan.payment) << "row " << i;
    } else {
      EXPECT_LE(r.payment, std::max<Ore>(plan.payment, debt + r.interest)) << "row " << i;
    }
    EXPECT_EQ(r.year, static_cast<std::int64_t>(i) / f.perYear + 1);
    EXPECT_EQ(r.number, static_cast<std::int64_t>(i) % f.perYear + 1);
    debt = r.debt;
  }
  EXPECT_EQ(plan.rows.back().debt, 0);

  ASSERT_EQ(static_cast<std::int64_t>(plan.yearSums.size()), f.years);
  ExpectSumsOfTheRowsShown(plan);
  for (const PlanYearSums& y : plan.yearSums) {
    EXPECT_EQ(y.rowCount, static_cast<std::size_t>(f.perYear));
    EXPECT_EQ(y.interest + y.amortisation, y.payments) << "year " << y.year;
    EXPECT_EQ(y.debtAtEnd, plan.rows[y.firstRow + y.rowCount - 1].debt);
  }
  EXPECT_EQ(plan.amortisation, plan.loan);
  EXPECT_EQ(plan.interest + plan.amortisation, plan.payments);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundedPlanTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.name); });

class ExactPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ExactPlanTest, RowsAreThePrintoutsFiguresAndSumsTheRowsShown) {
  const AnnuityFigures& f = GetParam().figures;
  const AmortisationPlan printed = MakeAmortisationPlan(f);
  const std::vector<std::string> printedLines = DataLines(AnnuityReportRows(printed));
  const PlanTable plan = MakePlanTable(f, PlanKind::Exact);
  ASSERT_EQ(plan.rows.size(), printedLines.size());
  EXPECT_EQ(plan.payment, OreOf(printed.payment));
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    const std::vector<std::string> line = Fields(printedLines[i]);
    const PlanRow& r = plan.rows[i];
    EXPECT_EQ(std::to_string(r.year), line[0].substr(line[0].find_first_not_of(' ')));
    EXPECT_EQ(r.interest, PrintedOre(line[2])) << "row " << i;
    EXPECT_EQ(r.amortisation, PrintedOre(line[3])) << "row " << i;
    EXPECT_EQ(r.debt, PrintedOre(line[5])) << "row " << i;
    EXPECT_EQ(r.payment, plan.payment) << "row " << i;
  }
  ExpectSumsOfTheRowsShown(plan);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExactPlanTest, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.name); });

// The loan a bookkeeper compares with the bank's plan. The printout's first year sums the
// unrounded interest to 44 546.80; its twelve rows, each to the öre, add up to 44 546,79,
// and a plan whose sums are the sums of its rows says so.
TEST(RoundedPlan, TheExampleLoanAsTheBankSendsIt) {
  const AnnuityFigures loan = Loan(1000000, 4.5L, 25, 12);
  const PlanTable plan = MakePlanTable(loan, PlanKind::Rounded);
  EXPECT_EQ(plan.payment, 555832);
  EXPECT_EQ(Fields(DataLines(AnnuityReportRows(MakeAmortisationPlan(loan)))[11])[6], "     44 546.80");
  EXPECT_EQ(plan.yearSums[0].interest, 4454679);
  // Worked out in decimal arithmetic apart from the program: the whole plan's interest and
  // the last payment, which clears the debt.
  EXPECT_EQ(plan.interest, 66749857);
  EXPECT_EQ(plan.rows.back().payment, 556089);
  EXPECT_EQ(plan.yearSums[0].payments, 12 * 555832);
  EXPECT_EQ(plan.rows[0].interest, 375000);
  EXPECT_EQ(plan.rows[0].amortisation, 180832);
  EXPECT_EQ(plan.rows[0].debt, 99819168);
  EXPECT_EQ(plan.amortisation, 100000000);
  EXPECT_EQ(plan.rateText, "4,50");
  EXPECT_EQ(plan.years, 25);
  EXPECT_EQ(plan.perYear, 12);
}

// The printout's own plan does not add up to the öre in many rows: that is why the
// rounded plan exists, and the exact one keeps the printout's figures all the same.
TEST(ExactPlan, TheExampleLoanKeepsThePrintoutsRows) {
  const PlanTable plan = MakePlanTable(Loan(1000000, 4.5L, 25, 12), PlanKind::Exact);
  EXPECT_EQ(plan.payment, 555832);
  int notAddingUp = 0;
  for (const PlanRow& r : plan.rows) notAddingUp += r.interest + r.amortisation != r.payment;
  EXPECT_GT(notAddingUp, 0);
  EXPECT_EQ(plan.yearSums[0].payments, 12 * 555832);
}

TEST(PlanCheck, ZeroRateIsRefused) {
  EXPECT_EQ(CheckPlan(Loan(1000000, 0, 25, 12)), PlanCheck::Missing);
  EXPECT_EQ(CheckPlan(Loan(1000000, 4.5L, 100, 12)), PlanCheck::Ready);
  EXPECT_EQ(CheckPlan(Loan(1000000, 4.5L, 1201, 1)), PlanCheck::TooLong);
}

TEST(OreOf, RoundsHalfAwayFromZeroAsThePrintoutDoes) {
  const struct {
    Extended kronor;
    Ore ore;
  } cases[] = {{0.005L, 1},
               {-0.005L, -1},
               {0.0049L, 0},
               {1234.565L, 123457},
               {5558.3248L, 555832},
               {-2.5L, -250},
               {99999999.995L, 10000000000},
               {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(OreOf(c.kronor), c.ore) << static_cast<double>(c.kronor);
}

TEST(OreText, SpreadsheetAndWindowForms) {
  const struct {
    Ore ore;
    const char* plain;
    const char* grouped;
  } cases[] = {{0, "0,00", "0,00"},
               {5, "0,05", "0,05"},
               {-5, "-0,05", "-0,05"},
               {555832, "5558,32", "5 558,32"},
               {100000000, "1000000,00", "1 000 000,00"},
               {-123456789012, "-1234567890,12", "-1 234 567 890,12"}};
  for (const auto& c : cases) {
    EXPECT_EQ(OreText(c.ore, false), c.plain);
    EXPECT_EQ(OreText(c.ore, true), c.grouped);
    EXPECT_FALSE(StartsAsFormula(OreText(c.ore, false))) << c.plain;
  }
}

TEST(PlanSpreadsheet, TitleHeaderRowsAndTotals) {
  for (PlanKind kind : {PlanKind::Rounded, PlanKind::Exact}) {
    const PlanTable plan = MakePlanTable(Loan(50000, 8, 2, 4), kind);
    const std::vector<CsvRow> rows = SheetRows(PlanReportRows(plan));
    ASSERT_EQ(rows.size(), 8u + 3u);
    EXPECT_EQ(rows[0], CsvRow{PlanTitle(kind)});
    EXPECT_EQ(rows[1][0], "År");
    EXPECT_EQ(rows[2],
              (CsvRow{"1", "1", OreText(plan.rows[0].interest, false), OreText(plan.rows[0].amortisation, false),
                      OreText(plan.payment, false), OreText(plan.rows[0].debt, false), "", ""}));
    EXPECT_EQ(rows[5][6], OreText(plan.yearSums[0].interest, false));
    EXPECT_EQ(rows[9][7], OreText(plan.yearSums[1].amortisation, false));
    EXPECT_EQ(rows[10], (CsvRow{"Summa", "", OreText(plan.interest, false), OreText(plan.amortisation, false),
                                OreText(plan.payments, false), "", "", ""}));
    // The title is plain words: the file's first line carries no apostrophe and no quotes.
    const std::string text = CsvText(rows);
    EXPECT_EQ(text.substr(kUtf8Bom.size(), text.find("\r\n") - kUtf8Bom.size()), PlanTitle(kind));
  }
  EXPECT_EQ(PlanTitle(PlanKind::Rounded), "Amorteringsplan avrundad som bankens plan");
  EXPECT_EQ(PlanTitle(PlanKind::Exact), "Amorteringsplan exakt som utskriften");
}

TEST(PlanTableLines, OneLinePerPaymentWithTheYearsSumsOnItsLast) {
  const PlanTable plan = MakePlanTable(Loan(100000, 5, 1, 12), PlanKind::Rounded);
  const std::vector<std::string> lines = DataLines(PlanReportRows(plan));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "  1\t  1\t416,67\t8 144,08\t8 560,75\t91 855,92\t \t \t ");
  const std::vector<std::string> last = Fields(lines[11]);
  ASSERT_EQ(last.size(), 9u);
  EXPECT_EQ(last[5], "0,00");
  EXPECT_EQ(last[6], OreText(plan.yearSums[0].interest, true));
  EXPECT_EQ(last[7], "100 000,00");
  EXPECT_EQ(last[8], OreText(plan.yearSums[0].payments, true));
}

}  // namespace
}  // namespace numora
