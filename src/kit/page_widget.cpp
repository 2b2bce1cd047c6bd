#include "kit/page_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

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
    Place();
    show();
    qApp->installEventFilter(this);
  }
  // At the page's foot, tall enough for every line of its text.
  void Place() {
    const QWidget* page = parentWidget();
    const int height = std::max(kHeight, static_cast<int>(text().count(u'\n') + 1) * fontMetrics().lineSpacing() + 4);
    setGeometry(11, page->height() - height - 4, page->width() - 22, height);
    raise();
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

QLabel* PageWidget::StatusLabel() {
  if (!statusLine_) statusLine_ = new StatusLine(this);
  return statusLine_;
}

void PageWidget::ShowKeyHint(const QString& hint) {
  if (keyHint_.shown) HideKeyHint();
  QLabel* line = StatusLabel();
  keyHint_.before = line->text();
  keyHint_.wasVisible = line->isVisibleTo(this);
  keyHint_.said = keyHint_.before.isEmpty() ? hint : keyHint_.before + u'\n' + hint;
  keyHint_.shown = true;
  line->setText(keyHint_.said);
  if (line == statusLine_) static_cast<StatusLine*>(statusLine_)->Place();
  line->show();
}

void PageWidget::HideKeyHint() {
  if (!keyHint_.shown) return;
  keyHint_.shown = false;
  QLabel* line = StatusLabel();
  if (line->text() != keyHint_.said) return;  // something said since: it stays
  line->setText(keyHint_.before);
  if (line == statusLine_) static_cast<StatusLine*>(statusLine_)->Place();
  line->setVisible(keyHint_.wasVisible);
}

void PageWidget::SayNothingToExport() { Message(QStringLiteral("Det finns inget att exportera på den här sidan.")); }

}  // namespace numora
