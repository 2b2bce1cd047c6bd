#pragma once
// The signals a desktop sends a program it wants ended: SIGTERM (a logout, a shutdown,
// `kill`), SIGHUP (the terminal or session gone) and SIGINT (Ctrl+C in a terminal). Each
// becomes `received` on the window's thread, where the window can end in order; a signal
// handler itself may do next to nothing. On Windows the session's end reaches the program
// as Qt's commitDataRequest instead.
#include <QObject>

class QSocketNotifier;

namespace numora {

class EndSignals : public QObject {
  Q_OBJECT
 public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

 signals:
  void received(int signal);

 private:
  void Read();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace numora
