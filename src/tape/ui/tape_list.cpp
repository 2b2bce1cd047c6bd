#include "tape/ui/tape_list.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>

#include "kit/controls.h"
#include "kit/plain_text.h"
#include "kit/text.h"
#include "tape/tape.h"
#include "tape/tape_document.h"
#include "tape/ui/tape_line_delegate.h"

namespace numora {

bool ShowTapeLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t firstChanged,
                   const std::function<std::string(std::size_t)>& noteOf) {
  auto textOf = [&](std::size_t i, QString& toolTip) {
    const std::string note = noteOf ? noteOf(i) : std::string();
    toolTip = PlainToolTip(FromUtf8(note));
    return note.empty() ? FromUtf8(lines[i]) : FromUtf8(lines[i] + "  " + note);
  };
  const int keep = static_cast<int>(std::min({firstChanged, lines.size(), static_cast<std::size_t>(list.count())}));
  int row = keep;
  QString toolTip;
  bool noteCameOrWent = false;
  for (; row < list.count() && row < static_cast<int>(lines.size()); ++row) {
    QListWidgetItem* item = list.item(row);
    item->setText(textOf(static_cast<std::size_t>(row), toolTip));
    noteCameOrWent |= item->toolTip().isEmpty() != toolTip.isEmpty();
    item->setToolTip(toolTip);
  }
  while (list.count() > static_cast<int>(lines.size())) delete list.takeItem(list.count() - 1);
  QStringList added;
  std::vector<QString> toolTips;
  for (std::size_t i = static_cast<std::size_t>(row); i < lines.size(); ++i) {
    added << textOf(i, toolTip);
    toolTips.push_back(toolTip);
  }
  if (added.isEmpty()) return noteCameOrWent;
  const int first = list.count();
  list.addItems(added);
  for (std::size_t i = 0; i < toolTips.size(); ++i)
    if (!toolTips[i].isEmpty()) list.item(first + static_cast<int>(i))->setToolTip(toolTips[i]);
  return noteCameOrWent;
}

TapeList::TapeList(const TapeDocument& doc, QWidget* page) : QObject(page), doc_(doc) {
  list_ = new QListWidget(page);
  list_->setObjectName(QStringLiteral("boxRemsa"));
  list_->setAccessibleName(QStringLiteral("Remsa"));
  list_->setGeometry(11, 82, 374, 243);
  list_->setFont(FixedPitchFont(true));
  list_->setUniformItemSizes(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setFocusPolicy(Qt::ClickFocus);
  // Lines of 16 pixels, so that 15 lines fit and the last 14 always show; none is cut.
  list_->setItemDelegate(new TapeLineDelegate(list_));
  list_->installEventFilter(this);
  connect(list_, &QListWidget::currentRowChanged, this, &TapeList::ShowNoteOfSelectedLine);

  // Room for three lines: a note of 60 wide characters is shown whole.
  status_ = MakeLabel(page, QString(), QRect(11, 326, 374, 45), "lblRemsaStatus");
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // plain text, as every label: a note is shown as typed
}

void TapeList::StartUp() { SetListColors(list_, kActiveBackColor, kActiveTextColor); }

void TapeList::Reset() {
  list_->clear();
  status_->clear();
}

// Lines with a note are taller: while the tape has notes the list lays its lines out one
// by one, and again whenever a line it keeps gets or loses a note.
void TapeList::ShowLines(std::size_t firstChanged) {
  const bool noteCameOrWent =
      ShowTapeLines(*list_, doc_.State().lines, firstChanged, [this](std::size_t i) { return NoteOf(i); });
  const bool uniform = !doc_.HasNotes();
  if (uniform == list_->uniformItemSizes() && !noteCameOrWent) return;
  list_->setUniformItemSizes(uniform);
  list_->doItemsLayout();
}

std::string TapeList::NoteOf(std::size_t line) const { return doc_.NoteOf(static_cast<int>(line)); }

int TapeList::SelectedLine() const { return list_->currentRow(); }

void TapeList::SelectOrDeselect(int line) {
  if (line >= 0 && line < list_->count())
    list_->setCurrentRow(line);
  else
    Deselect();
}

void TapeList::Deselect() {
  list_->clearSelection();
  list_->setCurrentRow(-1);
}

void TapeList::Enter() {
  if (list_->count() <= 2) return;
  list_->setCurrentRow(0);
  list_->setFocus();
}

int TapeList::TopLine() const { return list_->verticalScrollBar()->value(); }

void TapeList::SetTopLine(int line) {
  if (line < 0 || line >= list_->count()) return;
  list_->scrollToItem(list_->item(line), QAbstractItemView::PositionAtTop);
}

void TapeList::ScrollToEnd() {
  if (list_->count() > kTapeVisibleLines) SetTopLine(TopLineForEnd(list_->count()));
  // Lines with notes are taller, so fewer fit: the last line is brought into sight.
  if (!list_->uniformItemSizes()) list_->scrollToBottom();
}

void TapeList::ScrollUp() {
  if (TopLine() > 0) SetTopLine(TopLine() - 1);
}

void TapeList::ScrollDown() {
  if (!list_->uniformItemSizes()) {  // lines with notes: as far as the list goes
    if (TopLine() < list_->verticalScrollBar()->maximum()) SetTopLine(TopLine() + 1);
    return;
  }
  const int count = list_->count();
  if (count > kTapeVisibleLines + 1 && TopLine() < count - kTapeVisibleLines) SetTopLine(TopLine() + 1);
}

void TapeList::ShowStatus(const QString& text) {
  status_->setText(WrappedToWidth(text, status_->font(), status_->width()));
  noteInStatus_ = false;
}

void TapeList::ClearStatus() { status_->clear(); }

void TapeList::ShowNoteOfSelectedLine() {
  const int selected = list_->currentRow();
  const std::string note = selected >= 0 ? NoteOf(static_cast<std::size_t>(selected)) : std::string();
  if (!note.empty()) {
    ShowStatus(QStringLiteral("Anteckning: ") + FromUtf8(note));
    noteInStatus_ = true;
  } else if (noteInStatus_) {
    status_->clear();
    noteInStatus_ = false;
  }
}

// The tape entered with the mouse or the keys starts at its first line.
bool TapeList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::FocusIn && list_->currentRow() < 0 && list_->count() > 0)
    list_->setCurrentRow(0);
  return QObject::eventFilter(watched, event);
}

}  // namespace numora
