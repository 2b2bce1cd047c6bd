#pragma once
// The handbook in a window of the program's own. F1 and "Öppna handboken" ask the desktop
// to open the handbook, numora.html beside the program, in the user's browser; where no
// program takes it (a desktop without a browser, a terminal server) the handbook still
// has to be readable, so it opens here: a QTextBrowser with its pictures, its links
// within the handbook followed in the window, addresses outside it handed to the desktop.
// Esc closes the window.
#include <QUrl>
#include <QWidget>

#include "kit/seams.h"

class QTextBrowser;

namespace numora {

class HandbookWindow : public QWidget {
  Q_OBJECT
 public:
  HandbookWindow(const Seams& seams, QWidget* parent);

  void ShowHandbook(const QUrl& handbook);
  QTextBrowser* Browser() const { return browser_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowLink(const QUrl& link);

  Seams seams_;
  QTextBrowser* browser_ = nullptr;
};

// The handbook in the desktop's browser, or else in the program's own window, made once
// as a window of `parent` (so that it closes with the program). A handbook that is not
// there is said so.
void OpenHandbook(const Seams& seams, const QUrl& handbook, QWidget* parent);

}  // namespace numora
