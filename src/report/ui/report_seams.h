#pragma once
// The seams of the printouts (see kit/seams.h): the output choice, the report devices and
// the progress of a long job. The program uses QtOutputChooser (TSkrivForm),
// QtReportPrinter and QtJobProgress; tests use the scripted stand-ins in
// tests/support/scripted_report.h, which still write real PDFs.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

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

// Told before the first page (0) and after each page painted: the pages painted so far and
// their count. False stops the painting there: the user chose Avbryt.
using PagePainted = std::function<bool(int done, int count)>;

// A laid-out report that can be painted on any paged device (preview, printer, PDF).
class PaintableReport {
 public:
  virtual ~PaintableReport() = default;
  virtual int PageCount() const = 0;
  // Paints every page, telling `painted` (which may be empty) as it goes; the device is
  // already set to A4 portrait without margins. False when `painted` stopped it.
  virtual bool Paint(QPagedPaintDevice& device, const PagePainted& painted) const = 0;
};

class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;
  // Each paints the report page by page, telling `painted`; where it says stop, the job
  // ends there: the preview closes, the printer's job is withdrawn, no PDF is made.
  //
  // The maximised preview, zoomed to the page width, titled after the report.
  virtual void Preview(ReportId id, const PaintableReport& report, QWidget* parent, const PagePainted& painted) = 0;
  // The print dialog, then the printer. With resetCopies the dialog starts from 1 copy;
  // otherwise from the count chosen the last time this report was printed.
  virtual void Print(ReportId id, const PaintableReport& report, bool resetCopies, QWidget* parent,
                     const PagePainted& painted) = 0;
  // The whole report as PDF bytes, without any dialog; RunReport writes them to the file.
  // Nothing when the painting was stopped.
  virtual std::optional<QByteArray> PdfBytes(const PaintableReport& report, const PagePainted& painted) = 0;
};

// A long job's progress: a printout page by page, an export row by row. The program's
// (QtJobProgress) shows a dialog with "Avbryt" once a job has run for about half a second,
// and keeps the window painting from then on; a shorter job shows nothing. Tests script it.
// Nothing here waits for the user.
class JobProgress {
 public:
  virtual ~JobProgress() = default;
  // `done` of the job's `steps` are done, as `text` says ("Skriver ut remsan … sida 12 av
  // 7 143"); the first call of a job starts its clock. False: the user chose Avbryt.
  virtual bool Step(const QString& text, int done, int steps) = 0;
  // The job has ended, however it ended; the next Step begins another.
  virtual void End() = 0;
};

}  // namespace numora
