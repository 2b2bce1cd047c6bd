#include "app/qt_seams.h"
#include "core/path_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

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

Answer QtDialogs::AskToSave(const QString& text) {
  QMessageBox box(QMessageBox::Question, kBoxTitle, text, QMessageBox::NoButton, parent_);
  QPushButton* save = box.addButton(QStringLiteral("Spara"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("Stäng utan att spara"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return Answer::Yes;
  if (box.clickedButton() == discard) return Answer::No;
  return Answer::Cancel;
}

Answer QtDialogs::AskDefaultNo(const QString& text) {
  const auto chosen = QMessageBox::question(parent_, kBoxTitle, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return chosen == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

bool QtShell::Open(const QUrl& target) { return QDesktopServices::openUrl(target); }

namespace {

std::filesystem::path PathOf(const QString& chosen) {
  return chosen.isEmpty() ? std::filesystem::path() : PathFromUtf8(chosen.toStdString());
}

QString TextOf(const std::filesystem::path& path) { return QString::fromStdString(Utf8Path(path)); }

}  // namespace

std::filesystem::path QtFileDialogs::ChooseFileToSave(const QString& title, const std::filesystem::path& proposed,
                                                      const QString& filter) {
  return PathOf(QFileDialog::getSaveFileName(parent_, title, TextOf(proposed), filter));
}

std::filesystem::path QtFileDialogs::ChooseFileToOpen(const QString& title, const std::filesystem::path& folder,
                                                      const QString& filter) {
  return PathOf(QFileDialog::getOpenFileName(parent_, title, TextOf(folder), filter));
}

void QtClipboard::SetText(const QString& text) { QApplication::clipboard()->setText(text); }

QString QtClipboard::Text() const { return QApplication::clipboard()->text(); }

}  // namespace numora
