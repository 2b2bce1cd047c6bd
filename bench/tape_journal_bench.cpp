// The key path with the tape kept as it is typed, against the same without: a key pressed
// on a tape of 20 000 actions, timed one by one, with the journal appended (and flushed by
// its own thread) or not. Prints the median and the 99th percentile per key in
// microseconds; the journal's must stay within 10 % of the plain key's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "support/files.h"
#include "tape/tape_document.h"
#include "tape/tape_files.h"

namespace numora {
namespace {

TapeLog TapeOfActions(int count) {
  TapeLog log;
  for (int id = 1; id <= count; ++id) {
    TapeAction key;
    key.id = id;
    key.key = id % 7 == 0 ? TapeKey::Minus : TapeKey::Enter;
    key.entry = Real6(static_cast<Extended>(1234 + 17 * id) / 100);
    log.actions.push_back(key);
  }
  return log;
}

double Percentile(std::vector<double> times, double share) {
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
}

void BM_KeyOnATapeOf20000Actions(benchmark::State& st) {
  const bool journal = st.range(0) != 0;
  const std::filesystem::path dir = testing::MakeTemporaryDirectory("numora-bench-journal");
  CurrencyRegister reg;
  TapeDocument doc(reg);
  std::string error;
  doc.Restore(TapeOfActions(20000), &error);
  TapeFiles files;
  if (journal) files.StartKeptTape(dir, doc);
  std::vector<double> micros;
  int cents = 100;
  for (auto _ : st) {
    const auto from = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(doc.Press(TapeKey::Enter, Real6(static_cast<Extended>(cents++) / 100)));
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
  }
  st.counters["median_us"] = Percentile(micros, 0.5);
  st.counters["p99_us"] = Percentile(micros, 0.99);
  st.counters["journal_bytes"] = journal ? static_cast<double>(std::filesystem::file_size(dir / kKeptJournal)) : 0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KeyOnATapeOf20000Actions)->ArgName("journal")->Arg(0)->Arg(1)->Iterations(20000)->Unit(
    benchmark::kMicrosecond);

}  // namespace
}  // namespace numora
