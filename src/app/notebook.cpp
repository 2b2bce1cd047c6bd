#include "app/notebook.h"

#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace numora {

namespace {

// Room beside and above a caption; narrow enough that all seven fit the window's width.
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 3;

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
    painter.setFont(CaptionFont(i));
    painter.setPen(i == currentIndex() ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    painter.drawText(tab.rect, Qt::AlignCenter, tabText(i));
    if (i == currentIndex() && hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = tab.rect.adjusted(2, 2, -2, -2);
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }
}

Notebook::Notebook(QWidget* parent) : QTabWidget(parent), tabs_(new NotebookTabBar(this)) { setTabBar(tabs_); }

}  // namespace numora
