#include "app/handbook_window.h"

#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "kit/seams.h"
#include "kit/window_place.h"

namespace numora {

namespace {

constexpr QSize kWantedSize(760, 640);

bool InsideTheHandbook(const QUrl& link) { return link.isRelative() || link.isLocalFile(); }

}  // namespace

HandbookWindow::HandbookWindow(const Seams& seams, QWidget* parent) : QWidget(parent, Qt::Window), seams_(seams) {
  setObjectName(QStringLiteral("HandbokFonster"));
  setWindowTitle(QStringLiteral("Numora – handbok"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HandbokText"));
  browser_->setAccessibleName(QStringLiteral("Handboken"));
  // Links are followed here: a web address is no page of the handbook.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HandbookWindow::FollowLink);
  layout->addWidget(browser_);
  browser_->installEventFilter(this);
  resize(kWantedSize);
}

// Esc closes the window from the text, where the reader is; the browser has no use for it.
bool HandbookWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == browser_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void HandbookWindow::ShowHandbook(const QUrl& handbook) {
  browser_->setSource(handbook, QTextDocument::HtmlResource);
  if (!isVisible()) PlaceOnScreen(this, parentWidget(), kWantedSize);
  show();
  raise();
  activateWindow();
}

// A heading of the handbook or another of its pages here; the web and mail in the desktop's
// own programs, which say so when there are none.
void HandbookWindow::FollowLink(const QUrl& link) {
  if (InsideTheHandbook(link))
    browser_->setSource(browser_->source().resolved(link));
  else
    OpenWithDesktop(seams_, link);
}

void OpenHandbook(const Seams& seams, const QUrl& handbook, QWidget* parent) {
  if (seams.shell->Open(handbook)) return;
  if (!QFileInfo(handbook.toLocalFile()).isFile()) {
    seams.dialogs->Message(QStringLiteral("Handboken %1 finns inte.").arg(QDir::toNativeSeparators(handbook.toLocalFile())));
    return;
  }
  auto* window = parent->findChild<HandbookWindow*>(QStringLiteral("HandbokFonster"), Qt::FindDirectChildrenOnly);
  if (!window) window = new HandbookWindow(seams, parent);
  window->ShowHandbook(handbook);
}

}  // namespace numora
