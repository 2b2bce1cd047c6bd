#include "app/numora_application.h"

#include <QMessageBox>

#include "core/real6.h"

namespace numora {

NumoraApplication::NumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("numora"));
  setApplicationDisplayName(QStringLiteral("Numora"));
}

bool NumoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const ArithmeticError& e) {
    QMessageBox::information(activeWindow(), QStringLiteral("Numora"), QString::fromUtf8(e.what()));
    return true;
  }
}

}  // namespace numora
