#pragma once
#include <QApplication>

namespace numora {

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
