/*
 * Qt's side of the seams the program calls for message boxes, questions, file choices, the
 * clipboard and handing addresses to the desktop. Every box comes from MakeMessageBox with the
 * same title and goes through ShowsPlainText; each question then maps the clicked button onto
 * Answer. Paths cross to and from QString through UTF-8, and an empty choice becomes an empty
 * path. The dialogs use parent_, which main sets once the form exists.
 */
#include "app/qt_seams.h"
#include "platform/path_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "kit/plain_text.h"

namespace numora {

namespace {
const QString kBoxTitle = QStringLiteral("Numora");
}

// As QMessageBox::information and ::question build theirs, but plain.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) {
  // The box is made without text, and the text is set only after ShowsPlainText, so it is shown
  // with the format that call sets.
  auto box = std::make_unique<QMessageBox>(icon, kBoxTitle, QString(), QMessageBox::NoButton, parent);
  ShowsPlainText(box.get());
  box->setText(text);
  box->setStandardButtons(buttons);
  box->setDefaultButton(defaultButton);
  return box;
}

namespace {

// The button that closed the box; Cancel when it was closed without one.
QMessageBox::StandardButton Shown(QMessageBox& box) {
  // A result of -1 counts as Cancel; otherwise the clicked button's standard value is returned.
  if (box.exec() == -1) return QMessageBox::Cancel;
  return box.standardButton(box.clickedButton());
}

}  // namespace

void QtDialogs::Message(const QString& text) {
  Shown(*MakeMessageBox(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok));
}

Answer QtDialogs::Ask(const QString& text, bool withCancel) {
  QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  // Yes is the default, so Enter answers Yes. Any result other than Yes or No becomes Cancel, even
  // when withCancel left no Cancel button.
  switch (Shown(*MakeMessageBox(parent_, QMessageBox::Question, text, buttons, QMessageBox::Yes))) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

Answer QtDialogs::AskToSave(const QString& text) {
  const auto box = MakeMessageBox(parent_, QMessageBox::Question, text, QMessageBox::NoButton, QMessageBox::NoButton);
  QPushButton* save = box->addButton(QStringLiteral("Spara"), QMessageBox::AcceptRole);
  QPushButton* discard = box->addButton(QStringLiteral("Stäng utan att spara"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Avbryt"), QMessageBox::RejectRole);
  box->setDefaultButton(save);
  // Esc answers as the cancel button. A box closed without any of the three buttons also falls
  // through to Cancel below.
  box->setEscapeButton(cancel);
  box->exec();
  if (box->clickedButton() == save) return Answer::Yes;
  if (box->clickedButton() == discard) return Answer::No;
  return Answer::Cancel;
}

// The question quotes the bank's figures: plain text, as every box.
Answer QtDialogs::AskDefaultNo(const QString& text) {
  const auto box =
      MakeMessageBox(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return Shown(*box) == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

// False when no program on the desktop took the address.
bool QtShell::Open(const QUrl& target) { return QDesktopServices::openUrl(target); }

namespace {

std::filesystem::path PathOf(const QString& chosen) {
  // A cancelled dialog returns an empty string, which becomes an empty path rather than a path to
  // the current directory.
  return chosen.isEmpty() ? std::filesystem::path() : PathFromUtf8(chosen.toStdString());
}

QString TextOf(const std::filesystem::path& path) { return QString::fromStdString(Utf8Path(path)); }

}  // namespace

std::filesystem::path QtFileDialogs::ChooseFileToSave(const QString& title, const std::filesystem::path& proposed,
                                                      const QString& filter) {
  // The proposed path is the dialog's starting name and folder.
  return PathOf(QFileDialog::getSaveFileName(parent_, title, TextOf(proposed), filter));
}

std::filesystem::path QtFileDialogs::ChooseFileToOpen(const QString& title, const std::filesystem::path& folder,
                                                      const QString& filter) {
  return PathOf(QFileDialog::getOpenFileName(parent_, title, TextOf(folder), filter));
}

// The system clipboard, not the X11 selection.
void QtClipboard::SetText(const QString& text) { QApplication::clipboard()->setText(text); }

QString QtClipboard::Text() const { return QApplication::clipboard()->text(); }

}  // namespace numora
