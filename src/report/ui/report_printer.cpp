#include "report/ui/report_printer.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "report/ui/report_engine.h"

namespace numora {

namespace {

void SetUpPrinter(QPrinter& printer) {
  printer.setDocName(QStringLiteral("Report"));
  // The templates measure from the paper's edge, margins included.
  printer.setFullPage(true);
  SetReportPage(printer);
}

}  // namespace

QtReportPrinter::QtReportPrinter() = default;
QtReportPrinter::~QtReportPrinter() = default;

QPrinter& QtReportPrinter::PrinterFor(ReportId id) {
  auto& printer = printers_[id];
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetUpPrinter(*printer);
  }
  return *printer;
}

void QtReportPrinter::Preview(const PaintableReport& report, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer);
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&report](QPrinter* target) { report.Paint(*target); });
  dialog.setWindowState(Qt::WindowMaximized);
  // Through the dialog's own action, so that its tool bar shows the zoom it has.
  if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"))) {
    fitWidth->trigger();
  } else if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    view->fitToWidth();
  }
  ShowPreview(dialog);
}

void QtReportPrinter::Print(ReportId id, const PaintableReport& report, bool resetCopies, QWidget* parent) {
  QPrinter& printer = PrinterFor(id);
  if (resetCopies) printer.setCopyCount(1);
  if (!RunPrintDialog(printer, parent)) return;
  report.Paint(printer);
}

QByteArray QtReportPrinter::PdfBytes(const PaintableReport& report) { return RenderPdf(report); }

void QtReportPrinter::ShowPreview(QPrintPreviewDialog& dialog) { dialog.exec(); }

bool QtReportPrinter::RunPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace numora
