#pragma once
// The register editor's table as a view of the working copy: rows are the ten slots,
// the columns "Nr", "Valuta från", "Kod" and "Kurs i SEK". What an edit stores goes
// straight into the working copy's slot; a text that does not fit its slot is refused
// and the slot keeps what it held.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

#include "currency/register.h"

namespace numora {

enum RegisterColumn : int {
  kNumberColumn = 0,
  kNameColumn = 1,
  kCodeColumn = 2,
  kRateColumn = 3,
  kRegisterColumns = 4
};

class RegisterTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RegisterTableModel(CurrencyRegister& workingCopy, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Returns false, and changes nothing, when the text does not fit the slot.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The working copy was replaced as a whole (the register copied over it).
  void Refresh();

 private:
  CurrencyRegister& copy_;
};

// Edits a cell: a text field of 22 or 3 characters, or the rate field with its mask
// ("ValutaBelopp"). The page gets the editor's keys first, to move through the table
// the way the user expects instead of the way item views do.
class RegisterCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using EditorKeyHandler = std::function<bool(const QModelIndex&, QKeyEvent*)>;
  explicit RegisterCellDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  void SetEditorKeyHandler(EditorKeyHandler handler) { keyHandler_ = std::move(handler); }
  bool Editing() const { return !editor_.isNull(); }
  // Ends the edit under way, keeping the typed value.
  void FinishEditing();

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  EditorKeyHandler keyHandler_;
  mutable QPointer<QWidget> editor_;
  mutable QPersistentModelIndex editedIndex_;
};

}  // namespace numora
