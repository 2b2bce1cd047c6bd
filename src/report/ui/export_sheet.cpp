#include "report/ui/export_sheet.h"

#include "core/atomic_file.h"
#include "core/path_text.h"
#include "kit/seams.h"

namespace numora {

namespace {

// As the user finds it from the data directory (the working directory): "Export/Ranta.csv".
QString ShownPath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path relative = path.lexically_relative(std::filesystem::current_path(ec));
  const bool inside = !ec && !relative.empty() && *relative.begin() != "..";
  return QString::fromStdString((inside ? relative : path).generic_string());
}

}  // namespace

bool ExportSpreadsheet(const ReportHost& host, ReportId id, const std::vector<CsvRow>& rows) {
  const std::filesystem::path path = host.exportDir / InfoOf(id).csvFile;
  const int code = ReplaceFileWhole(path, CsvText(rows));
  if (code == 0) {
    if (host.showStatus) host.showStatus(QStringLiteral("Exporterat till %1").arg(ShownPath(path)));
    return true;
  }
  host.dialogs->Message(QStringLiteral("Kan ej skapa filen %1: %2")
                            .arg(QString::fromStdString(Utf8Path(path)), QString::fromStdString(FileErrorText(code))));
  return false;
}

}  // namespace numora
