#pragma once
// The seams as the running program has them: real message boxes, the desktop's "open",
// the system clipboard.
#include <QPointer>
#include <QWidget>

#include "kit/seams.h"

namespace numora {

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
