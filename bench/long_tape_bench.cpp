// The longest tape a document holds, 200 000 actions, in the page as the user meets it:
// the file opened and shown (read, checked, replayed, the list filled and drawn), and one
// line corrected from the keys (the amount typed into the correction field, Enter, the list
// brought in line and drawn). Two kinds of tape: a correctable one, 950 plain additions
// corrected again and again, whose corrections change rows; and one of multiplications,
// divisions, percentages and VAT totals, whose corrections replay the whole log.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <fstream>

#include "support/fake_host.h"
#include "tape/tape_document.h"
#include "tape/tape_file.h"
#include "tape/ui/tape_page.h"

namespace numora {
namespace {

constexpr int kActions = 200000;
// The corrections each run of the correction benchmark makes.
constexpr int kCorrections = 10;

std::optional<Real6> Amount(int cents) { return Real6(static_cast<Extended>(cents) / 100); }

// 950 additions (the line limit), then corrections of them, up to `actions` in all.
// A correctable tape's correction is one more action, so the benchmark leaves room for
// the ones it makes.
TapeLog CorrectableTape(int actions) {
  TapeLog log;
  int id = 1;
  for (; id <= kTapeLineLimit; ++id) {
    TapeAction key;
    key.id = id;
    key.entry = Amount(100 * id + 25);
    log.actions.push_back(key);
  }
  for (int i = 0; id <= actions; ++id, ++i) {
    TapeAction correct;
    correct.kind = ActionKind::CorrectLine;
    correct.id = id;
    const int line = 1 + (i * 7919) % kTapeLineLimit;
    correct.target = LineKey{line, 0};
    correct.amount = *Amount(i % 3 == 0 ? 100 * line + 25 : 1000 + i);
    log.actions.push_back(correct);
  }
  return log;
}

// A key on the tape; where the balance would grow beyond what the tape holds, it is first
// divided down, as a user would start afresh.
void PressWithinBounds(TapeDocument& doc, TapeKey key, std::optional<Real6> entry) {
  for (int tries = 0; tries < 3; ++tries) {
    try {
      doc.Press(key, entry);
      return;
    } catch (const ArithmeticError&) {
      doc.Press(TapeKey::Divide, Amount(999999999));
    }
  }
}

// A session of real work, one line an action on the whole: additions up to the line
// limit, then multiplications and divisions, a percentage and a VAT total now and then
// (about 200 000 lines, 7 100 printed pages).
TapeLog ReplayedTape(int actions) {
  CurrencyRegister reg;
  reg.SetVatRate(1, Real6(25.0L));
  TapeDocument doc(reg);
  for (int i = 0; doc.State().lines.size() < static_cast<std::size_t>(kTapeLineLimit); ++i)
    doc.Press(TapeKey::Enter, Amount(1234 + 17 * i));
  for (int i = 1; static_cast<int>(doc.Actions().size()) < actions; ++i) {
    switch (i % 50) {
      case 0: PressWithinBounds(doc, TapeKey::VatOrRecall, Amount(100)); break;
      case 1: PressWithinBounds(doc, TapeKey::Enter, Amount(100)); break;
      case 2: PressWithinBounds(doc, TapeKey::Percent, Amount(1200)); break;
      case 3: PressWithinBounds(doc, TapeKey::Enter, Amount(5000)); break;
      default: PressWithinBounds(doc, i % 2 ? TapeKey::Multiply : TapeKey::Divide, Amount(i % 2 ? 103 : 101)); break;
    }
  }
  return doc.Saved();
}

enum TapeKind { kCorrectable = 0, kReplayed = 1 };

const std::string& TapeText(int kind) {
  static const std::string correctable = WriteTapeFile(CorrectableTape(kActions - kCorrections));
  static const std::string replayed = WriteTapeFile(ReplayedTape(kActions));
  return kind == kCorrectable ? correctable : replayed;
}

// The tape page on a window of its own, with the tape's file written beside it.
struct PageWithTapeFile {
  testing::FakeHost host;
  TapePage& page = host.Open<TapePage>(kTapePage);
  std::filesystem::path path = host.Dir() / "lang.remsa";
  QAbstractItemView* list = host.Find<QAbstractItemView>("boxRemsa");

  explicit PageWithTapeFile(int kind) { std::ofstream(path, std::ios::binary) << TapeText(kind); }
  bool Open() {
    const bool opened = page.OpenTapeFile(path);
    QApplication::processEvents();
    return opened;
  }
};

void Count(benchmark::State& st, const TapePage& page) {
  st.counters["actions"] = static_cast<double>(page.Document().Actions().size());
  st.counters["lines"] = static_cast<double>(page.Document().State().lines.size());
}

void BM_OpenLongTapeInThePage(benchmark::State& st) {
  PageWithTapeFile tape(static_cast<int>(st.range(0)));
  for (auto _ : st) {
    if (!tape.Open()) st.SkipWithError("not opened");
    st.PauseTiming();
    tape.page.Undo();  // back to the empty tape, so that every round opens the file anew
    QApplication::processEvents();
    st.ResumeTiming();
  }
  tape.Open();
  Count(st, tape.page);
}
BENCHMARK(BM_OpenLongTapeInThePage)
    ->ArgName("replayed")
    ->Arg(kCorrectable)
    ->Arg(kReplayed)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The first line corrected from the keys: selected, Enter opens the correction with its
// amount, a new amount typed, Enter takes it.
void BM_CorrectALineOfTheLongTape(benchmark::State& st) {
  PageWithTapeFile tape(static_cast<int>(st.range(0)));
  if (!tape.Open()) st.SkipWithError("not opened");
  auto* field = tape.host.Field("NyttBelopp");
  int typed = 500;
  for (auto _ : st) {
    tape.list->setFocus();
    tape.list->setCurrentIndex(tape.list->model()->index(0, 0));
    QTest::keyClick(tape.list, Qt::Key_Return);
    if (!field->hasFocus()) st.SkipWithError("no correction opened");
    QTest::keyClicks(field, QString::number(typed++));
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
  }
  Count(st, tape.page);
}
BENCHMARK(BM_CorrectALineOfTheLongTape)
    ->ArgName("replayed")
    ->Arg(kCorrectable)
    ->Arg(kReplayed)
    ->Iterations(kCorrections)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace numora
