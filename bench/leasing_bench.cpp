// The leasing rate search: the examples of the page (goal: well under 1 ms), the slowest
// search that still answers within the pass bound, and a search that reaches the bound
// (goal for both: a quarter of a second at most). Counters: passes of the search.
#include <benchmark/benchmark.h>

#include "finance/leasing.h"

namespace numora {
namespace {

const LeasingVat kVat25{0.25L, 0.2L};

LeasingFigures Contract(VatBasis basis, Extended price, Extended firstRent, Extended residualPercent, Extended fee,
                        std::int32_t n, std::int32_t p) {
  LeasingFigures f;
  f.Price = price;
  f.FirstRent = firstRent;
  f.ResidualPercent = residualPercent;
  f.RateEntry = fee;
  f.N = n;
  f.P = p;
  SplitLeasingAmounts(f, LeasingMode::RateSearch, basis, kVat25);
  return f;
}

void RunSearch(benchmark::State& state, const LeasingFigures& f) {
  ArithmeticScope scope;
  long passes = 0;
  for (auto _ : state) {
    const RateSearchResult r = SearchLeasingRate(f);
    passes = r.Passes;
    benchmark::DoNotOptimize(r);
  }
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["per_pass"] = benchmark::Counter(
      static_cast<double>(passes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 3000 kr, 10 % residual, 36 monthly fees of 82 kr excluding VAT: 5.49 %.
void BM_LeasingSearchExample549(benchmark::State& state) {
  RunSearch(state, Contract(VatBasis::ExcludingVat, 3000, 0, 10, 82, 36, 12));
}
BENCHMARK(BM_LeasingSearchExample549);

// 5000 kr including VAT, 500 first rent, 48 fees of 96.25 including VAT: 6.43 %.
void BM_LeasingSearchExample643(benchmark::State& state) {
  RunSearch(state, Contract(VatBasis::IncludingVat, 5000, 500, 10, 96.25L, 48, 12));
}
BENCHMARK(BM_LeasingSearchExample643);

// The walk goes up by 1.0 from the estimate, so the passes grow with the distance from
// the estimate to the answer. The slowest search found that still answers: a fee of
// 99 217 986 on 100 million for 36 months, a rate of about 152 250 % a year.
void BM_LeasingSearchWorstAnswering(benchmark::State& state) {
  RunSearch(state, Contract(VatBasis::ExcludingVat, 100000000, 0, 10, 99217986, 36, 12));
}
BENCHMARK(BM_LeasingSearchWorstAnswering)->Unit(benchmark::kMillisecond);

// A fee above the financed amount: no rate gives it, the search ends at the bound.
void BM_LeasingSearchAtTheBound(benchmark::State& state) {
  RunSearch(state, Contract(VatBasis::ExcludingVat, 3000, 0, 10, 3001, 36, 12));
}
BENCHMARK(BM_LeasingSearchAtTheBound)->Unit(benchmark::kMillisecond);

void BM_LeasingFeeExample(benchmark::State& state) {
  ArithmeticScope scope;
  LeasingFigures f = Contract(VatBasis::ExcludingVat, 100000, 0, 10, 5, 36, 12);
  f.RateEntry = 5;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeLeasingFee(f, kVat25));
}
BENCHMARK(BM_LeasingFeeExample);

}  // namespace
}  // namespace numora
