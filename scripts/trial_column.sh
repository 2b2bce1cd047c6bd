#!/usr/bin/env bash
# Proves what docs/architecture.md says about adding a column to a printout: in a scratch
# copy of the sources, a running number is added to the amortisation plan's rows
# (PlanReportRows in src/finance/annuity.cpp: its header cell and its cell) and to the
# plan's template (src/report/report_template.cpp: the column's name and where it is
# printed). Nothing else is touched. The copy's finance_ui tests are built with one extra
# test that prints the plan to PDF and exports it, through the same calls the plan window
# makes, and sees the column in both: the running number 300 on the PDF's last page and a
# "Löpnummer" column in Annuitet.csv.
#
#   scripts/trial_column.sh       a few minutes on 2 cores with a warm ccache; the copy
#                                 is removed after
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Beside the sources, so that ccache (base directory /work or wherever they are) finds
# what the real build already compiled.
scratch=$(mktemp -d "$(dirname "$root")/.numora-trial-column-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
git -C "$root" ls-files -z | (cd "$root" && tar --null -T - -cf -) | tar -xf - -C "$scratch"

python3 - "$scratch" <<'EOF'
import sys
root = sys.argv[1]

def change(path, old, new):
    full = f"{root}/{path}"
    text = open(full, encoding="utf-8").read()
    if old not in text:
        sys.exit(f"trial column: {path} no longer has the expected text:\n{old}")
    open(full, "w", encoding="utf-8").write(text.replace(old, new, 1))

# The row type: a header cell and the running number of each payment.
change("src/finance/annuity.cpp", 'WordsCell("Årets amortering")})};',
       'WordsCell("Årets amortering"), WordsCell("Löpnummer")})};')
change("src/finance/annuity.cpp", "PrintOnly(OreOrBlank(yearEnd, y.payments))}});",
       "PrintOnly(OreOrBlank(yearEnd, y.payments)), CountCell(static_cast<std::int64_t>(i) + 1)}});")
# The template: the column's name and its place in the payment's band.
change("src/report/report_template.cpp", '"YearAmort", "YearBetalning"};',
       '"YearAmort", "YearBetalning", "Lopnummer"};')
change("src/report/report_template.cpp",
       'Field({144.0, 0.529, 30.0, 3.969}, "Skuld", kArial10, Align::Right)}};',
       'Field({144.0, 0.529, 30.0, 3.969}, "Skuld", kArial10, Align::Right),\n'
       '               Field({175.0, 0.529, 9.0, 3.969}, "Lopnummer", kArial10, Align::Right)}};')
EOF

echo "The copy differs from the sources in:"
diff -ru "$root/src" "$scratch/src" | grep '^[-+][^-+]' || true

# The check: the plan printed to PDF and exported, as the plan window does it.
cat >"$scratch/tests/finance/ui/trial_column_test.cpp" <<'EOF'
#include <gtest/gtest.h>

#include <sstream>

#include "core/csv.h"
#include "finance/annuity.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/pdf_text.h"

namespace numora::testing {
namespace {

TEST(TrialColumn, ThePdfAndTheSheetBothCarryTheColumn) {
  AnnuityFigures loan;
  loan.loan = 1000000.0L;
  loan.rate = 4.5L;
  loan.years = 25;
  loan.perYear = 12;
  const ReportRows rows = PlanReportRows(MakePlanTable(loan, PlanKind::Rounded));
  FakeHost host;
  host.chooser.answers = {kOutputPdf};
  ASSERT_TRUE(PrintReport(host.Reports(), ReportId::AnnuityPlan, rows));
  ASSERT_TRUE(ExportSpreadsheet(host.Reports(), ReportId::Annuity, rows));

  const auto pdf = host.shell.ExportDir / "Amorteringsplan.pdf";
  const int pages = PdfPageCount(pdf);
  const std::string lastPage = PdfText(pdf, pages);
  std::printf("trial column: the PDF's last page (%d of %d):\n%s\n", pages, pages, lastPage.c_str());
  // The last payment's line ends in its running number.
  std::istringstream lines(lastPage);
  bool numbered = false;
  for (std::string line; std::getline(lines, line);) {
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.find("25 - 12") != std::string::npos) numbered = line.ends_with(" 300");
  }
  EXPECT_TRUE(numbered);

  const std::vector<CsvRow> sheet = ReadCsvText(FileBytes(host.shell.ExportDir / "Annuitet.csv"));
  ASSERT_GE(sheet.size(), 302u);
  std::printf("trial column: the sheet's header: %s\n", [&] {
    std::string s;
    for (const std::string& cell : sheet[1]) s += cell + ";";
    return s;
  }().c_str());
  EXPECT_EQ(sheet[1].back(), "Löpnummer");
  EXPECT_EQ(sheet[301].back(), "300");  // title, header, then 300 payments
}

}  // namespace
}  // namespace numora::testing
EOF

log=$scratch/build.log
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
fi
if ! { (cd "$scratch" && cmake --preset test -B build-test) &&
  cmake --build "$scratch/build-test" -j"$(nproc)" --target finance_ui_tests; } >"$log" 2>&1; then
  tail -40 "$log" >&2
  echo "trial column: the copy did not build" >&2
  exit 1
fi
QT_QPA_PLATFORM=offscreen "$scratch/build-test/tests/finance_ui_tests" --gtest_filter='TrialColumn.*'
