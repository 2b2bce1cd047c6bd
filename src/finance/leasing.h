#pragma once
// The leasing contract of the leasing page. Every amount the user types is in one VAT
// basis (including or excluding VAT) and is split into both; the fee is that of an annuity
// due (paid at the start of each period) with the residual value paid at the end of the
// last period, rounded to whole kronor. In rate-search mode the user gives the fee and
// SearchLeasingRate walks the yearly rate towards it on a 1 / 0.1 / 0.01 grid.
//
// Precision matters here: the figures are Real6 and narrow on every store, and so do the
// intermediates that the calculation keeps in variables (j, w, v, the unrounded fee, the
// search's trial rate). Power takes Real6 arguments, so (1 + i) is narrowed when passed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/report_rows.h"
#include "core/real6.h"

namespace numora {

enum class LeasingMode {
  Fee,        // compute the fee per period
  RateSearch  // search the contract's rate from a fee
};

enum class VatBasis { IncludingVat, ExcludingVat };

// The two VAT figures the page derives from VAT rate 1 when it starts.
struct LeasingVat {
  Real6 Factor;  // r / 100
  Real6 Share;   // r / (r + 100)
};

// The figures of a VAT rate r in percent. A rate of -100 has no share (r + 100 is zero),
// nor has one whose share cannot be stored. Flags raised before the call neither fail it
// nor are cleared by it.
LeasingVat LeasingVatOfRate(Real6 rate);

struct LeasingFigures {
  Real6 Price, PriceExcl, PriceIncl;              // Price in the entered basis
  Real6 FirstRent, FirstRentExcl, FirstRentIncl;  // the raised first rent
  Real6 ResidualPercent;
  Real6 Residual, ResidualExcl, ResidualIncl;
  Real6 RateEntry;  // yearly rate in percent (fee mode) or the fee per period (rate search)
  Real6 Finance, FinanceExcl, FinanceIncl;
  Real6 FeeExcl, FeeIncl;  // fee mode: the fee; rate search: FeeExcl is the target
  Real6 EffectiveRate;     // percent per year
  std::int32_t N = 0;      // periods in the contract
  std::int32_t P = 0;      // periods in a year
};

// ComputeLeasing up to the shown split: every excl/incl pair from the typed figures.
// Without a price nothing is split and the eight pairs' figures are 0.
void SplitLeasingAmounts(LeasingFigures& figures, LeasingMode mode, VatBasis basis, const LeasingVat& vat);

// True when an input the fee or the search needs is missing (the fields then show 0).
bool LeasingInputMissing(const LeasingFigures& figures);

struct LeasingFee {
  Real6 FeeExcl;
  Real6 FeeIncl;
  Real6 EffectiveRate;
};

// The fee per period excluding VAT at a yearly rate in percent, rounded to whole kronor.
// Throws ArithmeticError for a rate at or below 0 (1 - w is then 0 or negative).
Real6 RoundedLeasingFee(Real6 yearlyRate, std::int32_t n, std::int32_t p, Real6 financeExcl, Real6 residualExcl);

// Fee mode; stores nothing, so a failing Power leaves the figures as they were.
LeasingFee ComputeLeasingFee(const LeasingFigures& figures, const LeasingVat& vat);

enum class RateSearchOutcome {
  Found,
  FeesTooSmall,   // the fees over the contract do not cover finance less residual
  RateAboutZero,  // two trial rates in a row within 0.009 of 0 %
  NoRate          // the pass bound was reached: no rate gives the fee
};

struct RateSearchResult {
  RateSearchOutcome Outcome = RateSearchOutcome::Found;
  Real6 Rate;  // only for Found
  long Passes = 0;
};

// The bound. A pass tries one rate: three Powers (exp and ln at working precision, about
// 0.45 µs each) and a dozen narrowings; measured on the 2-core build machine under load,
// 1.5 µs of CPU a pass (200 000 passes in 0.29 s; see bench/leasing_bench.cpp). A target
// at or above the financed amount is never passed from below, and the walk up by 1.0 then
// never ends; 150 000 passes stop it after about 0.22 s there, less on an idle desktop.
// The walk only climbs by 1.0 a pass, so the passes grow with the distance from the
// estimate to the answer: every rate up to about 150 000 % a year still answers exactly as
// the unbounded search would (the examples take some 20 passes, rates below 100 % a few
// hundred, rarely up to a thousand).
inline constexpr long kLeasingSearchMaxPasses = 150'000;

// Rate-search mode. figures.FeeExcl is the target; throws ArithmeticError for a financed
// amount of 0 or a trial rate at or below 0 %.
RateSearchResult SearchLeasingRate(const LeasingFigures& figures, long maxPasses = kLeasingSearchMaxPasses);

// The message box text of an outcome other than Found (UTF-8).
std::string_view RateSearchMessage(RateSearchOutcome outcome);

// What the printout (leasing.rpd: ten lines of three fields) and the spreadsheet
// (Leasing.csv) say. The sheet has a header row, each label with its figure excluding and
// including VAT, as the printout sets them side by side; then the rates the window shows:
// the yearly rate typed (when the fee was computed from it) and the effective rate,
// computed or found by the rate search.
ReportRows LeasingReportRows(const LeasingFigures& figures, std::optional<Real6> yearlyRate, Real6 effectiveRate);

}  // namespace numora
