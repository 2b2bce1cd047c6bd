// How long the annuity page makes the user wait: one pass of the rate search (the figure
// behind its pass bound), the slowest searches (the bound reached and the formula solved,
// and a slow search that still answers as it always has), the examples a user types, and
// the PDF of a 21-year monthly amortisation plan.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "finance/annuity.h"
#include "report/ui/print_report.h"
#include "support/fake_host.h"

namespace numora {
namespace {

struct Search {
  Extended loan, payment;
  std::int32_t years, perYear;
};

// 318 293 138 kr over 27 yearly payments: the search as written needs 4 161 540 passes.
constexpr Search kBeyondTheBound{318293138.0L, 20143549.20L, 27, 1};

void RunSearch(benchmark::State& state, const Search& s, std::int64_t bound) {
  std::int64_t passes = 0;
  for (auto _ : state) {
    ArithmeticScope scope;
    const AnnuityRateResult r = SearchAnnuityRate(s.loan, s.payment, s.years, s.perYear, bound);
    benchmark::DoNotOptimize(r.rate);
    passes = r.passes;
  }
  state.counters["passes"] = static_cast<double>(passes);
  // CPU seconds per pass (shown with an SI prefix: 1.0u is one microsecond).
  state.counters["sec_per_pass"] = benchmark::Counter(
      static_cast<double>(passes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 10 000 passes of a search that is still far from its answer, without the fallback's
// share worth mentioning: the cost of one pass.
void BM_RateSearchPass(benchmark::State& state) { RunSearch(state, kBeyondTheBound, 10000); }
BENCHMARK(BM_RateSearchPass)->Unit(benchmark::kMillisecond);

// The worst a key press can cost: the whole bound, then the bracketing solve.
void BM_RateSearchBoundAndFallback(benchmark::State& state) {
  RunSearch(state, kBeyondTheBound, kAnnuitySearchPassBound);
}
BENCHMARK(BM_RateSearchBoundAndFallback)->Unit(benchmark::kMillisecond);

// The fallback alone, started where the search would leave it.
void BM_RateFallbackOnly(benchmark::State& state) { RunSearch(state, kBeyondTheBound, 1); }
BENCHMARK(BM_RateFallbackOnly)->Unit(benchmark::kMicrosecond);

// Slow searches that still answer as written: 3 990 and 8 679 passes.
void BM_RateSearchTwoMillionOver30Years(benchmark::State& state) {
  RunSearch(state, {2000000, 9000, 30, 12}, kAnnuitySearchPassBound);
}
BENCHMARK(BM_RateSearchTwoMillionOver30Years)->Unit(benchmark::kMillisecond);

void BM_RateSearchFiveMillionOver50Years(benchmark::State& state) {
  RunSearch(state, {5000000, 20000, 50, 12}, kAnnuitySearchPassBound);
}
BENCHMARK(BM_RateSearchFiveMillionOver50Years)->Unit(benchmark::kMillisecond);

// The examples a user types, all three modes; each must answer well under 1 ms.
void BM_Examples(benchmark::State& state) {
  struct Example {
    AnnuityMode mode;
    Extended loan, rate, payment;
    std::int32_t years, perYear;
  };
  const Example examples[] = {
      {AnnuityMode::SeekPayment, 100000, 5, 0, 10, 12}, {AnnuityMode::SeekLoan, 0, 5, 1000, 10, 12},
      {AnnuityMode::SeekRate, 100000, 0, 1061, 10, 12}, {AnnuityMode::SeekRate, 100000, 0, 1200, 10, 12},
      {AnnuityMode::SeekRate, 100000, 0, 900, 10, 12},  {AnnuityMode::SeekRate, 50000, 0, 5000, 1, 12},
      {AnnuityMode::SeekRate, 100000, 0, 800, 10, 12},  {AnnuityMode::SeekRate, 100000, 0, 833.34L, 10, 12},
  };
  const Example& e = examples[state.range(0)];
  AnnuityFigures f;
  f.loan = e.loan;
  f.rate = e.rate;
  f.payment = e.payment;
  f.years = e.years;
  f.perYear = e.perYear;
  for (auto _ : state) {
    ArithmeticScope scope;
    benchmark::DoNotOptimize(SolveAnnuity(e.mode, f).answer);
  }
}
BENCHMARK(BM_Examples)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The printout of a 21-year monthly plan to PDF: the plan, the data file, the layout with
// its year groups and the PDF file, as "PDF-fil" makes them.
void BM_PlanPdf252Payments(benchmark::State& state) {
  testing::FakeHost host;
  host.chooser.defaultAnswer = kOutputPdf;
  AnnuityFigures f;
  f.loan = 1000000.0L;
  f.rate = 4.0L;
  f.years = 21;
  f.perYear = 12;
  for (auto _ : state) {
    const AmortisationPlan plan = MakeAmortisationPlan(f);
    ReportValues header;
    header.labels[kPlanLoanAmount] = plan.loanText;
    header.labels[kPlanRate] = plan.rateText;
    header.labels[kPlanTermYears] = plan.yearsText;
    if (!PrintReport(host.Reports(), ReportId::Annuity, AnnuityReportRows(plan), header)) state.SkipWithError("no data file");
  }
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(host.shell.ExportDir / "Annuitet.pdf"));
}
BENCHMARK(BM_PlanPdf252Payments)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
