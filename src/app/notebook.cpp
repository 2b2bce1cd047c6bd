#include "app/notebook.h"

#include <QFocusEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include "kit/entry_field.h"
#include "kit/page_widget.h"

namespace numora {

namespace {

// Room beside and above a caption; narrow enough that all seven fit the window's width.
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 3;
constexpr int kFocusFrameWidth = 2;

}  // namespace

NotebookTabBar::NotebookTabBar(QWidget* parent) : QTabBar(parent) {
  setElideMode(Qt::ElideNone);
  setUsesScrollButtons(false);
  // The selected caption is wider than the others: the tabs are laid out anew.
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) setTabText(index, tabText(index));
  });
}

QFont NotebookTabBar::CaptionFont(int index) const {
  QFont caption = font();
  if (index == currentIndex()) {
    caption.setBold(true);
    caption.setPixelSize(13);
  }
  return caption;
}

QSize NotebookTabBar::tabSizeHint(int index) const {
  const QFontMetrics metrics(CaptionFont(index));
  const QFontMetrics selected(CaptionFont(currentIndex()));
  return {metrics.horizontalAdvance(tabText(index)) + 2 * kPaddingX, selected.height() + 2 * kPaddingY};
}

void NotebookTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab tab;
    initStyleOption(&tab, i);
    painter.drawControl(QStyle::CE_TabBarTabShape, tab);
    if (i == currentIndex() && hasFocus()) PaintFocusMark(painter, tab.rect);
    painter.setFont(CaptionFont(i));
    painter.setPen(i == currentIndex() ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    painter.drawText(tab.rect, Qt::AlignCenter, tabText(i));
  }
}

// The style's own focus rectangle is a faint dotted line on some platforms and nothing on
// others; the bar draws the mark the entry fields wear when they have the focus.
void NotebookTabBar::PaintFocusMark(QPainter& painter, const QRect& tab) const {
  const QRect inside = tab.adjusted(2, 2, -2, -2);
  painter.fillRect(inside, kActiveBackColor);
  painter.save();
  painter.setPen(QPen(kActiveTextColor, kFocusFrameWidth));
  painter.setBrush(Qt::NoBrush);
  const int half = kFocusFrameWidth / 2;
  painter.drawRect(inside.adjusted(half, half, -half, -half));
  painter.restore();
}

void NotebookTabBar::focusInEvent(QFocusEvent* event) {
  QTabBar::focusInEvent(event);
  emit focusChanged();
}

void NotebookTabBar::focusOutEvent(QFocusEvent* event) {
  QTabBar::focusOutEvent(event);
  emit focusChanged();
}

Notebook::Notebook(QWidget* parent) : QTabWidget(parent), tabs_(new NotebookTabBar(this)) {
  setTabBar(tabs_);
  connect(tabs_, &NotebookTabBar::focusChanged, this, &Notebook::SayTabStripKeys);
  connect(this, &QTabWidget::currentChanged, this, &Notebook::SayTabStripKeys);
}

// QTabWidget's own destructor removes the pages, which changes the current tab: the hint
// is no longer this class's to follow by then.
Notebook::~Notebook() {
  disconnect(this, &QTabWidget::currentChanged, this, nullptr);
  disconnect(tabs_, nullptr, this, nullptr);
}

// A page made in place of its empty tab (the window makes them after its first paint) may
// be the one shown: once it is in place, it says the keys.
void Notebook::tabInserted(int index) {
  QTabWidget::tabInserted(index);
  QMetaObject::invokeMethod(this, &Notebook::SayTabStripKeys, Qt::QueuedConnection);
}

// The hint follows the tab strip's focus and the page shown. A page not made yet (its tab
// holds an empty widget) says nothing.
void Notebook::SayTabStripKeys() {
  PageWidget* page = tabs_->hasFocus() ? qobject_cast<PageWidget*>(currentWidget()) : nullptr;
  if (page == hinted_) return;
  if (hinted_) hinted_->HideKeyHint();
  hinted_ = page;
  if (page) page->ShowKeyHint(QString::fromUtf8(page->FirstField() ? kTabStripKeysHint : kTabStripKeysHintNoField));
}

}  // namespace numora
