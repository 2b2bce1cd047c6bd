// What the tape as a document costs on a full tape (950 lines, a multiplication and a VAT
// total among them, so that corrections go through the log): replaying the whole log,
// correcting the first line (a replay), undoing the last key and doing it again, and
// writing and reading the tape file that keeps it. Each must stay well inside a frame.
#include <benchmark/benchmark.h>

#include "tape/tape_document.h"
#include "tape/tape_file.h"

namespace numora {
namespace {

std::optional<Real6> Amount(int cents) { return Real6(static_cast<Extended>(cents) / 100); }

struct FullTape {
  CurrencyRegister reg;
  TapeDocument doc{reg};

  explicit FullTape(int lines) {
    reg.SetVatRate(1, Real6(25.0L));
    doc.Press(TapeKey::Enter, Amount(100000));
    doc.Press(TapeKey::Multiply, Amount(200));
    doc.Press(TapeKey::VatOrRecall, Amount(100));
    doc.Press(TapeKey::Enter, Amount(100));  // the VAT part and the total
    for (int i = static_cast<int>(doc.State().lines.size()); i < lines; ++i)
      doc.Press(TapeKey::Enter, Amount(1234 + 17 * i));
  }
};

void BM_ReplayWholeLog(benchmark::State& st) {
  FullTape tape(static_cast<int>(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(ReplayLog(tape.doc.Actions()));
  st.counters["actions"] = static_cast<double>(tape.doc.Actions().size());
}
BENCHMARK(BM_ReplayWholeLog)->Arg(100)->Arg(950)->Unit(benchmark::kMillisecond);

void BM_ReviseFirstLineOfATapeThatIsNotCorrectable(benchmark::State& st) {
  FullTape tape(static_cast<int>(st.range(0)));
  int typed = 500;
  for (auto _ : st) {
    const Revision r = tape.doc.ReviseLine(0, Amount(typed++), AmountSign::AsTyped);
    if (r.status != RevisionStatus::Done) st.SkipWithError("not revised");
  }
}
BENCHMARK(BM_ReviseFirstLineOfATapeThatIsNotCorrectable)->Arg(100)->Arg(950)->Unit(benchmark::kMillisecond);

void BM_UndoAndRedoTheLastKey(benchmark::State& st) {
  FullTape tape(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    if (!tape.doc.Undo() || !tape.doc.Redo()) st.SkipWithError("no undo");
  }
}
BENCHMARK(BM_UndoAndRedoTheLastKey)->Arg(950)->Unit(benchmark::kMillisecond);

void BM_WriteTapeFile(benchmark::State& st) {
  FullTape tape(950);
  const TapeLog log = tape.doc.Saved();
  std::size_t bytes = 0;
  for (auto _ : st) bytes = WriteTapeFile(log).size();
  st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteTapeFile)->Unit(benchmark::kMillisecond);

// Reading the kept tape at start: the file read and checked, then replayed.
void BM_ReadAndOpenTapeFile(benchmark::State& st) {
  FullTape tape(950);
  const std::string text = WriteTapeFile(tape.doc.Saved());
  for (auto _ : st) {
    auto read = ReadTapeFile(text);
    CurrencyRegister reg;
    TapeDocument opened(reg);
    std::string error;
    if (!opened.Restore(std::get<TapeLog>(std::move(read)), &error)) st.SkipWithError("not opened");
  }
}
BENCHMARK(BM_ReadAndOpenTapeFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
