/*
 * The annuity formulas give the payment from the loan, or the loan from the payment, for m
 * payments a year and n payments in all; the rate has no closed form and is searched for.
 * SearchAnnuityRate first runs a bisection with restarts against the payment rounded to whole
 * kronor, for at most passBound passes, and falls back to SolveRateForPayment's bracketing when
 * the passes run out. SolveAnnuity picks the unknown figure by mode and returns the figures with
 * the answer or a message. The plan side builds the payment-by-payment schedule in Real6, then
 * tables in öre, rounded like a bank's or exact as printed, with sums per year and overall.
 */
#include "finance/annuity.h"

#include <cmath>
#include <cstdio>

#include "core/amounts.h"

namespace numora {

namespace {

// (1 + i) is a Real6 when it reaches Power: narrowed on the way in, as always.
Extended Discount(Real6 rate, std::int64_t m, std::int64_t n) {
  // i is the rate per period: a rate of 6 with m = 12 gives 0.005.
  const Extended i = rate / 100.0L / m;
  // Gives 1 − (1 + i)^−n, the denominator that AnnuityPayment and AnnuityLoan both use.
  return 1.0L - 1.0L / Power(Real6(1.0L + i), Real6(static_cast<Extended>(n)));
}

}  // namespace

Extended AnnuityPayment(Real6 loan, Real6 rate, std::int64_t m, std::int64_t n) {
  // The payment is loan·i / (1 − (1 + i)^−n). For a loan of 1000, rate 12, m = 12 and n = 1: i =
  // 0.01, the discount is about 0.0099, and the payment is 1010, the loan plus one month's
  // interest.
  return loan * (rate / 100.0L) / m / Discount(rate, m, n);
}

Extended AnnuityLoan(Real6 payment, Real6 rate, std::int64_t m, std::int64_t n) {
  // The inverse of AnnuityPayment: the loan is payment·discount / i, with i = rate/100/m.
  return payment * m * Discount(rate, m, n) / (rate / 100.0L);
}

// Returning Real6 narrows the Extended result, so the searches compare payments at the precision
// that is stored.
Real6 TrialPayment(Real6 loan, Real6 r, std::int64_t m, std::int64_t n) { return AnnuityPayment(loan, r, m, n); }

// --- Rate search ---------------------------------------------------------------------------

namespace {

// The bisection with restarts, pass by pass. r, step, previous and trial are Real6 and
// narrowed on every store, which decides where the moves land.
struct RateBisection {
  Real6 loan;
  Real6 payment;  // rounded to whole kronor
  std::int64_t m;
  std::int64_t n;
  // The search starts at 10 percent with previous at 0, so the first pass makes no move and only
  // tries 10.
  Real6 r{10.0L};
  Real6 step{0.0L};
  Real6 previous{0.0L};
  Real6 trial{0.0L};

  enum class Pass { Again, Found, NearZero };

  Pass Run() {
    // A trial payment above the target means the rate is too high, so the rate steps down;
    // otherwise it steps up. No move is made while previous is zero, that is on the first pass and
    // after a restart.
    if (!IsZeroAmount(previous)) r = trial > payment ? r - step : r + step;
    const Real6 x = TrialPayment(loan, r, m, n);
    // Both the rate and previous at zero means the search has reached a zero rate with nothing to
    // move from, so it ends without a rate.
    if (IsZeroAmount(r) && IsZeroAmount(previous)) return Pass::NearZero;
    if (IsZeroAmount(r - previous)) previous = 0.0L;  // the moves have run out: restart around r
    // The step is half the distance to the previous rate. On the first pass previous is 0 and r is
    // 10, so the step is 5 and the next pass tries 5 or 15.
    step = std::fabs(r - previous) / 2.0L;
    previous = r;
    // The trial is stored rounded to kronor, so Found means this rate gives the target to the
    // krona.
    trial = RoundToKronor(x);
    return IsZeroAmount(trial - payment) ? Pass::Found : Pass::Again;
  }
};

int CompareRounded(Real6 loan, Real6 r, std::int64_t m, std::int64_t n, Extended target) {
  // Returns −1, 0 or 1 as the payment rounded to kronor falls below, on or above the target.
  const Extended rounded = RoundToKronor(TrialPayment(loan, r, m, n));
  return rounded < target ? -1 : (rounded > target ? 1 : 0);
}

AnnuityRateResult Answer(Real6 rate, Real6 payment) { return {AnnuityRateEnd::Found, rate, payment, 0, true}; }

// Both helpers set the last flag to true, while SearchAnnuityRate's own results set it to false,
// so the two sources of a result can be told apart.
AnnuityRateResult NoRate(Real6 payment) { return {AnnuityRateEnd::NoRate, Real6(0.0L), payment, 0, true}; }

}  // namespace

AnnuityRateResult SolveRateForPayment(Real6 loan, Real6 roundedPayment, std::int64_t m, std::int64_t n, Real6 near) {
  const Extended target = roundedPayment;
  // The payment falls towards loan / n as the rate falls towards 0; at or above that
  // payment + 0.5 no positive rate rounds to the target.
  if (static_cast<Extended>(loan) / n >= target + 0.5L) return NoRate(roundedPayment);
  // Below this rate (1 + i) no longer resolves i in a Real6 and the formula divides by 0.
  const Extended lowestRate = 100.0L * m * std::ldexp(1.0L, -30);

  // The payment rises with the rate, so hi doubles from near, at most 256 times, until the rounded
  // payment is no longer below the target.
  Real6 hi = near;
  int side = CompareRounded(loan, hi, m, n, target);
  for (int k = 0; side < 0 && k < 256; ++k) {
    hi = hi * 2.0L;
    side = CompareRounded(loan, hi, m, n, target);
  }
  if (side == 0) return Answer(hi, roundedPayment);
  // Even the largest hi still rounds below the target, so there is no rate.
  if (side < 0) return NoRate(roundedPayment);

  // lo halves from near until the rounded payment is no longer above the target.
  Real6 lo = near;
  side = CompareRounded(loan, lo, m, n, target);
  while (side > 0) {
    lo = lo / 2.0L;
    // The floor is 100·m·2^−30 percent; with m = 12 that is about 0.0000011.
    if (lo < lowestRate) return NoRate(roundedPayment);
    side = CompareRounded(loan, lo, m, n, target);
  }
  if (side == 0) return Answer(lo, roundedPayment);

  // lo rounds below the target, hi above; halve until a rate hits it or no Real6 is left
  // between the two (the payment jumps over the whole krona there).
  for (;;) {
    const Real6 mid = (lo + hi) / 2.0L;
    // Once lo and hi are adjacent Real6 values the midpoint equals one of them, and no rate
    // between them rounds to the target.
    if (mid == lo || mid == hi) return NoRate(roundedPayment);
    side = CompareRounded(loan, mid, m, n, target);
    if (side == 0) return Answer(mid, roundedPayment);
    (side < 0 ? lo : hi) = mid;
  }
}

AnnuityRateResult SearchAnnuityRate(Real6 loan, Real6 payment, std::int32_t years, std::int32_t perYear,
                                    std::int64_t passBound) {
  const std::int64_t m = perYear;
  const std::int64_t n = static_cast<std::int64_t>(years) * perYear;
  // When the payments together fall short of the loan, no positive rate fits. With 2 years of 12
  // payments of 40 against 1000, 24·40 = 960 < 1000.
  if (payment * n < loan) return {AnnuityRateEnd::PaymentsTooSmall, Real6(0.0L), payment, 0, false};

  // The target is the payment rounded to whole kronor, and that rounded payment is what every
  // result returns.
  RateBisection search{loan, RoundToKronor(payment), m, n};
  for (std::int64_t pass = 1; pass <= passBound; ++pass) {
    switch (search.Run()) {
      case RateBisection::Pass::Found: return {AnnuityRateEnd::Found, search.r, search.payment, pass, false};
      case RateBisection::Pass::NearZero: return {AnnuityRateEnd::NoRate, Real6(0.0L), search.payment, pass, false};
      case RateBisection::Pass::Again: break;
    }
  }
  // When the passes run out, the bracketing starts from the bisection's last rate. The pass count
  // is reported as the bound.
  AnnuityRateResult solved = SolveRateForPayment(loan, search.payment, m, n, search.r);
  solved.passes = passBound;
  return solved;
}

// --- SolveAnnuity --------------------------------------------------------------------------

namespace {

bool CountsGiven(const AnnuityFigures& f) { return f.years > 0 && f.perYear > 0; }
// Computed in 64 bits, so years·perYear cannot wrap around in 32-bit int.
std::int64_t PaymentCount(const AnnuityFigures& f) { return static_cast<std::int64_t>(f.years) * f.perYear; }

AnnuitySolution SolvePayment(AnnuityFigures f) {
  // Any missing figure gives a zero answer with no message, and the figures are returned
  // unchanged.
  if (IsZeroAmount(f.loan) || IsZeroAmount(f.rate) || !CountsGiven(f)) return {f, Real6(0.0L), "", 0};
  f.payment = AnnuityPayment(f.loan, f.rate, f.perYear, PaymentCount(f));
  return {f, f.payment, "", 0};
}

AnnuitySolution SolveLoan(AnnuityFigures f) {
  if (IsZeroAmount(f.payment) || IsZeroAmount(f.rate) || !CountsGiven(f)) return {f, Real6(0.0L), "", 0};
  f.loan = AnnuityLoan(f.payment, f.rate, f.perYear, PaymentCount(f));
  return {f, f.loan, "", 0};
}

AnnuitySolution SolveRate(AnnuityFigures f) {
  if (IsZeroAmount(f.loan) || IsZeroAmount(f.payment) || !CountsGiven(f)) return {f, Real6(0.0L), "", 0};
  const AnnuityRateResult found = SearchAnnuityRate(f.loan, f.payment, f.years, f.perYear);
  // The payment is replaced by its rounding to kronor, the payment the rate was searched for.
  f.payment = found.roundedPayment;
  switch (found.end) {
    case AnnuityRateEnd::Found: return {f, found.rate, "", found.passes};
    case AnnuityRateEnd::PaymentsTooSmall: return {f, Real6(0.0L), kPaymentsTooSmallMessage, found.passes};
    case AnnuityRateEnd::NoRate: break;
  }
  return {f, Real6(0.0L), kNoRateMessage, found.passes};
}

}  // namespace

AnnuitySolution SolveAnnuity(AnnuityMode mode, const AnnuityFigures& figures) {
  switch (mode) {
    case AnnuityMode::SeekPayment: return SolvePayment(figures);
    case AnnuityMode::SeekLoan: return SolveLoan(figures);
    case AnnuityMode::SeekRate: return SolveRate(figures);
  }
  // A mode outside the enum returns the figures unchanged with a zero answer.
  return {figures, Real6(0.0L), "", 0};
}

// --- Amortisation plan ---------------------------------------------------------------------

PlanCheck CheckPlan(const AnnuityFigures& f) {
  if (IsZeroAmount(f.loan) || IsZeroAmount(f.rate) || !CountsGiven(f)) return PlanCheck::Missing;
  // A plan longer than kPlanPaymentBound payments is refused before any schedule is built.
  if (PaymentCount(f) > kPlanPaymentBound) return PlanCheck::TooLong;
  return PlanCheck::Ready;
}

namespace {

// The running figures, each a Real6 and narrowed on every store.
struct PlanRun {
  Real6 debt;
  Real6 interest{0.0L};
  Real6 amortisation{0.0L};
  Real6 accumulated{0.0L};
  Real6 yearInterest{0.0L};
  Real6 yearAmortisation{0.0L};
};

}  // namespace

AmortisationPlan MakeAmortisationPlan(const AnnuityFigures& f) {
  const std::int64_t m = f.perYear;
  AmortisationPlan plan;
  plan.loanText = FormatAmount(f.loan, 14, 2);
  plan.rateText = FormatAmount(f.rate, 14, 2);
  plan.yearsText = IntText(f.years);
  plan.payment = AnnuityPayment(f.loan, f.rate, m, PaymentCount(f));
  plan.payments.reserve(static_cast<std::size_t>(PaymentCount(f)));

  // The debt starts at the loan; every running sum starts at zero.
  PlanRun run{f.loan};
  for (std::int64_t y = 1; y <= f.years; ++y) {
    for (std::int64_t k = 1; k <= m; ++k) {
      // Interest is charged on the debt left, and the amortisation is the rest of the fixed
      // payment. Debt 1000, rate 12, m = 12 and payment 1010 give interest 10, amortisation 1000
      // and debt 0.
      run.interest = run.debt * f.rate / 100.0L / m;
      run.amortisation = plan.payment - run.interest;
      run.debt = run.debt - run.amortisation;
      run.accumulated = run.accumulated + run.interest;
      run.yearInterest = run.yearInterest + run.interest;
      run.yearAmortisation = run.yearAmortisation + run.amortisation;
      PlanPayment p{y, k, run.interest, run.amortisation, run.accumulated, run.debt, k == m, {}, {}};
      // The year's sums go only on its last payment and are then reset for the next year.
      if (k == m) {
        p.yearInterest = run.yearInterest;
        p.yearAmortisation = run.yearAmortisation;
        run.yearInterest = 0.0L;
        run.yearAmortisation = 0.0L;
      }
      plan.payments.push_back(p);
    }
  }
  return plan;
}

ReportRows AnnuityReportRows(const AmortisationPlan& plan) {
  ReportRows rows;
  rows.reserve(plan.payments.size());
  for (const PlanPayment& p : plan.payments) {
    // The year columns are filled only on a year's last payment and are blank elsewhere.
    rows.push_back({{CountCell(p.year), CountCell(p.number), AmountCell(p.interest), AmountCell(p.amortisation),
                     AmountCell(p.accumulatedInterest), AmountCell(p.debt),
                     p.yearEnd ? AmountCell(p.yearInterest) : BlankCell(),
                     p.yearEnd ? AmountCell(p.yearAmortisation) : BlankCell()}});
  }
  return rows;
}

// --- The plan in öre ----------------------------------------------------------------------

const char* PlanKindName(PlanKind kind) { return kind == PlanKind::Rounded ? kRoundedPlanName : kExactPlanName; }

std::string PlanTitle(PlanKind kind) {
  return kind == PlanKind::Rounded ? "Amorteringsplan avrundad som bankens plan"
                                   : "Amorteringsplan exakt som utskriften";
}

// Rounds to two decimals as text and reads every digit, skipping the point: "12.34" gives 1234 and
// "-0.50" gives −50.
Ore OreOf(Extended kronor) {
  std::string text = RoundedFixed(kronor, 2);
  const bool negative = !text.empty() && text.front() == '-';
  Ore ore = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') ore = ore * 10 + (c - '0');
  return negative ? -ore : ore;
}


namespace {

// Rounded: each period's interest from the debt left in öre, the payment in öre; the last
// payment, or one that would pay more than the debt and its interest, clears the debt.
std::vector<PlanRow> RoundedRows(const AnnuityFigures& f, Ore loan, Ore payment) {
  const std::int64_t m = f.perYear;
  const std::int64_t n = PaymentCount(f);
  std::vector<PlanRow> rows;
  rows.reserve(static_cast<std::size_t>(n));
  Ore debt = loan;
  for (std::int64_t t = 0; t < n; ++t) {
    // The debt in öre times the periodic rate gives interest in öre. Dividing by 100 turns it into
    // kronor so OreOf can round it back to whole öre: a debt of 100000 öre at 12 percent with m =
    // 12 gives 1000 öre.
    const Ore interest = OreOf(static_cast<Extended>(debt) * f.rate / 100.0L / m / 100.0L);
    // The last payment, or any payment larger than the debt plus its interest, pays exactly that
    // sum, so the debt ends at 0.
    const Ore pay = (t == n - 1 || payment > debt + interest) ? debt + interest : payment;
    debt -= pay - interest;
    // Year and number come from the payment index: with t = 13 and m = 12 that is year 2, payment
    // 2.
    rows.push_back({t / m + 1, t % m + 1, interest, pay - interest, pay, debt});
  }
  return rows;
}

// Exact: the printout's figures as it prints them.
std::vector<PlanRow> ExactRows(const AmortisationPlan& plan) {
  std::vector<PlanRow> rows;
  rows.reserve(plan.payments.size());
  const Ore payment = OreOf(plan.payment);
  // Every exact row carries the same payment, the printout's payment in öre.
  for (const PlanPayment& p : plan.payments)
    rows.push_back({p.year, p.number, OreOf(p.interest), OreOf(p.amortisation), payment, OreOf(p.debt)});
  return rows;
}

void SumUp(PlanTable& plan) {
  for (std::size_t i = 0; i < plan.rows.size(); ++i) {
    const PlanRow& r = plan.rows[i];
    // A new year entry begins whenever the year changes. firstRow records where that year starts,
    // and PlanReportRows walks the rows from there.
    if (plan.yearSums.empty() || plan.yearSums.back().year != r.year)
      plan.yearSums.push_back({r.year, 0, 0, 0, 0, i, 0});
    PlanYearSums& y = plan.yearSums.back();
    ++y.rowCount;
    y.interest += r.interest;
    y.amortisation += r.amortisation;
    y.payments += r.payment;
    y.debtAtEnd = r.debt;
  }
  // The overall totals are the sums of the year totals.
  for (const PlanYearSums& y : plan.yearSums) {
    plan.interest += y.interest;
    plan.amortisation += y.amortisation;
    plan.payments += y.payments;
  }
}

}  // namespace

PlanTable MakePlanTable(const AnnuityFigures& f, PlanKind kind) {
  PlanTable plan;
  plan.kind = kind;
  plan.loan = OreOf(f.loan);
  plan.rateText = RoundedFixed(f.rate, 2);
  // Decimal point to comma: a rate of 5.5 becomes "5,50".
  for (char& c : plan.rateText)
    if (c == '.') c = ',';
  plan.years = f.years;
  plan.perYear = f.perYear;
  if (kind == PlanKind::Rounded) {
    plan.payment = OreOf(AnnuityPayment(f.loan, f.rate, f.perYear, PaymentCount(f)));
    plan.rows = RoundedRows(f, plan.loan, plan.payment);
  } else {
    const AmortisationPlan printed = MakeAmortisationPlan(f);
    plan.payment = OreOf(printed.payment);
    plan.rows = ExactRows(printed);
  }
  SumUp(plan);
  return plan;
}

namespace {

ReportCell OreOrBlank(bool shown, Ore amount) { return shown ? OreCell(amount) : BlankCell(); }

}  // namespace

ReportRows PlanReportRows(const PlanTable& plan) {
  // The title and the column headings appear only in the spreadsheet.
  ReportRows rows{SheetOnlyRow({WordsCell(PlanTitle(plan.kind))}),
                  SheetOnlyRow({WordsCell("År"), WordsCell("Betalning nr"), WordsCell("Ränta"), WordsCell("Amortering"),
                                WordsCell("Betalning"), WordsCell("Kvarvarande skuld"), WordsCell("Årets ränta"),
                                WordsCell("Årets amortering")})};
  rows.reserve(plan.rows.size() + 3);
  for (const PlanYearSums& y : plan.yearSums) {
    for (std::size_t i = y.firstRow; i < y.firstRow + y.rowCount; ++i) {
      const PlanRow& r = plan.rows[i];
      // The last row of each year carries that year's sums; the year's payments column is printed
      // only.
      const bool yearEnd = i + 1 == y.firstRow + y.rowCount;
      rows.push_back({{CountCell(r.year), CountCell(r.number), OreCell(r.interest), OreCell(r.amortisation),
                       OreCell(r.payment), OreCell(r.debt), OreOrBlank(yearEnd, y.interest),
                       OreOrBlank(yearEnd, y.amortisation), PrintOnly(OreOrBlank(yearEnd, y.payments))}});
    }
  }
  // The totals row appears only in the spreadsheet.
  rows.push_back(SheetOnlyRow({WordsCell("Summa"), BlankCell(), OreCell(plan.interest), OreCell(plan.amortisation),
                               OreCell(plan.payments), BlankCell(), BlankCell(), BlankCell()}));
  return rows;
}

}  // namespace numora
