#include "support/scripted_report.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace numora::testing {

int ScriptedChooser::Choose(const QString& title, const OutputFlags& flags) {
  titles.push_back(title);
  offers.push_back(flags);
  if (answers.empty()) return defaultAnswer;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedReportPrinter::ShowPreview(QPrintPreviewDialog& dialog) {
  PreviewSeen seen;
  seen.maximised = dialog.windowState().testFlag(Qt::WindowMaximized);
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"));
    seen.fitToWidth = view->zoomMode() == QPrintPreviewWidget::FitToWidth && (fitWidth == nullptr || fitWidth->isChecked());
    view->updatePreview();
    seen.pages = view->pageCount();
  }
  previews.push_back(seen);
}

bool ScriptedReportPrinter::RunPrintDialog(QPrinter& printer, QWidget*) {
  PrintSeen seen;
  seen.copiesShown = printer.copyCount();
  prints.push_back(seen);
  if (!acceptPrintDialog) return false;
  printer.setCopyCount(copiesChosen);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(printedFile.string()));
  return true;
}

std::filesystem::path ScriptedReportPrinter::DefaultPrintedFile() {
  return std::filesystem::temp_directory_path() / ("numora_printed_" + std::to_string(::getpid()) + ".pdf");
}

PrintingHost::PrintingHost() {
  const std::filesystem::path root = Dir();
  std::filesystem::create_directory(root / "RPD");
  std::filesystem::create_directory(root / "Export");
  shell.StartDir = root;
  shell.ReportDir = root / "RPD";
  shell.ExportDir = root / "Export";
  seams.dialogs = &dialogs;
  seams.chooser = &chooser;
  seams.printer = &printer;
  printer.printedFile = root / "printed.pdf";
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

}  // namespace numora::testing
