#pragma once
// The visible tape (boxRemsa: a list view over the document's lines) as the tests read and
// move it, by row.
#include <QAbstractItemModel>
#include <QListView>
#include <QRect>
#include <QString>

namespace numora::testing {

inline int LineCount(const QListView* list) { return list->model()->rowCount(); }
inline QString LineText(const QListView* list, int row) { return list->model()->index(row, 0).data().toString(); }
inline QString LineToolTip(const QListView* list, int row) {
  return list->model()->index(row, 0).data(Qt::ToolTipRole).toString();
}
inline int SelectedLine(const QListView* list) { return list->currentIndex().row(); }
inline void SelectLine(QListView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
inline QRect LineRect(const QListView* list, int row) { return list->visualRect(list->model()->index(row, 0)); }

}  // namespace numora::testing
