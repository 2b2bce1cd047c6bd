#include "support/scripted_report.h"
#include "support/scripted_seams.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace numora::testing {

int ScriptedChooser::Choose(const QString& title, const OutputFlags& flags) {
  titles.push_back(title);
  offers.push_back(flags);
  return NextAnswer(answers, defaultAnswer);
}

void ScriptedReportPrinter::ShowPreview(QPrintPreviewDialog& dialog) {
  PreviewSeen seen;
  seen.maximised = dialog.windowState().testFlag(Qt::WindowMaximized);
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"));
    seen.fitToWidth =
        view->zoomMode() == QPrintPreviewWidget::FitToWidth && (fitWidth == nullptr || fitWidth->isChecked());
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

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace numora::testing
