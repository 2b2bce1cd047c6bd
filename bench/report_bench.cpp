// PDF export of the longest tape the calculator can hold (951 lines, 34 pages): from the
// tape's rows to the bytes of Remsa.pdf in Export/. Runs on the offscreen platform, as the
// export needs no window.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "report/data_file.h"
#include "report/report_layout.h"
#include "report/report_table.h"
#include "report/report_template.h"
#include "report/ui/report_engine.h"
#include "tape/tape_print.h"

namespace {

namespace fs = std::filesystem;
using namespace numora;

constexpr int kTapeLines = 951;
// The lines of a tape of 20 000 actions (bench_tape_document's long session).
constexpr int kLongSessionLines = 24000;

std::vector<std::string> LongTape(int lines = kTapeLines) {
  std::vector<std::string> tape;
  for (int i = 1; i <= lines; ++i) {
    const std::string amount = std::to_string(i * 7) + ".25";
    tape.push_back(i % 50 == 0 ? "=    inkl moms    =" + std::string(14 - amount.size(), ' ') + amount + "*"
                               : "+          7.25   =" + std::string(14 - amount.size(), ' ') + amount);
  }
  return tape;
}

ReportRows TapeRows(int lines = kTapeLines) { return TapeReportRows(LongTape(lines), {}); }

void BM_TapeLayout(benchmark::State& state) {
  const ReportTemplate& tape = TemplateOf(ReportId::Tape);
  const auto records = PrintedRecords(TapeRows());
  std::size_t pages = 0;
  for (auto _ : state) {
    pages = LayOut(tape, records).size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_TapeLayout)->Unit(benchmark::kMicrosecond);

// Make the printed cells of the rows, lay them out, render the PDF and write it: what the
// PDF button costs after the data file is written.
void BM_TapePdfExport(benchmark::State& state) {
  const ReportTemplate& tape = TemplateOf(ReportId::Tape);
  const fs::path dir = fs::temp_directory_path();
  const ReportRows rows = TapeRows(static_cast<int>(state.range(0)));
  const fs::path pdf = dir / "Remsa.pdf";
  int pages = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    ReportDocument document(tape, PrintedRecords(rows), {}, QDateTime::currentDateTime());
    const QByteArray out = RenderPdf(document).value_or(QByteArray());
    ReplaceFileWhole(pdf, std::string_view(out.constData(), static_cast<std::size_t>(out.size())));
    pages = document.PageCount();
    bytes = static_cast<std::size_t>(out.size());
  }
  state.counters["pages"] = pages;
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  fs::remove(pdf);
}
BENCHMARK(BM_TapePdfExport)->Arg(kTapeLines)->Arg(kLongSessionLines)->Unit(benchmark::kMillisecond);

}  // namespace
