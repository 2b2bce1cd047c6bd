#include "tape/ui/tape_line_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace numora {

namespace {

constexpr int kLineHeight = 16;
constexpr int kNoteLineHeight = 13;
constexpr int kNotePixelSize = 10;
constexpr int kNoteIndent = 12;
constexpr auto kNoteGap = QLatin1String("  ");

// An item's text is its tape line, then two spaces and the note that its tooltip holds.
struct LineAndNote {
  QString line;
  QString note;
};

LineAndNote Split(const QString& text, const QString& note) {
  if (note.isEmpty() || !text.endsWith(kNoteGap + note)) return {text, {}};
  return {text.left(text.size() - note.size() - kNoteGap.size()), note};
}

bool HasNote(const QModelIndex& index) { return !index.data(Qt::ToolTipRole).toString().isEmpty(); }

QColor TextColor(const QStyleOptionViewItem& item) {
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                           : QPalette::Inactive;
  return item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
}

// The note on its own line under the tape line, in a smaller face of the list's font.
void DrawNote(QPainter* painter, QFont font, const QString& note, const QRectF& lineArea) {
  font.setPixelSize(kNotePixelSize);
  const QFontMetricsF metrics(font);
  const QRectF area = lineArea.adjusted(kNoteIndent, 0, 0, kNoteLineHeight - lineArea.height());
  painter->setFont(font);
  painter->drawText(QPointF(area.left(), area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent()),
                    metrics.elidedText(note, Qt::ElideRight, area.width()));
}

}  // namespace

// No width of its own: every line is as wide as the list, which so never scrolls sideways.
QSize TapeLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  return {1, HasNote(index) ? kLineHeight + kNoteLineHeight : kLineHeight};
}

void TapeLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item(option);
  initStyleOption(&item, index);
  const LineAndNote parts = Split(item.text, index.data(Qt::ToolTipRole).toString());
  const QWidget* widget = item.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  // The style's own text area and margins, as it would draw the text itself.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRectF textArea =
      QRectF(style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)).adjusted(margin, 0, -margin, 0);
  const QRectF area(textArea.left(), textArea.top(), textArea.width(),
                    std::min<double>(kLineHeight, textArea.height()));
  item.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);  // background, selection, focus

  const QFontMetricsF metrics(item.font);
  const double lineWidth = metrics.horizontalAdvance(parts.line);
  const double scale = lineWidth > area.width() ? area.width() / lineWidth : 1.0;
  const double baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
  painter->save();
  painter->setFont(item.font);
  painter->setPen(TextColor(item));
  painter->save();
  painter->translate(area.left(), baseline);
  painter->scale(scale, 1.0);
  painter->drawText(QPointF(0, 0), parts.line);
  painter->restore();
  if (!parts.note.isEmpty()) DrawNote(painter, item.font, parts.note, area.adjusted(0, kLineHeight, 0, kLineHeight));
  painter->restore();
}

}  // namespace numora
