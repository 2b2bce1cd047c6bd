#include "report/ui/export_sheet.h"

#include "core/atomic_file.h"
#include "kit/seams.h"

namespace numora {

bool ExportSpreadsheet(const ReportHost& host, ReportId id, const std::vector<CsvRow>& rows) {
  const std::filesystem::path path = host.exportDir / InfoOf(id).csvFile;
  const int code = ReplaceFileWhole(path, CsvText(rows));
  if (code == 0) return true;
  host.dialogs->Message(QStringLiteral("Kan ej skapa filen %1: %2")
                            .arg(QString::fromStdString(path.string()), QString::fromStdString(FileErrorText(code))));
  return false;
}

}  // namespace numora
