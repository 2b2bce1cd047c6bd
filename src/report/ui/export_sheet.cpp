#include "report/ui/export_sheet.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/path_text.h"
#include "kit/seams.h"
#include "report/ui/job_progress.h"
#include "report/ui/print_report.h"

namespace numora {

namespace {

// Rows written between two looks at the progress: a few milliseconds' work.
constexpr std::size_t kRowsAStep = 2000;

// The file's text, or nothing when the user stopped the export.
std::optional<std::string> CsvFileText(const ReportHost& host, const std::string& name, const std::vector<CsvRow>& rows) {
  LongJob job(host.progress, QStringLiteral("Exporterar till %1").arg(QString::fromStdString(name)),
              QStringLiteral("rad"));
  const int count = static_cast<int>(rows.size());
  std::string text(kUtf8Bom);
  for (std::size_t first = 0; first < rows.size(); first += kRowsAStep) {
    if (!job.Step(static_cast<int>(first), count)) return std::nullopt;
    AppendCsvRows(text, rows, first, std::min(rows.size(), first + kRowsAStep));
  }
  if (!job.Step(count, count)) return std::nullopt;
  return text;
}

}  // namespace

bool ExportSpreadsheet(const ReportHost& host, ReportId id, const ReportRows& reportRows) {
  const std::vector<CsvRow> rows = SheetRows(reportRows);
  if (!ReadyFolder(host, host.exportDir)) return false;
  const std::filesystem::path path = host.exportDir / InfoOf(id).csvFile;
  const std::optional<std::string> text = CsvFileText(host, InfoOf(id).csvFile, rows);
  if (!text) {
    if (host.showStatus) host.showStatus(QStringLiteral("Avbrutet: inget skrevs till %1.").arg(ShownPath(path)));
    return false;
  }
  const int code = ReplaceFileWhole(path, *text);
  if (code == 0) {
    if (host.showStatus) host.showStatus(QStringLiteral("Exporterat till %1").arg(ShownPath(path)));
    return true;
  }
  host.dialogs->Message(QStringLiteral("Kan ej skapa filen %1: %2")
                            .arg(QString::fromStdString(Utf8Path(path)), QString::fromStdString(FileErrorText(code))));
  return false;
}

}  // namespace numora
