/*
 * Computes the figures of a leasing contract. The price, first rent, residual value and financed
 * amount are each split into amounts excluding and including VAT. Then either the fee per period
 * is found from a yearly rate, or, in the rate search, the yearly rate is found from a typed fee.
 * LeasingVatOfRate turns the VAT percentage into the factor and share that the splits use,
 * SplitLeasingAmounts fills the split fields, and LeasingInputMissing tests the split price.
 * RoundedLeasingFee is the fee formula shared by ComputeLeasingFee and SearchLeasingRate, so the
 * search compares fees rounded exactly as the fee mode computes them.
 */
#include "finance/leasing.h"

#include <cmath>

#include "core/amounts.h"

namespace numora {

namespace {

struct SplitAmount {
  Real6 Excl;
  Real6 Incl;
};

// Including VAT, the VAT part is x × Share: at 25 %, Share = 25/125 = 0.2, so 1 250 splits into 1
// 000 and 1 250. Excluding VAT, x × Factor is added: 0.25 turns 1 000 into 1 250.
SplitAmount SplitByBasis(Real6 x, VatBasis basis, const LeasingVat& vat) {
  if (basis == VatBasis::IncludingVat) return {x - x * vat.Share, x};
  return {x, x + x * vat.Factor};
}

}  // namespace

LeasingVat LeasingVatOfRate(Real6 rate) {
  const KeptArithmeticFlags kept;
  const Extended r = rate;
  LeasingVat vat;
  try {
    vat.Factor = r / 100;
    // A VAT rate of −100 skips the division and leaves Share as LeasingVat initialises it.
    if (r + 100 != 0) vat.Share = r / (r + 100);
  } catch (const ArithmeticError&) {
    // After an arithmetic error, Share is reset, but a Factor already computed is kept.
    vat.Share = Real6();
  }
  return vat;
}

void SplitLeasingAmounts(LeasingFigures& f, LeasingMode mode, VatBasis basis, const LeasingVat& vat) {
  // The split results are cleared first, so an amount not given below (residual or first rent)
  // reads as zero afterwards.
  f.PriceExcl = f.PriceIncl = f.ResidualExcl = f.ResidualIncl = Real6();
  f.FirstRentExcl = f.FirstRentIncl = f.FinanceExcl = f.FinanceIncl = Real6();
  const bool priceGiven = !IsZeroAmount(f.Price);
  const bool residualGiven = !IsZeroAmount(f.ResidualPercent);
  const bool firstRentGiven = !IsZeroAmount(f.FirstRent);
  // RateEntry holds the typed fee only in rate-search mode; elsewhere ComputeLeasingFee reads it
  // as the yearly rate.
  const bool feeGiven = mode == LeasingMode::RateSearch && !IsZeroAmount(f.RateEntry);

  f.Residual = Real6();
  // The residual is a percentage of the typed price before any VAT split: 10 % of 200 000 gives 20
  // 000.
  if (priceGiven && residualGiven) f.Residual = f.ResidualPercent * f.Price / 100;
  // Without a price nothing more is split; Finance and FeeExcl keep the values they held before.
  if (!priceGiven) return;

  const SplitAmount price = SplitByBasis(f.Price, basis, vat);
  f.PriceExcl = price.Excl;
  f.PriceIncl = price.Incl;
  // Only the part of a typed fee excluding VAT is stored, because the search works on amounts
  // excluding VAT.
  if (feeGiven) f.FeeExcl = SplitByBasis(f.RateEntry, basis, vat).Excl;
  if (residualGiven) {
    const SplitAmount residual = SplitByBasis(f.Residual, basis, vat);
    f.ResidualExcl = residual.Excl;
    f.ResidualIncl = residual.Incl;
  }
  if (firstRentGiven) {
    const SplitAmount firstRent = SplitByBasis(f.FirstRent, basis, vat);
    f.FirstRentExcl = firstRent.Excl;
    f.FirstRentIncl = firstRent.Incl;
    // The financed amount is the price less the raised first rent, for example 200 000 − 20 000 =
    // 180 000; it is then split like the other amounts.
    f.Finance = f.Price - f.FirstRent;
  } else {
    f.Finance = f.Price;
  }
  const SplitAmount finance = SplitByBasis(f.Finance, basis, vat);
  f.FinanceExcl = finance.Excl;
  f.FinanceIncl = finance.Incl;
}

bool LeasingInputMissing(const LeasingFigures& f) {
  // The test reads PriceExcl, so SplitLeasingAmounts must have run first. RateEntry is the rate or
  // the fee, depending on the mode, and P divides the rate in the fee formula.
  return IsZeroAmount(f.PriceExcl) || IsZeroAmount(f.ResidualPercent) || IsZeroAmount(f.RateEntry) || f.N == 0 ||
         f.P == 0;
}

// With j the period rate in percent and i = j/100, w = (1+i)^−n discounts over the whole term and
// v = (1+i)^−1 over one period. The fee j·v·(financed − residual·w)/(1 − w)/100 pays off the
// financed amount less the discounted residual in n payments made at the start of each period.
// Each factor is narrowed to Real6, and the result is rounded to whole kronor.
Real6 RoundedLeasingFee(Real6 yearlyRate, std::int32_t n, std::int32_t p, Real6 financeExcl, Real6 residualExcl) {
  const Real6 j = yearlyRate / Extended(p);  // percent per period
  const Extended i = j / 100.0L;
  const Real6 w = Power(1.0L + i, -Extended(n));
  const Real6 v = Power(1.0L + i, -1.0L);
  const Real6 unrounded = j * v * (financeExcl - residualExcl * w) * Power(1.0L - w, -1.0L) / 100.0L;
  return RoundToKronor(unrounded);
}

LeasingFee ComputeLeasingFee(const LeasingFigures& f, const LeasingVat& vat) {
  LeasingFee fee;
  fee.FeeExcl = RoundedLeasingFee(f.RateEntry, f.N, f.P, f.FinanceExcl, f.ResidualExcl);
  // The fee including VAT is the rounded fee plus VAT at Factor, so it need not be whole kronor.
  fee.FeeIncl = fee.FeeExcl + fee.FeeExcl * vat.Factor;
  const Real6 j = f.RateEntry / Extended(f.P);
  const Extended i = j / 100.0L;
  // The effective rate compounds the period rate over P periods: 6 % a year with P = 12 gives 0.5
  // % a period and (1.005^12 − 1) × 100 ≈ 6.17 %.
  fee.EffectiveRate = (Power(1.0L + i, Extended(f.P)) - 1.0L) * 100.0L;
  return fee;
}

namespace {

enum class Direction { None, Up, Down };

// The walk of the rate search: stage 1 steps by 1.0, stage 2 by 0.1, stage 3 by 0.01
// percentage points; a reversal of direction moves to the next, finer stage, and in the
// last stage ends the search. A stage that becomes current acts in the same pass.
class RateWalk {
 public:
  explicit RateWalk(Real6 start) : rate_(start) {}

  // One pass's moves, given whether the last trial fee was above the target.
  void Move(bool above) {
    // These are three separate ifs, not else-ifs. A reversal in stage 1 moves to stage 2, and
    // stage 2 then takes a first 0.1 step the same way in that same call.
    if (stage_ == 1) Coarse(above, 1.0L);
    if (stage_ == 2) Coarse(above, 0.1L);
    if (stage_ == 3) Fine(above);
  }
  Real6 Rate() const { return rate_; }
  bool Done() const { return done_; }

 private:
  void Coarse(bool above, Extended step) {
    const Direction wanted = above ? Direction::Down : Direction::Up;
    // A reversal counts only once a direction exists; the first move just sets one.
    if (direction_ != Direction::None && direction_ != wanted) {
      direction_ = wanted;
      ++stage_;
      return;
    }
    direction_ = wanted;
    rate_ = above ? rate_ - step : rate_ + step;
  }
  // Fine never changes direction_: it keeps stepping 0.01 the way stage 2 last moved and ends when
  // the fee lands on the other side.
  void Fine(bool above) {
    if (above) {
      if (direction_ == Direction::Up)
        done_ = true;
      else
        rate_ = rate_ - 0.01L;
    } else {
      if (direction_ == Direction::Down)
        done_ = true;
      else
        rate_ = rate_ + 0.01L;
    }
  }

  Real6 rate_;
  Direction direction_ = Direction::None;
  int stage_ = 1;
  bool done_ = false;
};

}  // namespace

RateSearchResult SearchLeasingRate(const LeasingFigures& f, long maxPasses) {
  const Real6 target = f.FeeExcl;
  // If all N fees together do not cover the financed amount less the residual, the search stops
  // before any pass.
  if (target * Extended(f.N) < f.FinanceExcl - f.ResidualExcl) return {RateSearchOutcome::FeesTooSmall, Real6(), 0};

  // Start from the yearly interest taken against half the financed amount.
  const Real6 interest = target * Extended(f.N) - (f.FinanceExcl - f.ResidualExcl);
  const Real6 years = Extended(f.N) / Extended(f.P);
  const Real6 halfFinanced = f.FinanceExcl / 2.0L;
  // For example, a fee of 2 000, N = 36, P = 12, financed 60 000 and residual 10 000 give an
  // interest of 72 000 − 50 000 = 22 000 over 3 years, so the start is (22 000/3) × 100 / 30 000 ≈
  // 24.44 %.
  RateWalk walk((interest / years) * 100.0L / halfFinanced);

  Real6 trialFee;  // 0: the first pass always walks up
  Real6 previousRate;
  for (long pass = 1;; ++pass) {
    // A fee equal to the target counts as below, so the walk then steps up.
    walk.Move(trialFee > target);
    // The pass runs to its end even when the walk is done: the last rate is tried once
    // more and checked against 0 % like every other.
    const Real6 rate = walk.Rate();
    trialFee = RoundedLeasingFee(rate, f.N, f.P, f.FinanceExcl, f.ResidualExcl);
    // Two trial rates of zero in a row end the search; previousRate starts at 0, like trialFee.
    if (IsZeroAmount(rate) && IsZeroAmount(previousRate)) return {RateSearchOutcome::RateAboutZero, Real6(), pass};
    previousRate = rate;
    if (walk.Done()) return {RateSearchOutcome::Found, rate, pass};
    // maxPasses bounds the walk; reaching it without the stage-3 reversal gives NoRate.
    if (pass >= maxPasses) return {RateSearchOutcome::NoRate, Real6(), pass};
  }
}

std::string_view RateSearchMessage(RateSearchOutcome outcome) {
  switch (outcome) {
    // The two input messages differ only in a dot and a hyphen, which tells FeesTooSmall apart
    // from RateAboutZero; Found gets an empty view.
    case RateSearchOutcome::FeesTooSmall: return "Felaktiga IN.data!";
    case RateSearchOutcome::RateAboutZero: return "Felaktiga IN-data!";
    case RateSearchOutcome::NoRate: return "Ingen räntesats ger den leasingavgiften!";
    case RateSearchOutcome::Found: break;
  }
  return {};
}

namespace {

// A label with its figure excluding and including VAT; the printed label ends in a space.
ReportRow AmountRow(const std::string& label, Real6 excl, Real6 incl) {
  return {{WordsCell(label + " ", label), AmountCell(excl), AmountCell(incl, " kr")}};
}

// Spacing rows exist only in print, with three blank cells to match the amount rows.
ReportRow Spacing() { return PrintOnlyRow({BlankCell(), BlankCell(), BlankCell()}); }

// A count said in a sentence in print and beside its own label in a sheet.
ReportRow CountRow(std::string sentence, const char* label, std::int32_t count) {
  // Both forms have three cells: in the sheet the label, the count and a blank; in print the
  // sentence and two blanks.
  return {{WordsCell(std::move(sentence), label), SheetOnly(CountCell(count, 0)), PrintOnly(BlankCell()), BlankCell()}};
}

// Rates appear only in the sheet; in print, the residual percentage is written into the residual
// label instead.
ReportRow RateRow(const char* label, Real6 rate) { return SheetOnlyRow({WordsCell(label), AmountCell(rate), BlankCell()}); }

}  // namespace

ReportRows LeasingReportRows(const LeasingFigures& f, std::optional<Real6> yearlyRate, Real6 effectiveRate) {
  ReportRows rows{
      SheetOnlyRow({WordsCell("Uppgift"), WordsCell("Exkl moms"), WordsCell("Inkl moms")}),
      AmountRow("Leasingobjektets pris kr", f.PriceExcl, f.PriceIncl),
      Spacing(),
      AmountRow("Förhöjd första hyra kr", f.FirstRentExcl, f.FirstRentIncl),
      AmountRow("Att finansiera kr", f.FinanceExcl, f.FinanceIncl),
      RateRow("Restvärde i procent", f.ResidualPercent),
      {{WordsCell("Restvärde " + FormatAmount(f.ResidualPercent, 5, 2) + " i kr", "Restvärde i kr"),
        AmountCell(f.ResidualExcl), AmountCell(f.ResidualIncl, " kr")}},
      Spacing(),
      AmountRow("Leasingkostnad per period kr", f.FeeExcl, f.FeeIncl),
      Spacing(),
      CountRow("Avtal baseras på " + IntText(f.N) + " leasingperioder", "Leasingperioder", f.N),
      CountRow("med " + IntText(f.P) + " perioder per kalenderår", "Perioder per kalenderår", f.P),
  };
  // The yearly rate row is added only when a rate is passed; the effective rate row always comes
  // last.
  if (yearlyRate) rows.push_back(RateRow("Räntesats i procent", *yearlyRate));
  rows.push_back(RateRow("Effektiv ränta i procent", effectiveRate));
  return rows;
}

}  // namespace numora
