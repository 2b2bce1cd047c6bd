/*
 * The model shows and edits the working copy, which it holds by reference. data() formats each
 * slot's number, name, code and rate. setData() checks a name or code against the slot's capacity,
 * or parses a rate, before it stores the value and announces the one changed cell. The delegate
 * builds an editor suited to each column and keeps a guarded pointer to the live editor and its
 * index. Each key pressed in that editor goes to the page's handler before Qt's own handling.
 * FinishEditing commits and closes the editor when the page asks for it.
 */
#include "currency/ui/register_table.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "currency/conversion.h"
#include "kit/entry_field.h"
#include "kit/text.h"

namespace numora {

namespace {

// Foreground colour of the code and rate columns, as returned for Qt::ForegroundRole in data().
const QColor kCellBlue(0, 0, 255);
}  // namespace

RegisterTableModel::RegisterTableModel(CurrencyRegister& workingCopy, QObject* parent)
    : QAbstractTableModel(parent), copy_(workingCopy) {}

// Only the invisible root has rows and columns; a valid parent (a cell) gets 0, which keeps the
// model a flat table.
int RegisterTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kCurrencySlots; }
int RegisterTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRegisterColumns; }

QVariant RegisterTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int slot = index.row();
  const int column = index.column();
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (column) {
      // The number is worked out from the row and is 1-based, so row 0 shows "1". It is never
      // stored, which is why flags() leaves this column uneditable.
      case kNumberColumn: return QString::number(slot + 1);
      case kNameColumn: return FromUtf8(copy_.CountryName(slot));
      case kCodeColumn: return FromUtf8(copy_.CurrencyCode(slot));
      // EditRole returns the same text as DisplayRole, so the rate editor opens on exactly the
      // text the cell showed.
      case kRateColumn: return FromUtf8(RateCellText(copy_.RateInSek(slot)));
      default: return {};
    }
  }
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(column == kRateColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                     : Qt::AlignLeft | Qt::AlignVCenter);
  if (role == Qt::ForegroundRole && (column == kCodeColumn || column == kRateColumn)) return kCellBlue;
  return {};
}

QVariant RegisterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  // The headings are indexed by column number, so their order must follow RegisterColumn.
  static const char* const kHeadings[kRegisterColumns] = {"Nr", "Valuta från", "Kod", "Kurs i SEK"};
  if (section < 0 || section >= kRegisterColumns) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kHeadings[section]);
  if (role == Qt::TextAlignmentRole) {
    const Qt::Alignment horizontal = section == kCodeColumn   ? Qt::AlignHCenter
                                     : section == kRateColumn ? Qt::AlignRight
                                                              : Qt::AlignLeft;
    return QVariant::fromValue(horizontal | Qt::AlignVCenter);
  }
  return {};
}

Qt::ItemFlags RegisterTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The number column can be selected but not edited; every other column can be edited.
  return index.column() == kNumberColumn ? base : base | Qt::ItemIsEditable;
}

bool RegisterTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int slot = index.row();
  const std::string text = ToUtf8(value.toString());
  switch (index.column()) {
    case kNameColumn:
      // A name too long for its slot returns false and leaves the working copy untouched; the
      // delegate beeps on that false.
      if (!FitsCapacity(text, kCountryNameCapacity)) return false;
      copy_.SetCountryName(slot, text);
      break;
    case kCodeColumn:
      if (!FitsCapacity(text, kCurrencyCodeCapacity)) return false;
      copy_.SetCurrencyCode(slot, text);
      break;
    case kRateColumn: {
      // A rate text that ReadRateCell cannot read gives no value, so the slot keeps its old rate.
      const auto rate = ReadRateCell(text);
      if (!rate) return false;
      copy_.SetRateInSek(slot, *rate);
      break;
    }
    default: return false;
  }
  // Only the edited cell is announced, because an edit changes nothing else in the slot.
  emit dataChanged(index, index);
  return true;
}

// Announces every cell, from top-left to bottom-right, because the whole working copy may have
// changed under the view.
void RegisterTableModel::Refresh() { emit dataChanged(index(0, 0), index(kCurrencySlots - 1, kRegisterColumns - 1)); }

QWidget* RegisterCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  QLineEdit* editor = nullptr;
  if (index.column() == kRateColumn) {
    // The rate column gets the masked entry field. The name and code columns get plain line edits
    // whose length limit matches the capacity that setData checks.
    editor = new EntryField(formats::ExchangeRate13(), "ValutaBelopp", parent);
  } else {
    editor = new QLineEdit(parent);
    editor->setObjectName(index.column() == kNameColumn ? QStringLiteral("tblValutaNamn")
                                                        : QStringLiteral("tblValutaKod"));
    editor->setMaxLength(index.column() == kNameColumn ? kCountryNameCapacity : kCurrencyCodeCapacity);
  }
  editor->setFrame(false);
  // The editor and its index are remembered so eventFilter can route that editor's keys and
  // FinishEditing can commit it. Both members are mutable because createEditor is const.
  editor_ = editor;
  editedIndex_ = index;
  return editor;
}

void RegisterCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* rate = qobject_cast<EntryField*>(editor)) {
    // Shown as set by the program, so the first key typed replaces the old rate.
    rate->ShowText(index.data(Qt::EditRole).toString());
    return;
  }
  // Any editor that is not an EntryField is the plain QLineEdit made in createEditor, so the
  // static_cast holds.
  static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void RegisterCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // An emptied rate cell reads as 0, no rate for that currency, as an emptied amount field
  // does everywhere else; an untouched cell still shows its rate and keeps it.
  const QString text = static_cast<QLineEdit*>(editor)->text();
  // A refused text only beeps; the model has already kept the slot's old value.
  if (!model->setData(index, text, Qt::EditRole)) QApplication::beep();
}

void RegisterCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // The pointer is cleared only when the editor being destroyed is the one tracked, so a late
  // destroy of an old editor cannot drop a newer one.
  if (editor_.data() == editor) editor_.clear();
  QStyledItemDelegate::destroyEditor(editor, index);
}

void RegisterCellDelegate::FinishEditing() {
  QWidget* editor = editor_.data();
  if (!editor) return;
  // Cleared before the signals, so Editing() reports false at once and a second FinishEditing does
  // nothing.
  editor_.clear();
  // commitData comes before closeEditor, so setModelData stores the typed value while the editor
  // still exists.
  emit commitData(editor);
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool RegisterCellDelegate::eventFilter(QObject* object, QEvent* event) {
  // A key press is swallowed only when it comes from the current editor and the page's handler
  // returns true. Anything else goes to the base filter, which handles Tab, Enter and Escape as
  // item views normally do.
  if (event->type() == QEvent::KeyPress && keyHandler_ && object == editor_.data() &&
      keyHandler_(editedIndex_, static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace numora
