// Numora: the program entry. Creates the main window with the real seams and runs the
// event loop until the window closes. The program works in the directory it is started
// in, which must hold Valutor.dta.
#include <QApplication>

#include "app/calc_form.h"
#include "app/numora_application.h"
#include "app/qt_seams.h"
#include "report/ui/report_printer.h"
#include "report/ui/skriv_form.h"

int main(int argc, char** argv) {
  numora::NumoraApplication app(argc, argv);
  numora::QtDialogs dialogs;
  numora::QtShell shell;
  numora::QtClipboard clipboard;
  numora::QtOutputChooser chooser;  // TSkrivForm, the output choice
  numora::QtReportPrinter printer;
  numora::Seams seams{&dialogs, &shell, &clipboard, &chooser, &printer};
  numora::TCalcForm form(seams);
  dialogs.SetParent(&form);
  form.show();
  if (form.StartupEnded()) return 0;
  return app.exec();
}
