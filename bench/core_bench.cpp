// Throughput of the number core: every stored figure is narrowed, every figure read is
// widened, and every printed figure goes through FormatAmount.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/amounts.h"
#include "core/entry_format.h"
#include "core/real6.h"

namespace numora {
namespace {

constexpr int kValues = 4096;

// Amounts as the pages make them: kronor and öre over many magnitudes, both signs.
std::vector<Extended> Amounts() {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> exponent(-2.0, 10.0);
  std::vector<Extended> values;
  values.reserve(kValues);
  for (int i = 0; i < kValues; ++i) {
    const Extended v = std::pow(10.0L, static_cast<Extended>(exponent(random))) / 3.0L;
    values.push_back(i % 2 ? -v : v);
  }
  return values;
}

std::vector<Real6> Stored(const std::vector<Extended>& values) {
  std::vector<Real6> out;
  out.reserve(values.size());
  for (Extended v : values) out.emplace_back(v);
  return out;
}

void BM_Narrow(benchmark::State& state) {
  const std::vector<Extended> values = Amounts();
  ClearArithmeticFlags();
  for (auto _ : state) {
    for (Extended v : values) {
      Real6 r(v);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Narrow);

void BM_Widen(benchmark::State& state) {
  const std::vector<Real6> values = Stored(Amounts());
  for (auto _ : state) {
    for (const Real6& r : values) {
      Extended v = r.Widen();
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Widen);

// A tape step: widen the balance, add, narrow the new balance.
void BM_AddAndStore(benchmark::State& state) {
  const std::vector<Real6> values = Stored(Amounts());
  ClearArithmeticFlags();
  for (auto _ : state) {
    Real6 balance(0.0L);
    for (const Real6& r : values) balance = balance + r;
    benchmark::DoNotOptimize(balance);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_AddAndStore);

void BM_FormatAmount(benchmark::State& state) {
  const std::vector<Real6> values = Stored(Amounts());
  for (auto _ : state) {
    for (const Real6& r : values) {
      std::string text = FormatAmount(r, 14, 2);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_FormatAmount);

void BM_ShowRealText(benchmark::State& state) {
  const std::vector<Real6> values = Stored(Amounts());
  const EntryFormat format = formats::Amount14();
  for (auto _ : state) {
    for (const Real6& r : values) {
      std::string text = ShowRealText(r, format);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ShowRealText);

void BM_ReadRealText(benchmark::State& state) {
  const EntryFormat format = formats::Amount14();
  std::vector<std::string> texts;
  for (const Real6& r : Stored(Amounts())) texts.push_back(ShowRealText(r, format));
  for (auto _ : state) {
    for (const std::string& text : texts) {
      auto value = ReadRealText(text, format);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ReadRealText);

}  // namespace
}  // namespace numora
