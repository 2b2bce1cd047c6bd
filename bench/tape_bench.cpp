// What a correction costs against what a plain key costs. Correcting line 1 of a full
// tape (950 lines) rewrites every line from the rows and refreshes the visible list; that
// must stay well inside one frame (16 ms) and grow linearly with the tape. Appending one
// line is the everyday key, for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>

#include "tape/tape_engine.h"
#include "tape/ui/tape_list.h"

namespace numora {
namespace {

std::optional<Real6> Amount(int cents) { return Real6(static_cast<Extended>(cents) / 100); }

struct BenchTape {
  CurrencyRegister reg;
  TapeState state;
  TapeEngine engine{state, reg};
  TapeLinesModel model{[this]() -> const std::vector<std::string>& { return state.lines; }, {}};
  QListView list;

  explicit BenchTape(int lines) {
    list.setModel(&model);
    list.resize(374, 243);
    list.setUniformItemSizes(true);
    list.show();
    for (int i = 0; i < lines; ++i) engine.Press(TapeKey::Enter, Amount(1234 + 17 * i));
    model.Refresh(0);
    QApplication::processEvents();
  }

  void TrimTo(int lines) {
    state.lines.resize(static_cast<std::size_t>(lines));
    state.RowCount = lines;
    model.Refresh(static_cast<std::size_t>(lines));
  }
};

void BM_CorrectFirstLineRebuildAndRefresh(benchmark::State& st) {
  BenchTape tape(static_cast<int>(st.range(0)));
  int typed = 500;
  for (auto _ : st) {
    TakeNewAmount(tape.state, 0, *Amount(typed++), AmountSign::AsTyped);
    tape.model.Refresh(0);
    QApplication::processEvents();
  }
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_CorrectFirstLineRebuildAndRefresh)
    ->Arg(100)
    ->Arg(475)
    ->Arg(950)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RebuildFromRowsOnly(benchmark::State& st) {
  BenchTape tape(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    RebuildTape(tape.state, tape.state.RowCount);
    benchmark::DoNotOptimize(tape.state.lines.data());
  }
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_RebuildFromRowsOnly)
    ->Arg(100)
    ->Arg(475)
    ->Arg(950)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_AppendOneLine(benchmark::State& st) {
  BenchTape tape(900);
  for (auto _ : st) {
    const std::size_t before = tape.state.lines.size();
    tape.engine.Press(TapeKey::Enter, Amount(995));
    tape.model.Refresh(before);
    QApplication::processEvents();
    if (tape.state.RowCount >= 949) {
      st.PauseTiming();
      tape.TrimTo(900);
      st.ResumeTiming();
    }
  }
}
BENCHMARK(BM_AppendOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace numora
