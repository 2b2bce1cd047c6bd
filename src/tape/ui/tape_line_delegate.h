#pragma once
// How the tape list draws its lines. Lines are 16 pixels high, so that 15 fit and the last
// 14 always show, and a line is never cut: one wider than the list (a balance of many
// digits) is drawn condensed to the list's width, whole, so that its balance stays in
// sight without scrolling sideways. A note after a line takes the room that is left and is
// cut with "…" there; the item's tooltip holds it whole.
#include <QStyledItemDelegate>

namespace numora {

class TapeLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace numora
