#pragma once
// How the tape list draws its lines. Lines are 16 pixels high, so that 15 fit and the last
// 14 always show, and a line is never cut: one wider than the list (a balance of many
// digits) is drawn condensed to the list's width, whole, so that its balance stays in
// sight without scrolling sideways. A line with a note is taller: the note follows on a
// second, smaller line under it, as much of it as the width holds (well over its first 25
// characters), cut with "…" there; the item's tooltip and the status line under the list
// show it whole.
#include <QStyledItemDelegate>

namespace numora {

class TapeLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace numora
