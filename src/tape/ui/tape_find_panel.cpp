#include "tape/ui/tape_find_panel.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "kit/controls.h"
#include "kit/key_hook.h"
#include "kit/text.h"
#include "tape/tape_document.h"
#include "tape/tape_find.h"
#include "tape/ui/tape_foot_panel.h"
#include "tape/ui/tape_list.h"

namespace numora {

namespace {

// As long as a note: a note's words are the longest thing searched for.
constexpr int kMostFindCharacters = 60;

}  // namespace

TapeFindPanel::TapeFindPanel(const TapeDocument& doc, TapeList& list, QWidget* page)
    : QObject(page), doc_(doc), list_(list) {
  const TapeFootPanel made =
      MakeTapeFootPanel(page, "pnlSok", QStringLiteral("Sök belopp eller ord (Enter/F3 nästa, Skift+F3 förra)"),
                        "txtFind", QStringLiteral("Sök på remsan"), this);
  pnlSok_ = made.panel;
  txtFind_ = made.edit;
  txtFind_->setMaxLength(kMostFindCharacters);
  list_.WatchPanel(pnlSok_);
}

bool TapeFindPanel::IsOpen() const { return !pnlSok_->isHidden(); }

void TapeFindPanel::Open(QWidget* from) {
  if (IsOpen()) {  // Ctrl+F in the field: the words typed stay, selected
    txtFind_->selectAll();
    return;
  }
  openedFrom_ = from;
  lineFound_ = false;
  txtFind_->setText(searched_);
  txtFind_->selectAll();
  pnlSok_->show();
  pnlSok_->raise();
  txtFind_->setFocus();
}

void TapeFindPanel::Close() { pnlSok_->hide(); }

void TapeFindPanel::FindAgain(QWidget* from, bool forward) {
  if (IsOpen()) {
    Go(forward);
    return;
  }
  if (searched_.trimmed().isEmpty()) {
    Open(from);
    return;
  }
  txtFind_->setText(searched_);
  if (Go(forward)) list_.Widget()->setFocus();
}

bool TapeFindPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != txtFind_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    return FindKeyDown(key->key(), key->modifiers());
  }
  // Clicked away from, the field goes as the note does; a menu or a dialog over the window
  // leaves it.
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) pnlSok_->hide();
  }
  return QObject::eventFilter(watched, event);
}

bool TapeFindPanel::FindKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    Go(true);
    return true;
  }
  if (key == Qt::Key_Escape) {
    LeaveField();
    return true;
  }
  // F3 reaches the field only when the page's shortcut did not take it (a test's key
  // straight to the field does); it means the same.
  if (key == Qt::Key_F3) {
    Go(!(modifiers & Qt::ShiftModifier));
    return true;
  }
  return false;
}

// Esc: to the line found, or back where the find began.
void TapeFindPanel::LeaveField() {
  QWidget* to = lineFound_ && list_.SelectedLine() >= 0 ? list_.Widget() : openedFrom_;
  // Focus first: hiding the panel while its field has the focus would send the focus away.
  if (to) to->setFocus();
  pnlSok_->hide();
  if (lineFound_) list_.ShowNoteOfSelectedLine();
}

const std::vector<int>& TapeFindPanel::Matches() {
  const QString words = txtFind_->text();
  if (!searchedOnce_ || words != searched_ || doc_.Generation() != searchedGeneration_) {
    matches_ = FindLines(doc_, ToUtf8(words));
    searched_ = words;
    searchedGeneration_ = doc_.Generation();
    searchedOnce_ = true;
  }
  return matches_;
}

bool TapeFindPanel::Go(bool forward) {
  const bool newWords = !searchedOnce_ || txtFind_->text() != searched_;
  const std::vector<int>& matches = Matches();
  if (txtFind_->text().trimmed().isEmpty()) {
    list_.ClearStatus();
    return false;
  }
  if (matches.empty()) {
    list_.ShowStatus(QStringLiteral("Hittades inte"));
    return false;
  }
  // New words start at the selected line itself: it may be the first line they find.
  int from = list_.SelectedLine();
  if (newWords && forward && from >= 0) --from;
  const int place = NextMatch(matches, from, forward);
  list_.SelectOrDeselect(matches[static_cast<std::size_t>(place)]);
  list_.BringSelectedLineIntoSight();
  lineFound_ = true;
  list_.ShowStatus(QStringLiteral("%1 av %2").arg(place + 1).arg(matches.size()));
  return true;
}

}  // namespace numora
