#pragma once
// Stand-ins for the report seams. The output choice is answered from a queue; the
// printer is the program's own QtReportPrinter with only its two modal steps scripted,
// so that the PDF route writes real files and the printer route really paints (into a
// PDF file in place of paper). support/fake_host.h puts them behind a PageHost.
#include <QSize>
#include <QStringList>
#include <deque>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "report/ui/report_printer.h"
#include "report/ui/report_seams.h"
#include "support/files.h"  // FileBytes, which the printout tests read their files with

namespace numora::testing {

class ScriptedChooser : public OutputChooser {
 public:
  int Choose(const QString& title, const OutputFlags& flags) override;

  QStringList titles;               // every title asked with, in order
  std::vector<OutputFlags> offers;  // the flags of every choice
  std::deque<int> answers;          // when empty, defaultAnswer
  int defaultAnswer = kOutputCancel;
  // What happens while the choice is open (another window's printout), before the answer.
  std::function<void()> whileOpen;
};

// The progress of a long job, answered without a window: every step is recorded, and the
// user's Avbryt comes at a step chosen beforehand.
class ScriptedJobProgress : public JobProgress {
 public:
  bool Step(const QString& text, int done, int steps) override;
  void End() override;

  QStringList texts;     // the text of every step, in order
  int jobs = 0;          // jobs begun (a first step after an end)
  int cancelAfter = -1;  // Avbryt once this many steps of a job are done; -1: never
  bool running = false;
};

class ScriptedReportPrinter : public QtReportPrinter {
 public:
  struct PreviewSeen {
    bool maximised = false;
    bool fitToWidth = false;
    int pages = 0;  // pages the preview window laid out
    QString title;
    QSize size;  // its size before any maximising
    // With showPreviewWindow: the view showed the top of page 1 once the window was up.
    bool atTopOfFirstPage = false;
    bool closedByItself = false;  // the preview closed without the user (its painting stopped)
  };
  struct PrintSeen {
    int copiesShown = 0;  // the copy count the print dialog opened with
    QString jobName;      // what the printer's queue shows
  };

  std::vector<PreviewSeen> previews;
  // Shows the preview window for a moment (never modal) to see where it opens.
  bool showPreviewWindow = false;
  std::vector<PrintSeen> prints;
  // The print dialog's answer: accept (with this copy count) or cancel.
  bool acceptPrintDialog = true;
  int copiesChosen = 1;
  // Where the printer's paper goes: a PDF file, never a real printer.
  std::filesystem::path printedFile = DefaultPrintedFile();
  static std::filesystem::path DefaultPrintedFile();

 protected:
  void ShowPreview(QPrintPreviewDialog& dialog) override;
  bool RunPrintDialog(QPrinter& printer, QWidget* parent) override;
};

}  // namespace numora::testing
