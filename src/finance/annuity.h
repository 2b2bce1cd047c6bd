#pragma once
// The annuity loan: of loan, yearly rate, payment per period and term, three are given and
// the fourth is found. The payment and the loan come from the annuity formula; the rate is
// searched for, because the page asks for a rate whose payment rounds to the typed one in
// whole kronor. The amortisation plan of the printout is made here too, as the lines of
// its data file, and the plans the plan window shows, in öre (rounded as a bank sends
// them, or exact as the printout).
//
// Every figure passes through Real6 where the page stores it, and Power narrows its base
// (1 + i), exactly as the page has always computed; the figures of old printouts depend on
// it down to the öre.
#include <cstdint>
#include <string>
#include <vector>

#include "core/amounts.h"
#include "core/csv.h"
#include "core/report_rows.h"
#include "core/real6.h"

namespace numora {

// What the page is looking for, chosen in the annuity menu.
enum class AnnuityMode { SeekPayment, SeekLoan, SeekRate };
inline constexpr AnnuityMode kAnnuityModes[] = {AnnuityMode::SeekPayment, AnnuityMode::SeekLoan, AnnuityMode::SeekRate};

inline constexpr const char* kPaymentsTooSmallMessage = "Felaktiga värden! Korrigera!";
inline constexpr const char* kNoRateMessage = "Felaktiga värden!";

struct AnnuityFigures {
  Real6 entry1;  // last value delivered by AnnuitetData1
  Real6 entry2;  // last value delivered by AnnuitetData2
  Real6 loan;
  Real6 rate;  // percent a year
  Real6 payment;
  std::int32_t years = 0;
  std::int32_t perYear = 0;
};

// The annuity formulas at working precision; n is the number of payments, m per year.
Extended AnnuityPayment(Real6 loan, Real6 rate, std::int64_t m, std::int64_t n);
Extended AnnuityLoan(Real6 payment, Real6 rate, std::int64_t m, std::int64_t n);

// The rate search gives up after this many passes and solves the formula instead.
// A pass (one Power, i.e. one exp and one log at 80 bits, plus four narrowings) costs
// 1.0 to 1.2 µs of CPU on the 2-core build machine (bench/annuity_bench.cpp,
// BM_RateSearchPass); the whole bound and the fallback after it take 0.20 to 0.23 s
// (BM_RateSearchBoundAndFallback), so no key press freezes the window for more than about
// a quarter of a second. Everyday searches end long before the bound (the examples need 2
// to 30 passes, a few million kronor over 30 to 50 years a few thousand); loans of hundreds
// of millions can need millions of passes, and those get their rate from the formula.
inline constexpr std::int64_t kAnnuitySearchPassBound = 200'000;

enum class AnnuityRateEnd {
  Found,             // rate holds the answer
  PaymentsTooSmall,  // payment × n below the loan: kPaymentsTooSmallMessage
  NoRate,            // no positive rate gives the rounded payment: kNoRateMessage
};

struct AnnuityRateResult {
  AnnuityRateEnd end = AnnuityRateEnd::NoRate;
  Real6 rate;
  Real6 roundedPayment;  // the payment as the search stores it (unchanged when too small)
  std::int64_t passes = 0;
  bool byFallback = false;  // the pass bound was reached and the formula was solved instead
};

// The payment at a trial rate r, as the search evaluates it (narrowed to Real6).
Real6 TrialPayment(Real6 loan, Real6 r, std::int64_t m, std::int64_t n);

// The bisection with restarts as the page has always run it, bounded by passBound; on
// reaching the bound, a bracketing solve on the rate. Arithmetic errors propagate.
AnnuityRateResult SearchAnnuityRate(Real6 loan, Real6 payment, std::int32_t years, std::int32_t perYear,
                                    std::int64_t passBound = kAnnuitySearchPassBound);

// A rate whose payment rounds to roundedPayment, found by bisection on the rate starting
// around `near`; NoRate when none exists. Exposed for the tests and the benchmark.
AnnuityRateResult SolveRateForPayment(Real6 loan, Real6 roundedPayment, std::int64_t m, std::int64_t n, Real6 near);

struct AnnuitySolution {
  AnnuityFigures figures;  // the figures after solving (payment or loan stored, payment rounded)
  Real6 answer;            // for AnnuitetSvar; 0 when a guard stopped the solve
  std::string message;     // a message box text, or empty
  std::int64_t passes = 0;
};

// SolveAnnuity: answers 0 when a guard fails.
// Nothing of `figures` changes when an arithmetic error ends the solve.
AnnuitySolution SolveAnnuity(AnnuityMode mode, const AnnuityFigures& figures);

// --- The amortisation plan ---------------------------------------------------------------

// Plans longer than this are not printed: 100 years of monthly payments, more than any
// loan a person holds, and a data file of about 110 kB. The counts can reach 32 767 each.
inline constexpr std::int64_t kPlanPaymentBound = 1200;
inline constexpr const char* kPlanMissingMessage = "Uppgifter saknas!";
inline constexpr const char* kPlanTooLongMessage =
    "Planen blir för lång för utskrift! Högst 1200 amorteringar kan skrivas ut.";

enum class PlanCheck { Ready, Missing, TooLong };
PlanCheck CheckPlan(const AnnuityFigures& figures);

// One payment of the plan, the figures its printed line shows. The year's sums are set on
// the year's last payment only (yearEnd).
struct PlanPayment {
  std::int64_t year = 0;
  std::int64_t number = 0;  // within the year, from 1
  Real6 interest, amortisation, accumulatedInterest, debt;
  bool yearEnd = false;
  Real6 yearInterest, yearAmortisation;
};

struct AmortisationPlan {
  Real6 payment;                      // recomputed by the formula, stored by the printout
  std::vector<PlanPayment> payments;  // the figures of the printed lines
  std::string loanText;               // the three header texts
  std::string rateText;
  std::string yearsText;
};

// The plan of a loan that passed CheckPlan.
AmortisationPlan MakeAmortisationPlan(const AnnuityFigures& figures);

// The printout of the plan (annuitet.rpd): one row per payment (year, number, interest,
// amortisation, interest so far, debt, and on the year's last payment the year's interest
// and amortisation; blanks elsewhere).
ReportRows AnnuityReportRows(const AmortisationPlan& plan);

// --- The plan in öre: as a bank sends it, or as the printout computes it -----------------

// The plan window, its printout and Annuitet.csv show one of two plans.
//   Rounded: the payment rounded to öre; each period's interest (the debt left × the
//     period rate the printout uses) rounded to öre; amortisation = payment − interest;
//     the last payment (or the first that would pay more than the debt and its interest)
//     takes what is left, so the debt ends at 0,00. Every row adds up.
//   Exact: the printout's own figures, each rounded to öre as it prints them; the rows
//     need not add up to the öre, as on the printout.
// In both, a year's sums are the sums of its rows and the totals the sums of the years.
enum class PlanKind { Rounded, Exact };
inline constexpr const char* kRoundedPlanName = "Avrundad som bankens plan";
inline constexpr const char* kExactPlanName = "Exakt som utskriften";
const char* PlanKindName(PlanKind kind);
// The first line of the plan's file and printout, which says which plan it is.
std::string PlanTitle(PlanKind kind);

using Ore = std::int64_t;  // an amount in öre

// x kronor in öre, rounded half away from zero as the printed figures are.
Ore OreOf(Extended kronor);

struct PlanRow {
  std::int64_t year = 0;
  std::int64_t number = 0;  // within the year, from 1
  Ore interest = 0, amortisation = 0, payment = 0, debt = 0;
};

struct PlanYearSums {
  std::int64_t year = 0;
  Ore interest = 0, amortisation = 0, payments = 0, debtAtEnd = 0;
  std::size_t firstRow = 0, rowCount = 0;  // in PlanTable::rows
};

struct PlanTable {
  PlanKind kind = PlanKind::Rounded;
  Ore loan = 0;
  Ore payment = 0;       // the regular payment
  std::string rateText;  // the rate to two decimals, with a decimal comma ("4,50")
  std::int32_t years = 0, perYear = 0;
  std::vector<PlanRow> rows;
  std::vector<PlanYearSums> yearSums;
  Ore interest = 0, amortisation = 0, payments = 0;  // the sums of the years
};

// The plan of a loan that passed CheckPlan. Arithmetic errors propagate, as in
// MakeAmortisationPlan.
PlanTable MakePlanTable(const AnnuityFigures& figures, PlanKind kind);

// The plan window's printout (amortplan.rpd) and its spreadsheet (Annuitet.csv). Printed:
// one row per payment (year, number, interest, amortisation, payment, debt, and on the
// year's last payment the year's interest, amortisation and payments; blanks elsewhere),
// amounts as OreText with groups. The sheet has the plan's title and a header row first,
// leaves out the year's payments and ends with a row of the totals.
ReportRows PlanReportRows(const PlanTable& plan);

}  // namespace numora
