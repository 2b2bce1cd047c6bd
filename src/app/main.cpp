// Numora: the program entry. Creates the main window with the real seams and runs the
// event loop until the window closes. The program works in the directory it is started
// in, which must hold Valutor.dta. A file named on the command line is a saved tape to open.
#include <QApplication>
#include <filesystem>

#include "app/calc_form.h"
#include "app/end_signals.h"
#include "app/numora_application.h"
#include "app/qt_seams.h"
#include "app/text_size_menu.h"
#include "platform/path_text.h"
#include "currency/ui/rate_fetch.h"
#include "report/ui/job_progress.h"
#include "report/ui/report_printer.h"
#include "report/ui/skriv_form.h"

int main(int argc, char** argv) {
  // The text size kept under Arkiv is Qt's scale factor, which the application object reads.
  std::error_code ec;
  numora::ApplyKeptTextSize(std::filesystem::current_path(ec));
  numora::NumoraApplication app(argc, argv);
  numora::LeaveScaleFactorToThisProgram();
  numora::QtDialogs dialogs;
  numora::QtShell shell;
  numora::QtClipboard clipboard;
  numora::QtOutputChooser chooser;  // TSkrivForm, the output choice
  numora::QtReportPrinter printer;
  numora::QtFileDialogs files;
  numora::NetworkRateFetcher rates;  // the bank's rates, over the network
  numora::QtJobProgress progress;    // a long printout's or export's dialog
  numora::Seams seams{&dialogs, &shell, &clipboard, &chooser, &printer, &files, &rates, &progress};
  numora::TCalcForm form(seams);
  dialogs.SetParent(&form);
  files.SetParent(&form);
  progress.SetParent(&form);
  // `numora FILE` opens a saved tape once the window has started.
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1) form.OpenTapeAtStart(numora::PathFromUtf8(arguments.at(1).toStdString()));
  // A logout or `kill` ends the program as Ctrl+Q would, keeping the tape, asking nothing.
  numora::EndSignals endSignals;
  QObject::connect(&endSignals, &numora::EndSignals::received, &form, [&form] {
    form.EndWhenTold();
    QCoreApplication::exit(0);  // a dialog that was open ends too
  });
  form.show();
  if (form.StartupEnded()) return 0;
  return app.exec();
}
