// The key path with the tape kept as it is typed, against the same without: on a tape of
// 20 000 actions (900 lines typed, then corrected 19 100 times), a correction of a line
// (Enter in the correction field: an action appended, every balance below recomputed),
// timed one by one, with the journal appended (and flushed by its own thread) or not.
// Prints the median and the 99th percentile per key in microseconds; the journal's must
// stay within 10 % of the plain key's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/files.h"
#include "tape/tape_document.h"
#include "tape/tape_file.h"
#include "tape/tape_files.h"

namespace numora {
namespace {

// 900 amounts typed with Enter, then corrections of their lines up to `count` actions.
TapeLog TapeOfActions(int count) {
  constexpr int kLines = 900;
  TapeLog log;
  for (int id = 1; id <= count; ++id) {
    TapeAction action;
    action.id = id;
    if (id <= kLines) {
      action.entry = Real6(static_cast<Extended>(1234 + 17 * id) / 100);
    } else {
      action.kind = ActionKind::CorrectLine;
      action.target = LineKey{1 + id % kLines, 0};
      action.amount = Real6(static_cast<Extended>(id) / 100);
    }
    log.actions.push_back(action);
  }
  return log;
}

double Percentile(std::vector<double> times, double share) {
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
}

void BM_KeyOnATapeOf20000Actions(benchmark::State& st) {
  const ArithmeticScope clean;  // the harness's own statistics may leave a flag raised
  const bool journal = st.range(0) != 0;
  const std::filesystem::path dir = testing::MakeTemporaryDirectory("numora-bench-journal");
  CurrencyRegister reg;
  TapeDocument doc(reg);
  TapeFiles files;
  if (journal) {
    std::ofstream(dir / kKeptTapeFile, std::ios::binary) << WriteTapeFile(TapeOfActions(20000));
    files.StartKeptTape(dir, doc);
  } else {
    if (!doc.Restore(TapeOfActions(20000)).ok()) st.SkipWithError("not opened");
  }
  if (doc.Actions().size() != 20000) st.SkipWithError("the tape did not start with 20 000 actions");
  std::vector<double> micros;
  int step = 0;
  for (auto _ : st) {
    const auto from = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(doc.Correct(step % 900, Real6(static_cast<Extended>(step) / 100), AmountSign::AsTyped));
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
    ++step;
  }
  st.counters["median_us"] = Percentile(micros, 0.5);
  st.counters["p99_us"] = Percentile(micros, 0.99);
  st.counters["actions"] = static_cast<double>(doc.Actions().size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KeyOnATapeOf20000Actions)->ArgName("journal")->Arg(0)->Arg(1)->Iterations(20000)->Unit(
    benchmark::kMicrosecond);

}  // namespace
}  // namespace numora
