// What the tape as a document costs on a full tape (950 lines, a multiplication and a VAT
// total among them, so that corrections go through the log): replaying the whole log,
// correcting the first line (a replay), undoing the last key and doing it again, and
// writing and reading the tape file that keeps it. Each must stay well inside a frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <fstream>

#include "support/fake_host.h"
#include "tape/tape_document.h"
#include "tape/tape_file.h"
#include "tape/ui/tape_list.h"
#include "tape/ui/tape_page.h"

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
    const Revision r = tape.doc.Correct(0, *Amount(typed++), AmountSign::AsTyped);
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
    if (!opened.Restore(std::get<TapeLog>(std::move(read))).ok()) st.SkipWithError("not opened");
  }
}
BENCHMARK(BM_ReadAndOpenTapeFile)->Unit(benchmark::kMillisecond);

// A long tape as a session of real work makes it: additions up to the line limit, then
// multiplications, divisions, percentages and VAT totals, C now and then, 20 000 actions in
// all (about 24 000 lines). Opening it (read, check, replay), correcting its first line (a
// replay of the whole log) and writing it must not grow faster than the tape.
TapeLog LongSession(int actions) {
  CurrencyRegister reg;
  reg.SetVatRate(1, Real6(25.0L));
  TapeDocument doc(reg);
  doc.Press(TapeKey::Enter, Amount(100000));
  for (int i = 1; static_cast<int>(doc.Actions().size()) < actions; ++i) {
    switch (i % 8) {
      case 0: doc.Press(TapeKey::Clear, Amount(0)); break;
      case 1: doc.Press(TapeKey::Multiply, Amount(101)); break;
      case 2: doc.Press(TapeKey::Divide, Amount(99)); break;
      case 3: doc.Press(TapeKey::VatOrRecall, Amount(100)); break;
      case 4: doc.Press(TapeKey::Enter, Amount(100)); break;
      default: doc.Press(TapeKey::Enter, Amount(1234 + 17 * i)); break;
    }
  }
  return doc.Saved();
}

const TapeLog& LongSessionLog() {
  static const TapeLog log = LongSession(20000);
  return log;
}

// 900 additions corrected 19 100 times (a third of the corrections keep the amount): each
// correction once rewrote every line of the tape, which made opening such a file take
// seconds.
TapeLog CorrectedTape() {
  TapeLog log;
  int id = 1;
  for (; id <= 900; ++id) {
    TapeAction key;
    key.id = id;
    key.entry = Amount(100 * id + 25);
    log.actions.push_back(key);
  }
  for (int i = 0; id <= 20000; ++id, ++i) {
    TapeAction correct;
    correct.kind = ActionKind::CorrectLine;
    correct.id = id;
    const int line = 1 + (i * 7919) % 900;
    correct.target = LineKey{line, 0};
    correct.amount = *Amount(i % 3 == 0 ? 100 * line + 25 : 1000 + i);
    log.actions.push_back(correct);
  }
  return log;
}

// A tape file read, checked and replayed, as at start: the lines of the tape it gives, or
// the run marked failed.
std::size_t OpenTapeText(benchmark::State& st, const std::string& text) {
  auto read = ReadTapeFile(text);
  if (!std::holds_alternative<TapeLog>(read)) {
    st.SkipWithError("not read");
    return 0;
  }
  CurrencyRegister reg;
  TapeDocument opened(reg);
  if (!opened.Restore(std::get<TapeLog>(std::move(read))).ok()) st.SkipWithError("not opened");
  return opened.State().lines.size();
}

// The long session as the tape of `doc`, or the run marked failed.
void RestoreLongSession(benchmark::State& st, TapeDocument& doc) {
  if (!doc.Restore(LongSessionLog()).ok()) st.SkipWithError("not opened");
}

void BM_OpenLongTapeOfCorrections(benchmark::State& st) {
  const std::string text = WriteTapeFile(CorrectedTape());
  for (auto _ : st) benchmark::DoNotOptimize(OpenTapeText(st, text));
}
BENCHMARK(BM_OpenLongTapeOfCorrections)->Unit(benchmark::kMillisecond);

void BM_OpenLongTapeFile(benchmark::State& st) {
  const std::string text = WriteTapeFile(LongSessionLog());
  std::size_t lines = 0;
  for (auto _ : st) lines = OpenTapeText(st, text);
  st.counters["actions"] = static_cast<double>(LongSessionLog().actions.size());
  st.counters["lines"] = static_cast<double>(lines);
  st.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_OpenLongTapeFile)->Unit(benchmark::kMillisecond);

void BM_ReviseFirstLineOfALongTape(benchmark::State& st) {
  CurrencyRegister reg;
  TapeDocument doc(reg);
  RestoreLongSession(st, doc);
  if (doc.State().CorrectableTape) st.SkipWithError("the long session must take the replaying way");
  int typed = 500;
  for (auto _ : st) {
    const Revision r = doc.Correct(0, *Amount(typed++), AmountSign::AsTyped);
    if (r.status != RevisionStatus::Done) st.SkipWithError("not revised");
  }
}
BENCHMARK(BM_ReviseFirstLineOfALongTape)->Unit(benchmark::kMillisecond);

// What the user waits for: "Öppna remsa…" on the long tape, from the file on the disk to
// the list drawn with its last lines in view.
void BM_OpenLongTapeInThePage(benchmark::State& st) {
  testing::FakeHost host;
  auto& page = host.Open<TapePage>(kTapePage);
  const std::filesystem::path path = host.Dir() / "lang.remsa";
  std::ofstream(path, std::ios::binary) << WriteTapeFile(LongSessionLog());
  for (auto _ : st) {
    if (!page.OpenTapeFile(path)) st.SkipWithError("not opened");
    QApplication::processEvents();
    st.PauseTiming();
    page.Undo();  // back to the empty tape, so that every round opens the file anew
    QApplication::processEvents();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLongTapeInThePage)->Unit(benchmark::kMillisecond);

// A correction of the first line of the long tape as the page makes it: the log rewritten
// and replayed, then every line of the list brought in line.
void BM_CorrectTheLongTapeAndRefreshTheList(benchmark::State& st) {
  CurrencyRegister reg;
  TapeDocument doc(reg);
  RestoreLongSession(st, doc);
  if (doc.State().CorrectableTape) st.SkipWithError("the long session must take the replaying way");
  TapeLinesModel model([&doc]() -> const std::vector<std::string>& { return doc.State().lines; }, {});
  QListView list;
  list.setModel(&model);
  list.resize(374, 243);
  list.setUniformItemSizes(true);
  list.show();
  model.Refresh(0);
  QApplication::processEvents();
  int typed = 500;
  for (auto _ : st) {
    if (doc.Correct(0, *Amount(typed++), AmountSign::AsTyped).status != RevisionStatus::Done)
      st.SkipWithError("not revised");
    model.Refresh(0);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_CorrectTheLongTapeAndRefreshTheList)->Unit(benchmark::kMillisecond);

void BM_WriteLongTapeFile(benchmark::State& st) {
  std::size_t bytes = 0;
  for (auto _ : st) bytes = WriteTapeFile(LongSessionLog()).size();
  st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteLongTapeFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
