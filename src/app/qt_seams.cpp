#include "app/qt_seams.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>

namespace numora {

namespace {
const QString kBoxTitle = QStringLiteral("Numora");
}

void QtDialogs::Message(const QString& text) { QMessageBox::information(parent_, kBoxTitle, text, QMessageBox::Ok); }

Answer QtDialogs::Ask(const QString& text, bool withCancel) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  switch (QMessageBox::question(parent_, kBoxTitle, text, buttons, QMessageBox::Yes)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

void QtShell::Open(const QUrl& target) { QDesktopServices::openUrl(target); }

void QtClipboard::SetText(const QString& text) { QApplication::clipboard()->setText(text); }

QString QtClipboard::Text() const { return QApplication::clipboard()->text(); }

}  // namespace numora
