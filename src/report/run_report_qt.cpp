#include "report/run_report_qt.h"

#include <QDateTime>

#include "app/page_host.h"
#include "core/amounts.h"
#include "report/report_engine_qt.h"
#include "report/report_layout.h"
#include "report/report_template.h"

namespace numora {

namespace {

void Message(PageHost& host, const QString& text) { host.GetSeams().dialogs->Message(text); }

QString CodeText(int code) { return QString::fromStdString(IntText(code)); }

// Every printout offers the screen, the printer and a PDF file.
OutputFlags PrintoutOutputs() {
  OutputFlags flags;
  flags.screen = true;
  flags.printer = true;
  flags.pdf = true;
  return flags;
}

// A PDF that cannot be written (no Export/ directory, a read-only one, a full disk) is
// said so; the user would otherwise look for a file that is not there.
void ExportPdf(PageHost& host, const PaintableReport& report, const std::filesystem::path& path) {
  const QByteArray bytes = host.GetSeams().printer->PdfBytes(report);
  const int code = WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (code != 0) {
    Message(host, QStringLiteral("Kan ej skapa PDF-fil ") + QString::fromStdString(path.string()) +
                      QStringLiteral(", fel nr ") + CodeText(code));
  }
}

}  // namespace

bool CreateReportFile(PageHost& host, const std::string& name, ReportFile& file) {
  const int code = file.Create(host.Shell().ReportDir, name);
  if (code == 0) return true;
  Message(host, QStringLiteral("Kan ej skapa rapportfil, fel nr ") + CodeText(code));
  return false;
}

bool CloseReportFile(PageHost& host, ReportFile& file) {
  const int code = file.Close();
  if (code == 0) return true;
  Message(host, QStringLiteral("Kan ej skapa rapportfil, fel nr ") + CodeText(code));
  return false;
}

void EraseReportFile(PageHost& host, const std::string& name) {
  const int code = EraseDataFile(host.Shell().ReportDir, name);
  if (code != 0) Message(host, QStringLiteral("Kan ej radera rapportfil, fel nr ") + CodeText(code));
}

int ChooseOutput(PageHost& host, const QString& title, const OutputFlags& flags) {
  return host.GetSeams().chooser->Choose(title, flags);
}

void RunReport(PageHost& host, ReportId id, const ReportValues& extra) {
  const int choice = ChooseOutput(host, QString(), PrintoutOutputs());
  if (choice == kOutputCancel) return;

  const ReportInfo& info = InfoOf(id);
  const ReportTemplate& report = TemplateOf(id);
  const ShellState& shell = host.Shell();
  // The records are read in full here, so the data file is released before any output.
  ReportDocument document(report, ReadRecords(report.pipeline, ReadDataLines(shell.ReportDir / info.dataFile)), extra,
                          QDateTime::currentDateTime());
  ReportPrinter& printer = *host.GetSeams().printer;
  if (choice == kOutputPrinter) {
    printer.Print(id, document, info.resetCopies, host.MainWindow());
  } else if (choice == kOutputPdf) {
    ExportPdf(host, document, shell.ExportDir / info.pdfFile);
  } else {
    printer.Preview(document, host.MainWindow());
  }
  EraseReportFile(host, info.dataFile);
}

}  // namespace numora
