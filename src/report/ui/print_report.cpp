#include "report/ui/print_report.h"

#include <QDateTime>
#include <cerrno>

#include "core/amounts.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "kit/seams.h"
#include "report/report_folder.h"
#include "report/report_layout.h"
#include "report/report_template.h"
#include "report/ui/job_progress.h"
#include "report/ui/report_engine.h"

namespace numora {

namespace {

void Message(const ReportHost& host, const QString& text) { host.dialogs->Message(text); }

QString CodeText(int code) { return QString::fromStdString(IntText(code)); }

// What is in the way when the file is there but is no regular file (a FIFO, a directory):
// its name and what it is, as a number would tell nobody.
QString NotRegularText(const std::filesystem::path& path, int code) {
  return QString::fromStdString(" " + Utf8Path(path) + ": " + FileErrorText(code) + ".");
}

// Every printout offers the screen, the printer and a PDF file.
OutputFlags PrintoutOutputs() {
  OutputFlags flags;
  flags.screen = true;
  flags.printer = true;
  flags.pdf = true;
  return flags;
}

void Status(const ReportHost& host, const QString& text) {
  if (host.showStatus) host.showStatus(text);
}

QString Subject(const ReportInfo& info) { return QString::fromUtf8(info.subject); }

// A PDF that cannot be written (a read-only Export/, a full disk) is said so; the user
// would otherwise look for a file that is not there. It replaces the earlier file whole,
// and only once every page is made: a failed write or a stopped one leaves that file as it
// was.
void ExportPdf(const ReportHost& host, const ReportInfo& info, const PaintableReport& report) {
  if (!ReadyFolder(host, host.exportDir)) return;
  const std::filesystem::path path = host.exportDir / info.pdfFile;
  std::optional<QByteArray> bytes;
  {
    LongJob job(host.progress, QStringLiteral("Skapar %1").arg(QString::fromUtf8(info.pdfFile)),
                QStringLiteral("sida"));
    bytes = host.printer->PdfBytes(report, job.Pages());
  }
  if (!bytes) {
    Status(host, QStringLiteral("Avbrutet: inget skrevs till %1.").arg(ShownPath(path)));
    return;
  }
  const int code =
      ReplaceFileWhole(path, std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
  if (IsNotRegularFileCode(code)) {
    Message(host, QStringLiteral("Kan ej skapa PDF-fil") + NotRegularText(path, code));
  } else if (code != 0) {
    Message(host, QStringLiteral("Kan ej skapa PDF-fil ") + QString::fromStdString(Utf8Path(path)) +
                      QStringLiteral(", fel nr ") + CodeText(code));
  }
}

void PrintOnPrinter(const ReportHost& host, ReportId id, const PaintableReport& report) {
  const ReportInfo& info = InfoOf(id);
  LongJob job(host.progress, QStringLiteral("Skriver ut ") + Subject(info), QStringLiteral("sida"));
  host.printer->Print(id, report, info.resetCopies, host.window, job.Pages());
  if (job.Stopped()) Status(host, QStringLiteral("Utskriften avbröts."));
}

void ShowPreview(const ReportHost& host, ReportId id, const PaintableReport& report) {
  LongJob job(host.progress, QStringLiteral("Förbereder förhandsvisningen av ") + Subject(InfoOf(id)),
              QStringLiteral("sida"));
  host.printer->Preview(id, report, host.window, job.Pages());
}

}  // namespace

QString ShownPath(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path relative = path.lexically_relative(std::filesystem::current_path(ec));
  const bool inside = !ec && !relative.empty() && *relative.begin() != "..";
  return QString::fromStdString((inside ? relative : path).generic_string());
}

bool ReadyFolder(const ReportHost& host, const std::filesystem::path& folder) {
  const int code = MakeFolderIfMissing(folder);
  if (code == 0) return true;
  const QString name = QString::fromStdString(Utf8Path(folder));
  Message(host,
          code == kErrorNotAFolder
              ? QStringLiteral("Kan ej skapa mappen %1: det finns redan en fil med det namnet.").arg(name)
              : QStringLiteral("Kan ej skapa mappen %1: %2.").arg(name, QString::fromStdString(FileErrorText(code))));
  return false;
}

bool CreateReportFile(const ReportHost& host, const std::string& name, ReportFile& file) {
  if (!ReadyFolder(host, host.reportDir)) return false;
  const int code = file.Create(host.reportDir, name);
  if (code == 0) return true;
  if (IsNotRegularFileCode(code))
    Message(host, QStringLiteral("Kan ej skapa rapportfil") + NotRegularText(file.Path(), code));
  else
    Message(host, QStringLiteral("Kan ej skapa rapportfil, fel nr ") + CodeText(code));
  return false;
}

bool CloseReportFile(const ReportHost& host, ReportFile& file) {
  const int code = file.Close();
  if (code == 0) return true;
  Message(host, QStringLiteral("Kan ej skapa rapportfil, fel nr ") + CodeText(code));
  return false;
}

void EraseReportFile(const ReportHost& host, const std::string& name) {
  const int code = EraseDataFile(host.reportDir, name);
  if (code != 0) Message(host, QStringLiteral("Kan ej radera rapportfil, fel nr ") + CodeText(code));
}

namespace {

// A data file already gone was erased by the same printout in another window, which wrote
// it after this one: what is asked for, no data file left behind, holds.
void EraseOwnReportFile(const ReportHost& host, const std::string& name) {
  const int code = EraseDataFile(host.reportDir, name);
  if (code != 0 && code != ENOENT) Message(host, QStringLiteral("Kan ej radera rapportfil, fel nr ") + CodeText(code));
}

}  // namespace

bool PrintReport(const ReportHost& host, ReportId id, const ReportRows& rows, const ReportValues& values) {
  const std::string name = InfoOf(id).dataFile;
  ReportFile file;
  if (!CreateReportFile(host, name, file)) return false;
  std::vector<Record> records = PrintedRecords(rows);
  for (const Record& record : records) file.WriteRecord(record);
  if (!CloseReportFile(host, file)) return false;
  RunReport(host, id, std::move(records), values);
  return true;
}

void RunReport(const ReportHost& host, ReportId id, std::vector<Record> records, const ReportValues& values) {
  const int choice = host.chooser->Choose(QString(), PrintoutOutputs());
  if (choice == kOutputCancel) return;

  const ReportInfo& info = InfoOf(id);
  ReportDocument document(TemplateOf(id), std::move(records), values, QDateTime::currentDateTime());
  if (choice == kOutputPrinter) {
    PrintOnPrinter(host, id, document);
  } else if (choice == kOutputPdf) {
    ExportPdf(host, info, document);
  } else {
    ShowPreview(host, id, document);
  }
  EraseOwnReportFile(host, info.dataFile);
}

}  // namespace numora
