#pragma once
// The report devices of the program: the preview window, the print dialog with the
// printer, and PDF bytes. Each report keeps its own printer settings for the whole run,
// so a report that does not reset its copies starts from the count chosen last time.
#include <map>
#include <memory>

#include "report/ui/report_seams.h"

class QPrinter;
class QPrintPreviewDialog;
class QPrintPreviewWidget;

namespace numora {

// Scrolls a preview to the top of its first page.
void ShowTopOfFirstPage(QPrintPreviewWidget& view);

class QtReportPrinter : public ReportPrinter {
 public:
  QtReportPrinter();
  ~QtReportPrinter() override;

  void Preview(ReportId id, const PaintableReport& report, QWidget* parent, const PagePainted& painted) override;
  void Print(ReportId id, const PaintableReport& report, bool resetCopies, QWidget* parent,
             const PagePainted& painted) override;
  std::optional<QByteArray> PdfBytes(const PaintableReport& report, const PagePainted& painted) override;

  // The printer this report prints on (made on first use: default printer, A4 portrait).
  QPrinter& PrinterFor(ReportId id);

 protected:
  // The two modal steps, apart so that a test can stand in for the user.
  virtual void ShowPreview(QPrintPreviewDialog& dialog);
  virtual bool RunPrintDialog(QPrinter& printer, QWidget* parent);

 private:
  std::map<ReportId, std::unique_ptr<QPrinter>> printers_;
};

}  // namespace numora
