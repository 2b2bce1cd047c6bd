#pragma once
// The two seams of the printouts (see app/seams.h): the output choice and the report
// devices. The program uses QtOutputChooser (TSkrivForm) and QtReportPrinter; tests use
// the scripted stand-ins in tests/support/scripted_report.h, which still write real PDFs.
#include <QByteArray>
#include <QString>

#include "report/report_table.h"

class QPagedPaintDevice;
class QWidget;

namespace numora {

// Results of the output choice; the numbers are the dialog's results (3, 4 and 6 were
// outputs the program never offered).
enum OutputChoice : int { kOutputCancel = 0, kOutputScreen = 1, kOutputPrinter = 2, kOutputPdf = 5 };

// Which output buttons the dialog offers ("Avbryt" is always there).
struct OutputFlags {
  bool screen = false;
  bool printer = false;
  bool pdf = false;
};

class OutputChooser {
 public:
  virtual ~OutputChooser() = default;
  // Shows the choice modally; returns an OutputChoice (0 when cancelled or closed).
  virtual int Choose(const QString& title, const OutputFlags& flags) = 0;
};

// A laid-out report that can be painted on any paged device (preview, printer, PDF).
class PaintableReport {
 public:
  virtual ~PaintableReport() = default;
  virtual int PageCount() const = 0;
  // Paints every page; the device is already set to A4 portrait without margins.
  virtual void Paint(QPagedPaintDevice& device) const = 0;
};

class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  // The maximised preview, zoomed to the page width, titled after the report.
  virtual void Preview(ReportId id, const PaintableReport& report, QWidget* parent) = 0;
  // The print dialog, then the printer. With resetCopies the dialog starts from 1 copy;
  // otherwise from the count chosen the last time this report was printed.
  virtual void Print(ReportId id, const PaintableReport& report, bool resetCopies, QWidget* parent) = 0;
  // The whole report as PDF bytes, without any dialog; RunReport writes them to the file.
  virtual QByteArray PdfBytes(const PaintableReport& report) = 0;
};

}  // namespace numora
