#pragma once
// The seams as the running program has them: real message boxes, the desktop's "open",
// the system clipboard.
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "kit/seams.h"

namespace numora {

// The program's message box, not yet shown: titled "Numora", its text shown as plain text
// whatever it quotes (a file name, a line of a file, the bank's answer).
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton);

class QtDialogs : public Dialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Message(const QString& text) override;
  Answer Ask(const QString& text, bool withCancel) override;
  Answer AskToSave(const QString& text) override;
  Answer AskDefaultNo(const QString& text) override;

 private:
  QPointer<QWidget> parent_;
};

class QtShell : public Shell {
 public:
  bool Open(const QUrl& target) override;
};

class QtFileDialogs : public FileDialogs {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::filesystem::path ChooseFileToSave(const QString& title, const std::filesystem::path& proposed,
                                         const QString& filter) override;
  std::filesystem::path ChooseFileToOpen(const QString& title, const std::filesystem::path& folder,
                                         const QString& filter) override;

 private:
  QPointer<QWidget> parent_;
};

class QtClipboard : public Clipboard {
 public:
  void SetText(const QString& text) override;
  QString Text() const override;
};

}  // namespace numora
