#include "report/ui/print_report.h"

#include <QDateTime>

#include "core/amounts.h"
#include "core/atomic_file.h"
#include "core/path_text.h"
#include "kit/seams.h"
#include "report/report_layout.h"
#include "report/report_template.h"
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

// A PDF that cannot be written (no Export/ directory, a read-only one, a full disk) is
// said so; the user would otherwise look for a file that is not there. It replaces the
// earlier file whole, so a failed write leaves that one as it was.
void ExportPdf(const ReportHost& host, const PaintableReport& report, const std::filesystem::path& path) {
  const QByteArray bytes = host.printer->PdfBytes(report);
  const int code = ReplaceFileWhole(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (IsNotRegularFileCode(code)) {
    Message(host, QStringLiteral("Kan ej skapa PDF-fil") + NotRegularText(path, code));
  } else if (code != 0) {
    Message(host, QStringLiteral("Kan ej skapa PDF-fil ") + QString::fromStdString(Utf8Path(path)) +
                      QStringLiteral(", fel nr ") + CodeText(code));
  }
}

}  // namespace

bool CreateReportFile(const ReportHost& host, const std::string& name, ReportFile& file) {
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

bool PrintReport(const ReportHost& host, ReportId id, const std::vector<std::string>& lines,
                 const ReportValues& values) {
  const std::string name = InfoOf(id).dataFile;
  ReportFile file;
  if (!CreateReportFile(host, name, file)) return false;
  for (const std::string& line : lines) file.WriteLine(line);
  if (!CloseReportFile(host, file)) return false;
  RunReport(host, id, values);
  return true;
}

void RunReport(const ReportHost& host, ReportId id, const ReportValues& values) {
  const int choice = host.chooser->Choose(QString(), PrintoutOutputs());
  if (choice == kOutputCancel) return;

  const ReportInfo& info = InfoOf(id);
  const ReportTemplate& report = TemplateOf(id);
  // The records are read in full here, so the data file is released before any output.
  ReportDocument document(report, ReadRecords(report.pipeline, ReadDataLines(host.reportDir / info.dataFile)), values,
                          QDateTime::currentDateTime());
  ReportPrinter& printer = *host.printer;
  if (choice == kOutputPrinter) {
    printer.Print(id, document, info.resetCopies, host.window);
  } else if (choice == kOutputPdf) {
    ExportPdf(host, document, host.exportDir / info.pdfFile);
  } else {
    printer.Preview(id, document, host.window);
  }
  EraseReportFile(host, info.dataFile);
}

}  // namespace numora
