// The leasing formulas: the VAT split, the fee of an annuity due with a residual value,
// the effective rate, the rate search with its messages and bound, and leasing.rpd.
#include "finance/leasing.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "core/amounts.h"

namespace numora {
namespace {

// The share is 25 / 125, the part of a price including VAT that is VAT.
const LeasingVat kVat25{0.25L, 0.2L};  // VAT rate 1 at 25 %

// The figures as stored: each narrowed once from the extended quotient.
TEST(LeasingVatOfRate, FactorAndShareOfTheRate) {
  struct Case {
    Extended rate;
    Extended factor;
    Extended share;
  };
  // Factor is rate / 100 and share is rate / (rate + 100): 12 gives 0.12 and 12/112, and -50 gives
  // -0.5 and -50/50 = -1. Comparing bytes needs exactly the same narrowing to Real6.
  for (const Case c : {Case{25.0L, 0.25L, 0.2L}, Case{12.0L, 0.12L, 12.0L / 112.0L}, Case{6.0L, 0.06L, 6.0L / 106.0L},
                       Case{0.0L, 0.0L, 0.0L}, Case{-100.0L, -1.0L, 0.0L},  // no share: r + 100 is zero
                       Case{-50.0L, -0.5L, -1.0L}}) {
    // Tags each failure with its rate, since the loop runs every case inside one test.
    SCOPED_TRACE(static_cast<double>(c.rate));
    const LeasingVat vat = LeasingVatOfRate(Real6(c.rate));
    EXPECT_EQ(vat.Factor.bytes(), Real6(c.factor).bytes());
    EXPECT_EQ(vat.Share.bytes(), Real6(c.share).bytes());
  }
}

// A flag left raised by earlier work does not read as an error of this computation, and is
// still raised after it.
TEST(LeasingVatOfRate, AFlagRaisedBeforeIsNeitherAnErrorNorCleared) {
  const Real6 rate(25.0L);
  // Clears first, so the only raised flag is the one set on purpose.
  ClearArithmeticFlags();
  std::feraiseexcept(FE_DIVBYZERO);
  const LeasingVat vat = LeasingVatOfRate(rate);
  EXPECT_NE(std::fetestexcept(FE_DIVBYZERO), 0);
  // Clears again so no flag is left behind for later tests.
  ClearArithmeticFlags();
  EXPECT_EQ(vat.Factor.bytes(), Real6(0.25L).bytes());
  EXPECT_EQ(vat.Share.bytes(), Real6(0.2L).bytes());
}

// The inputs of a contract as typed. In Fee mode rateEntry is the yearly rate in percent; in
// RateSearch mode it is the fee per period. The report shows n as the number of leasing periods
// and p as the periods per calendar year.
struct Contract {
  VatBasis basis;
  Extended price, firstRent, residualPercent, rateEntry;
  std::int32_t n, p;
};

// Copies a contract into LeasingFigures and splits the amounts at 25 % VAT, filling the excluding
// and including figures that the fee and the search then read.
LeasingFigures Split(const Contract& c, LeasingMode mode) {
  LeasingFigures f;
  f.Price = c.price;
  f.FirstRent = c.firstRent;
  f.ResidualPercent = c.residualPercent;
  f.RateEntry = c.rateEntry;
  f.N = c.n;
  f.P = c.p;
  SplitLeasingAmounts(f, mode, c.basis, kVat25);
  return f;
}

// Two-decimal text without thousands grouping, as the expected strings show.
std::string Text(Real6 x) { return FormatAmount(x, 1, 2); }

// Every expected figure of one worked example, after the split and after the fee.
struct FeeCase {
  const char* name;
  Contract contract;
  const char* priceExcl;
  const char* priceIncl;
  const char* firstRentExcl;
  const char* financeExcl;
  const char* financeIncl;
  const char* residualExcl;
  const char* residualIncl;
  const char* feeExcl;
  const char* feeIncl;
  const char* effectiveRate;  // as LeasingEffektivRanta shows it
};

// In the second example the price of 125000 and the first rent of 12500 include VAT. The split
// gives 100000 and 10000 excluding VAT, so 90000 is financed. The residual is 10 % of the price,
// 10000, not 10 % of the financed sum. The fee including VAT is the rounded fee times 1.25: 1919 ×
// 1.25 = 2398.75.
const FeeCase kFeeCases[] = {
    {"ExclVat100000At5",
     {VatBasis::ExcludingVat, 100000, 0, 10, 5, 36, 12},
     "100000.00",
     "125000.00",
     "0.00",
     "100000.00",
     "125000.00",
     "10000.00",
     "12500.00",
     "2728.00",
     "3410.00",
     "5.12"},
    {"InclVat125000At6",
     {VatBasis::IncludingVat, 125000, 12500, 10, 6, 48, 12},
     "100000.00",
     "125000.00",
     "10000.00",
     "90000.00",
     "112500.00",
     "10000.00",
     "12500.00",
     "1919.00",
     "2398.75",
     "6.17"},
    {"ExclVat3000At5",
     {VatBasis::ExcludingVat, 3000, 0, 10, 5, 36, 12},
     "3000.00",
     "3750.00",
     "0.00",
     "3000.00",
     "3750.00",
     "300.00",
     "375.00",
     "82.00",
     "102.50",
     "5.12"},
    {"InclVat5000At6",
     {VatBasis::IncludingVat, 5000, 500, 10, 6, 48, 12},
     "4000.00",
     "5000.00",
     "400.00",
     "3600.00",
     "4500.00",
     "400.00",
     "500.00",
     "77.00",
     "96.25",
     "6.17"},
};

class LeasingFeeTest : public ::testing::TestWithParam<FeeCase> {};

TEST_P(LeasingFeeTest, SplitsAndComputesTheFee) {
  ArithmeticScope scope;
  const FeeCase& c = GetParam();
  const LeasingFigures f = Split(c.contract, LeasingMode::Fee);
  EXPECT_EQ(Text(f.PriceExcl), c.priceExcl);
  EXPECT_EQ(Text(f.PriceIncl), c.priceIncl);
  EXPECT_EQ(Text(f.FirstRentExcl), c.firstRentExcl);
  EXPECT_EQ(Text(f.FinanceExcl), c.financeExcl);
  EXPECT_EQ(Text(f.FinanceIncl), c.financeIncl);
  EXPECT_EQ(Text(f.ResidualExcl), c.residualExcl);
  EXPECT_EQ(Text(f.ResidualIncl), c.residualIncl);
  // The split must leave nothing missing before the fee is computed.
  EXPECT_FALSE(LeasingInputMissing(f));
  const LeasingFee fee = ComputeLeasingFee(f, kVat25);
  EXPECT_EQ(Text(fee.FeeExcl), c.feeExcl);
  EXPECT_EQ(Text(fee.FeeIncl), c.feeIncl);
  EXPECT_EQ(Text(fee.EffectiveRate), c.effectiveRate);
}

INSTANTIATE_TEST_SUITE_P(Examples, LeasingFeeTest, ::testing::ValuesIn(kFeeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shown 5.12 and 6.17 come from about 5.116 and 6.168, so the display rounds to the nearest
// cent rather than cutting.
TEST(LeasingFee, EffectiveRatesBeforeRounding) {
  ArithmeticScope scope;
  const LeasingFigures at5 = Split(kFeeCases[0].contract, LeasingMode::Fee);
  const LeasingFigures at6 = Split(kFeeCases[1].contract, LeasingMode::Fee);
  EXPECT_NEAR(Extended(ComputeLeasingFee(at5, kVat25).EffectiveRate), 5.116L, 0.0005L);
  EXPECT_NEAR(Extended(ComputeLeasingFee(at6, kVat25).EffectiveRate), 6.168L, 0.0005L);
}

// Each fee is raised by a half and cut to whole kronor: 2727.68 gives 2728, 81.83 gives 82, and
// 12.45 stays 12.
TEST(LeasingFee, RoundsToWholeKronorByAddingAHalf) {
  ArithmeticScope scope;
  EXPECT_EQ(Text(RoundedLeasingFee(5, 36, 12, 100000, 10000)), "2728.00");  // 2727.68
  EXPECT_EQ(Text(RoundedLeasingFee(5, 36, 12, 3000, 300)), "82.00");        // 81.83
  EXPECT_EQ(Text(RoundedLeasingFee(5, 36, 12, 3000, 3000)), "12.00");       // 12.45
}

// At 0 % and below the fee formula throws an ArithmeticError instead of returning a fee.
TEST(LeasingFee, ARateOfZeroOrBelowIsAnArithmeticError) {
  ArithmeticScope scope;
  EXPECT_THROW(RoundedLeasingFee(0, 36, 12, 3000, 300), ArithmeticError);
  ArithmeticScope again;
  EXPECT_THROW(RoundedLeasingFee(-1, 36, 12, 3000, 300), ArithmeticError);
}

// With a price of 0 the split leaves every figure at zero, even the first rent of 500, and the
// input counts as missing.
TEST(LeasingSplit, WithoutAPriceNothingIsSplit) {
  ArithmeticScope scope;
  const LeasingFigures f = Split({VatBasis::IncludingVat, 0, 500, 10, 6, 48, 12}, LeasingMode::Fee);
  EXPECT_EQ(Text(f.FirstRentExcl), "0.00");
  EXPECT_EQ(Text(f.FinanceIncl), "0.00");
  EXPECT_EQ(Text(f.Residual), "0.00");
  EXPECT_TRUE(LeasingInputMissing(f));
}

// A price alone is split to excluding VAT and financed in full; with no residual percent the
// residual stays 0 and the input is missing.
TEST(LeasingSplit, OnlyAPriceFillsPriceAndFinanceAndMissesTheResidual) {
  ArithmeticScope scope;
  const LeasingFigures f = Split({VatBasis::IncludingVat, 125000, 0, 0, 0, 0, 0}, LeasingMode::Fee);
  EXPECT_EQ(Text(f.PriceExcl), "100000.00");
  EXPECT_EQ(Text(f.FinanceExcl), "100000.00");
  EXPECT_EQ(Text(f.FinanceIncl), "125000.00");
  EXPECT_EQ(Text(f.ResidualIncl), "0.00");
  EXPECT_TRUE(LeasingInputMissing(f));
}

// Starting from a complete contract, each step zeroes one input. A price of half a cent counts as
// none, and so does a residual, rate, period count or periods per year of 0.
TEST(LeasingSplit, EachGuardAloneStopsTheCalculation) {
  ArithmeticScope scope;
  const Contract full{VatBasis::ExcludingVat, 3000, 0, 10, 5, 36, 12};
  EXPECT_FALSE(LeasingInputMissing(Split(full, LeasingMode::Fee)));
  Contract c = full;
  c.price = 0.005L;
  EXPECT_TRUE(LeasingInputMissing(Split(c, LeasingMode::Fee)));
  c = full;
  c.residualPercent = 0;
  EXPECT_TRUE(LeasingInputMissing(Split(c, LeasingMode::Fee)));
  c = full;
  c.rateEntry = 0;
  EXPECT_TRUE(LeasingInputMissing(Split(c, LeasingMode::Fee)));
  c = full;
  c.n = 0;
  EXPECT_TRUE(LeasingInputMissing(Split(c, LeasingMode::Fee)));
  c = full;
  c.p = 0;
  EXPECT_TRUE(LeasingInputMissing(Split(c, LeasingMode::Fee)));
}

// Under IncludingVat in RateSearch mode, the rateEntry of 96.25 is split to 96.25 / 1.25 = 77; in
// Fee mode FeeExcl stays 0.
TEST(LeasingSplit, TheFeeTargetIsTakenOnlyInRateSearchMode) {
  ArithmeticScope scope;
  const Contract c{VatBasis::IncludingVat, 5000, 500, 10, 96.25L, 48, 12};
  EXPECT_EQ(Text(Split(c, LeasingMode::Fee).FeeExcl), "0.00");
  EXPECT_EQ(Text(Split(c, LeasingMode::RateSearch).FeeExcl), "77.00");
}

// ---- the rate search ----

struct SearchCase {
  const char* name;
  Contract contract;  // rateEntry is the fee per period
  RateSearchOutcome outcome;
  const char* shown;  // LeasingEffektivRanta for Found
};

// For TooSmallAFee, 74 × 36 = 2664 does not cover the 3000 - 300 = 2700 to be repaid. A fee above
// the financed sum, or equal to it, finds no rate and ends on the pass bound.
const SearchCase kSearchCases[] = {
    // The fee was rounded to whole kronor, so the search does not come back to 5 %.
    {"Fee82Gives549", {VatBasis::ExcludingVat, 3000, 0, 10, 82, 36, 12}, RateSearchOutcome::Found, "5.49"},
    {"Fee9625InclGives643", {VatBasis::IncludingVat, 5000, 500, 10, 96.25L, 48, 12}, RateSearchOutcome::Found, "6.43"},
    {"Fee2728Gives5", {VatBasis::ExcludingVat, 100000, 0, 10, 2728, 36, 12}, RateSearchOutcome::Found, "5.02"},
    {"TooSmallAFee", {VatBasis::ExcludingVat, 3000, 0, 10, 74, 36, 12}, RateSearchOutcome::FeesTooSmall, ""},
    {"FeeAboveFinanced", {VatBasis::ExcludingVat, 3000, 0, 10, 3001, 36, 12}, RateSearchOutcome::NoRate, ""},
    {"FeeEqualToFinanced", {VatBasis::ExcludingVat, 60, 0, 10, 60, 36, 12}, RateSearchOutcome::NoRate, ""},
};

class LeasingSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(LeasingSearchTest, EndsAsExpected) {
  ArithmeticScope scope;
  const SearchCase& c = GetParam();
  const RateSearchResult r = SearchLeasingRate(Split(c.contract, LeasingMode::RateSearch));
  EXPECT_EQ(r.Outcome, c.outcome);
  if (c.outcome == RateSearchOutcome::Found) {
    EXPECT_EQ(Text(r.Rate), c.shown);
  }
  // NoRate comes from running out of passes, so its pass count equals the default bound.
  if (c.outcome == RateSearchOutcome::NoRate) {
    EXPECT_EQ(r.Passes, kLeasingSearchMaxPasses);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, LeasingSearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shown 6.43 comes from about 6.429 before rounding.
TEST(LeasingSearch, ResultsBeforeTheyAreShown) {
  ArithmeticScope scope;
  const RateSearchResult incl = SearchLeasingRate(Split(kSearchCases[1].contract, LeasingMode::RateSearch));
  EXPECT_NEAR(Extended(incl.Rate), 6.429L, 0.0005L);
}

TEST(LeasingSearch, TheAnswerIsWhereTheRoundedFeeCrossesTheTarget) {
  ArithmeticScope scope;
  // Approached from below (the estimate 5.6 lies above, so stage 1 first walks down):
  // whatever the direction, the answer's fee and that of the grid step before it
  // straddle the target.
  for (const SearchCase& c : kSearchCases) {
    if (c.outcome != RateSearchOutcome::Found) continue;
    const LeasingFigures f = Split(c.contract, LeasingMode::RateSearch);
    const Real6 rate = SearchLeasingRate(f).Rate;
    const Extended at = RoundedLeasingFee(rate, f.N, f.P, f.FinanceExcl, f.ResidualExcl);
    const Extended below = RoundedLeasingFee(Extended(rate) - 0.01L, f.N, f.P, f.FinanceExcl, f.ResidualExcl);
    const Extended above = RoundedLeasingFee(Extended(rate) + 0.01L, f.N, f.P, f.FinanceExcl, f.ResidualExcl);
    const Extended target = f.FeeExcl;
    // 0.01 is the grid step, so the target fee must lie between the rounded fees of the answer and
    // one of its neighbouring steps.
    EXPECT_TRUE((below <= target && at > target) || (at <= target && above > target)) << c.name;
  }
}

TEST(LeasingSearch, AFinancedAmountOfZeroIsADivisionByZero) {
  ArithmeticScope scope;
  // A first rent equal to the price leaves 0 financed, and the search reports this as
  // DivisionByZero.
  const LeasingFigures f = Split({VatBasis::ExcludingVat, 3000, 3000, 10, 50, 36, 12}, LeasingMode::RateSearch);
  try {
    SearchLeasingRate(f);
    FAIL() << "no error";
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticKind::DivisionByZero);
  }
}

TEST(LeasingSearch, ATargetBelowEveryRoundedFeeWalksIntoZeroPercent) {
  ArithmeticScope scope;
  // 74.80 x 36 covers 2984 - 298.40 = 2685.60 (74.60 a period), but at any rate above 0 %
  // the fee rounds to at least 75: the walk steps down to 0 %, where the formula fails.
  const LeasingFigures f = Split({VatBasis::ExcludingVat, 2984, 0, 10, 74.80L, 36, 12}, LeasingMode::RateSearch);
  EXPECT_THROW(SearchLeasingRate(f), ArithmeticError);
}

TEST(LeasingSearch, ABoundEndsAWalkThatWouldNeverEnd) {
  ArithmeticScope scope;
  const LeasingFigures f = Split({VatBasis::ExcludingVat, 3000, 0, 10, 3001, 36, 12}, LeasingMode::RateSearch);
  // With a bound of 500 the search stops at exactly 500 passes and reports NoRate instead of
  // walking on.
  const RateSearchResult r = SearchLeasingRate(f, 500);
  EXPECT_EQ(r.Outcome, RateSearchOutcome::NoRate);
  EXPECT_EQ(r.Passes, 500);
}

TEST(LeasingSearch, ASearchEndingExactlyAtTheBoundStillAnswers) {
  ArithmeticScope scope;
  const LeasingFigures f = Split(kSearchCases[0].contract, LeasingMode::RateSearch);
  const RateSearchResult unbounded = SearchLeasingRate(f);
  ASSERT_EQ(unbounded.Outcome, RateSearchOutcome::Found);
  // The bound is inclusive: a search needing k passes finds the same rate with a bound of k, and
  // gives up with k - 1.
  const RateSearchResult tight = SearchLeasingRate(f, unbounded.Passes);
  EXPECT_EQ(tight.Outcome, RateSearchOutcome::Found);
  EXPECT_EQ(tight.Rate.bytes(), unbounded.Rate.bytes());
  EXPECT_EQ(SearchLeasingRate(f, unbounded.Passes - 1).Outcome, RateSearchOutcome::NoRate);
}

TEST(LeasingSearch, Messages) {
  // The two input messages differ by one character, so each is compared in full; the NoRate text
  // is only checked to be non-empty.
  EXPECT_EQ(RateSearchMessage(RateSearchOutcome::FeesTooSmall), "Felaktiga IN.data!");
  EXPECT_EQ(RateSearchMessage(RateSearchOutcome::RateAboutZero), "Felaktiga IN-data!");
  EXPECT_FALSE(RateSearchMessage(RateSearchOutcome::NoRate).empty());
}

// ---- leasing.rpd ----

TEST(LeasingReport, TheTenLinesOfTheFirstExample) {
  ArithmeticScope scope;
  // With no yearly rate passed, the report has ten lines: excluding and including figures side by
  // side, blank separators, and the period counts from N and P.
  LeasingFigures f = Split(kFeeCases[0].contract, LeasingMode::Fee);
  const LeasingFee fee = ComputeLeasingFee(f, kVat25);
  // The fee is copied into the figures first, because the report reads FeeExcl and FeeIncl from
  // them.
  f.FeeExcl = fee.FeeExcl;
  f.FeeIncl = fee.FeeIncl;
  const std::vector<std::string> expected = {
      "Leasingobjektets pris kr \t    100 000.00\t    125 000.00 kr",
      " \t \t ",
      "Förhöjd första hyra kr \t          0.00\t          0.00 kr",
      "Att finansiera kr \t    100 000.00\t    125 000.00 kr",
      "Restvärde 10.00 i kr\t     10 000.00\t     12 500.00 kr",
      " \t \t ",
      "Leasingkostnad per period kr \t      2 728.00\t      3 410.00 kr",
      " \t \t ",
      "Avtal baseras på 36 leasingperioder\t \t ",
      "med 12 perioder per kalenderår\t \t ",
  };
  EXPECT_EQ(DataLines(LeasingReportRows(f, std::nullopt, Real6(0.0L))), expected);
}

TEST(LeasingReport, AOneDigitResidualIsPaddedToFive) {
  LeasingFigures f;
  f.ResidualPercent = 5;
  const std::string line = DataLines(LeasingReportRows(f, std::nullopt, Real6(0.0L)))[4];
  // The residual percent is printed five characters wide, so 5 becomes " 5.00" and lines up with
  // "10.00".
  EXPECT_EQ(line.substr(0, line.find('\t')), "Restvärde  5.00 i kr");
}

}  // namespace
}  // namespace numora

namespace numora {
namespace {

// The spreadsheet carries the rates the window shows: the yearly rate typed and the
// effective rate after a fee; the rate found alone after a rate search.
TEST(LeasingSpreadsheet, EndsWithTheRatesTheWindowShows) {
  LeasingFigures f;
  f.N = 36;
  f.P = 12;
  // Passing a yearly rate adds its row before the effective rate, giving 11 rows. Sheet cells use
  // a decimal comma and no grouping.
  const auto afterFee = SheetRows(LeasingReportRows(f, Real6(5.0L), Real6(5.12L)));
  ASSERT_EQ(afterFee.size(), 11u);
  EXPECT_EQ(afterFee[9], (CsvRow{"Räntesats i procent", "5,00", ""}));
  EXPECT_EQ(afterFee[10], (CsvRow{"Effektiv ränta i procent", "5,12", ""}));
  // Without a yearly rate the sheet ends after the periods row, with the effective rate as its
  // tenth row, and 4.567 is shown as 4,57.
  const auto afterSearch = SheetRows(LeasingReportRows(f, std::nullopt, Real6(4.567L)));
  ASSERT_EQ(afterSearch.size(), 10u);
  EXPECT_EQ(afterSearch[8], (CsvRow{"Perioder per kalenderår", "12", ""}));
  EXPECT_EQ(afterSearch[9], (CsvRow{"Effektiv ränta i procent", "4,57", ""}));
}

}  // namespace
}  // namespace numora
