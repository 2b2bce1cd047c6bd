#pragma once
#include <QApplication>

namespace numora {

// Qt's own texts (message box buttons, the print dialog, the preview) in Swedish whatever
// the machine's locale: Debian's qt_sv.qm where it is installed, then the program's own
// catalogue for what that one lacks. A catalogue that cannot be loaded leaves English.
// Returns how many catalogues were installed.
int InstallSwedishTranslations(QCoreApplication& app);

// The application object. Pages run their actions through PageWidget::RunAction, which
// shows an arithmetic error and ends the action; this is the last net under it, so that an
// error escaping from some other handler is reported instead of ending the program.
class NumoraApplication : public QApplication {
  Q_OBJECT
 public:
  NumoraApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace numora
