#include "tape/ui/tape_list.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "kit/controls.h"
#include "kit/plain_text.h"
#include "kit/text.h"
#include "tape/tape.h"
#include "tape/tape_document.h"
#include "tape/ui/tape_line_delegate.h"

namespace numora {

TapeLinesModel::TapeLinesModel(Lines lines, NoteOf noteOf, QObject* parent)
    : QAbstractListModel(parent), lines_(std::move(lines)), noteOf_(std::move(noteOf)) {}

int TapeLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant TapeLinesModel::data(const QModelIndex& index, int role) const {
  const std::vector<std::string>& lines = lines_();
  if (!index.isValid() || index.row() >= static_cast<int>(lines.size())) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const std::string& line = lines[static_cast<std::size_t>(index.row())];
  const std::string note = noteOf_ ? noteOf_(index.row()) : std::string();
  if (role == Qt::ToolTipRole) return note.empty() ? QVariant() : QVariant(PlainToolTip(FromUtf8(note)));
  return note.empty() ? FromUtf8(line) : FromUtf8(line + "  " + note);
}

std::pair<int, int> TapeLinesModel::Refresh(std::size_t firstChanged) {
  const int before = rows_;
  const int now = static_cast<int>(lines_().size());
  if (now < before) {
    beginRemoveRows(QModelIndex(), now, before - 1);
    rows_ = now;
    endRemoveRows();
  } else if (now > before) {
    beginInsertRows(QModelIndex(), before, now - 1);
    rows_ = now;
    endInsertRows();
  }
  const int kept = std::min(before, now);
  const int first = static_cast<int>(std::min<std::size_t>(firstChanged, static_cast<std::size_t>(kept)));
  return {first, kept - 1};
}

void TapeLinesModel::SayChanged(int first, int last) {
  if (first <= last) emit dataChanged(index(first), index(last));
}

TapeList::TapeList(const TapeDocument& doc, QWidget* page) : QObject(page), doc_(doc) {
  lines_ = new TapeLinesModel([&doc]() -> const std::vector<std::string>& { return doc.State().lines; },
                              [&doc](int line) { return doc.NoteOf(line); }, this);
  list_ = new QListView(page);
  list_->setModel(lines_);
  list_->setObjectName(QStringLiteral("boxRemsa"));
  list_->setAccessibleName(QStringLiteral("Remsa"));
  wholeGeometry_ = QRect(11, 82, 374, 243);
  list_->setGeometry(wholeGeometry_);
  list_->setFont(FixedPitchFont(true));
  list_->setUniformItemSizes(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setFocusPolicy(Qt::ClickFocus);
  // Lines of 16 pixels, so that 15 lines fit and the last 14 always show; none is cut.
  list_->setItemDelegate(new TapeLineDelegate(list_));
  list_->installEventFilter(this);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TapeList::ShowNoteOfSelectedLine);

  // Room for three lines: a note of 60 wide characters is shown whole.
  status_ = MakeLabel(page, QString(), QRect(11, 326, 374, 45), "lblRemsaStatus");
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // plain text, as every label: a note is shown as typed
}

void TapeList::StartUp() { SetListColors(list_, kActiveBackColor, kActiveTextColor); }

void TapeList::Reset() {
  lines_->Refresh(0);
  status_->clear();
}

int TapeList::LineCount() const { return lines_->rowCount(); }

// Only the changed lines in sight are said to have changed: the others become text when
// they come into sight, and the list would measure every line it is told of, all 200 000
// of a long tape after a correction of its first line.
//
// Lines with a note are taller: while the tape has notes the list lays its lines out one
// by one, again whenever a line it kept changed (it may have got or lost its note).
void TapeList::ShowLines(std::size_t firstChanged) {
  const auto [first, last] = lines_->Refresh(firstChanged);
  const QModelIndex top = list_->indexAt(QPoint(0, 0));
  const QModelIndex bottom = list_->indexAt(QPoint(0, list_->viewport()->height() - 1));
  lines_->SayChanged(std::max(first, top.isValid() ? top.row() : 0),
                     std::min(last, bottom.isValid() ? bottom.row() : top.row() + kTapeVisibleLines + 1));
  const bool keptLinesChanged = first <= last;
  const bool uniform = !doc_.HasNotes();
  if (uniform == list_->uniformItemSizes() && (uniform || !keptLinesChanged)) return;
  list_->setUniformItemSizes(uniform);
  list_->doItemsLayout();
}

std::string TapeList::NoteOf(std::size_t line) const { return doc_.NoteOf(static_cast<int>(line)); }

int TapeList::SelectedLine() const { return list_->currentIndex().row(); }

void TapeList::SelectOrDeselect(int line) {
  if (line >= 0 && line < LineCount())
    list_->setCurrentIndex(lines_->index(line));
  else
    Deselect();
}

void TapeList::Deselect() {
  list_->clearSelection();
  list_->setCurrentIndex(QModelIndex());
}

void TapeList::Enter() {
  if (LineCount() <= 2) return;
  list_->setCurrentIndex(lines_->index(0));
  list_->setFocus();
}

int TapeList::TopLine() const { return list_->verticalScrollBar()->value(); }

void TapeList::SetTopLine(int line) {
  if (line < 0 || line >= LineCount()) return;
  list_->scrollTo(lines_->index(line), QAbstractItemView::PositionAtTop);
}

void TapeList::ScrollToEnd() {
  if (LineCount() > kTapeVisibleLines) SetTopLine(TopLineForEnd(LineCount()));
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
  const int count = LineCount();
  if (count > kTapeVisibleLines + 1 && TopLine() < count - kTapeVisibleLines) SetTopLine(TopLine() + 1);
}

void TapeList::ShowStatus(const QString& text) {
  status_->setText(WrappedToWidth(text, status_->font(), status_->width()));
  noteInStatus_ = false;
}

void TapeList::ClearStatus() { status_->clear(); }

void TapeList::ShowNoteOfSelectedLine() {
  const int selected = SelectedLine();
  const std::string note = selected >= 0 ? NoteOf(static_cast<std::size_t>(selected)) : std::string();
  if (!note.empty()) {
    ShowStatus(QStringLiteral("Anteckning: ") + FromUtf8(note));
    noteInStatus_ = true;
  } else if (noteInStatus_) {
    status_->clear();
    noteInStatus_ = false;
  }
}

void TapeList::WatchPanel(QWidget* panel) {
  panels_.push_back(panel);
  panel->installEventFilter(this);
}

// The panels are children of the page as the list is: their tops are in the list's
// coordinates' parent. Shown and hidden say it all, whoever shows or hides them.
void TapeList::FitAbovePanels() {
  int coveredFrom = wholeGeometry_.bottom() + 1;
  for (const QWidget* panel : panels_)
    if (!panel->isHidden()) coveredFrom = std::min(coveredFrom, panel->geometry().top());
  const bool whole = list_->geometry() == wholeGeometry_;
  if (coveredFrom > wholeGeometry_.bottom()) {
    if (whole) return;
    list_->setGeometry(wholeGeometry_);
    SetTopLine(topBeforePanel_);
  } else {
    if (whole) topBeforePanel_ = TopLine();
    QRect above = wholeGeometry_;
    above.setBottom(std::max(wholeGeometry_.top(), coveredFrom - 1));
    if (above == list_->geometry()) return;
    list_->setGeometry(above);
  }
  BringSelectedLineIntoSight();
}

void TapeList::BringSelectedLineIntoSight() {
  if (list_->currentIndex().isValid()) list_->scrollTo(list_->currentIndex(), QAbstractItemView::EnsureVisible);
}

// The tape entered with the mouse or the keys starts at its first line.
bool TapeList::eventFilter(QObject* watched, QEvent* event) {
  // A panel hidden while the page was away may have said nothing: the list looks again
  // when it comes back into sight.
  const bool panel = std::find(panels_.begin(), panels_.end(), watched) != panels_.end();
  if ((panel && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) ||
      (watched == list_ && event->type() == QEvent::Show))
    FitAbovePanels();
  if (panel) return QObject::eventFilter(watched, event);
  if (watched == list_ && event->type() == QEvent::FocusIn && SelectedLine() < 0 && LineCount() > 0)
    list_->setCurrentIndex(lines_->index(0));
  return QObject::eventFilter(watched, event);
}

}  // namespace numora
