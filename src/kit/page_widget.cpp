#include "kit/page_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "kit/plain_text.h"

namespace numora {

namespace {

// Ctrl on its way to the next shortcut is no key typed yet.
bool IsModifier(int key) {
  return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

// The status line of a page: at the page's foot, over its free space, cleared by the next
// key typed anywhere on the page.
class StatusLine : public QLabel {
 public:
  explicit StatusLine(QWidget* page) : QLabel(page) {
    setObjectName(QStringLiteral("lblStatus"));
    ShowsPlainText(this);  // it often names a file, or quotes what was typed
    hide();
  }
  void Show(const QString& text) {
    setText(text);
    const QWidget* page = parentWidget();
    setGeometry(11, page->height() - kHeight - 4, page->width() - 22, kHeight);
    raise();
    show();
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && !IsModifier(static_cast<QKeyEvent*>(event)->key()) &&
        watched->isWidgetType() && parentWidget()->isAncestorOf(static_cast<QWidget*>(watched))) {
      qApp->removeEventFilter(this);
      clear();
      hide();
    }
    return false;
  }

 private:
  static constexpr int kHeight = 18;
};

}  // namespace

PageWidget::PageWidget(PageHost& host, const char* objectName, QWidget* parent) : QWidget(parent), host_(host) {
  setObjectName(QString::fromLatin1(objectName));
}

bool PageWidget::RunAction(const std::function<void()>& action) {
  try {
    ArithmeticScope scope;
    action();
    return true;
  } catch (const ArithmeticError& e) {
    Message(QString::fromUtf8(e.what()));
    return false;
  }
}

void PageWidget::Message(const QString& text) { host_.GetSeams().dialogs->Message(text); }

void PageWidget::Export() { SayNothingToExport(); }

void PageWidget::ShowStatus(const QString& text) {
  if (!statusLine_) statusLine_ = new StatusLine(this);
  static_cast<StatusLine*>(statusLine_)->Show(text);
}

void PageWidget::SayNothingToExport() { Message(QStringLiteral("Det finns inget att exportera på den här sidan.")); }

}  // namespace numora
