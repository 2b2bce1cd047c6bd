/*
 * Lays two panels over the foot of the tape list, one to correct the selected line's amount and
 * one for its note, and drives them from keys. The list's and the note field's key presses reach
 * this object through its event filter, while the amount field's keys come through its own key
 * handler. Corrections and removals go through CorrectSelectedLine, which runs the document call,
 * redraws the tape, keeps the selection and view and emits corrected. The list watches both
 * panels, so it ends above whichever one shows.
 */
#include "tape/ui/tape_line_editor.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <optional>
#include <utility>

#include "kit/character_limit.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/page_host.h"
#include "kit/text.h"
#include "tape/tape_document.h"
#include "tape/ui/tape_foot_panel.h"
#include "tape/ui/tape_list.h"

namespace numora {

namespace {

// True only for the key on the numeric keypad, so the plus and minus of the main keys stay plain
// typing in the amount field.
bool IsKeypad(const QKeyEvent& e, int key) { return e.key() == key && (e.modifiers() & Qt::KeypadModifier); }

}  // namespace

TapeLineEditor::TapeLineEditor(PageHost& host, TapeDocument& doc, TapeList& list, QWidget* page)
    : QObject(page), host_(host), doc_(doc), list_(list) {
  BuildCorrectionPanel(page);
  BuildNotePanel(page);
  list_.WatchPanel(pnlNyttBelopp_);
  list_.WatchPanel(pnlAnteckning_);
  // The list's key presses come here first; a true from TapeKeyDown keeps the list from handling
  // the key itself.
  list_.Widget()->installEventFilter(this);
}

void TapeLineEditor::BuildCorrectionPanel(QWidget* page) {
  pnlNyttBelopp_ = MakePanel(page, "pnlNyttBelopp", QRect(11, 255, 374, 66));
  QLabel* caption = MakeLabel(pnlNyttBelopp_, QStringLiteral("Godkänn eller slå in nytt belopp"), QRect(8, 4, 358, 22));
  NyttBelopp_ = MakeField(pnlNyttBelopp_, formats::Amount13(), "NyttBelopp", QRect(8, 28, 220, 30));
  caption->setBuddy(NyttBelopp_);
  NyttBelopp_->SetKeyHandler([this](QKeyEvent* e) { return NyttBeloppKeyDown(e); });
  // Leaving the amount field in any way, such as a click elsewhere, puts the panel away and drops
  // what was typed.
  connect(NyttBelopp_, &EntryField::focusLeft, pnlNyttBelopp_, &QWidget::hide);
  pnlNyttBelopp_->hide();
}

// F2 in the tape: the note of the selected line, in the place of the correction panel.
void TapeLineEditor::BuildNotePanel(QWidget* page) {
  const TapeFootPanel made =
      MakeTapeFootPanel(page, "pnlAnteckning", QStringLiteral("Anteckning till raden (Enter sparar, Esc ångrar)"),
                        "Anteckning", QStringLiteral("Anteckning till raden"), this);
  pnlAnteckning_ = made.panel;
  Anteckning_ = made.edit;
  // Counted in characters: 60 emoji fit as 60 letters do.
  Anteckning_->setValidator(new CharacterLimit(kMaxNoteLength, Anteckning_));
}

void TapeLineEditor::Close() {
  CloseCorrection();
  CloseNote();
}

void TapeLineEditor::CloseCorrection() { pnlNyttBelopp_->hide(); }

void TapeLineEditor::CloseNote() { pnlAnteckning_->hide(); }

bool TapeLineEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == list_.Widget()) return TapeKeyDown(key);
  if (watched == Anteckning_) return NoteKeyDown(key);
  return QObject::eventFilter(watched, event);
}

// --- browsing and correcting ---

bool TapeLineEditor::TapeKeyDown(QKeyEvent* event) {
  const int key = event->key();
  // Up leaves the tape only on the first line or with no line selected (row -1); on other lines
  // the list moves the selection itself.
  if ((key == Qt::Key_Up && list_.SelectedLine() <= 0) || key == Qt::Key_PageUp || key == Qt::Key_Escape) {
    LeaveTape();
    return true;
  }
  if (IsEnterKey(event)) {
    OpenCorrection();
    return true;
  }
  if (key == Qt::Key_Delete) {
    RemoveSelectedLine();
    return true;
  }
  if (key == Qt::Key_F2) {
    OpenNoteEditor();
    return true;
  }
  // Other keys, such as the arrows, go on to the list.
  return false;
}

void TapeLineEditor::LeaveTape() {
  Close();
  emit left();
  list_.Deselect();
}

// The correction panel starts from the amount the line shows (see TapeDocument::Correct);
// a line that shows no typed amount says so.
void TapeLineEditor::OpenCorrection() {
  const std::optional<Real6> amount = doc_.AmountToCorrect(list_.SelectedLine());
  if (!amount) {
    list_.ShowStatus(FromUtf8(kNoTypedAmountMessage));
    return;
  }
  NyttBelopp_->Clear();
  NyttBelopp_->ShowReal(*amount);
  pnlNyttBelopp_->show();
  pnlNyttBelopp_->raise();
  NyttBelopp_->setFocus();
  // The cursor goes to the end with nothing selected, so further typing adds to the shown amount.
  NyttBelopp_->end(false);
}

void TapeLineEditor::RemoveSelectedLine() {
  const int selected = list_.SelectedLine();
  // With no line selected, Delete does nothing.
  if (selected < 0) return;
  CorrectSelectedLine([&] { return doc_.Remove(selected); });
}

bool TapeLineEditor::NyttBeloppKeyDown(QKeyEvent* event) {
  if (IsEnterKey(event)) return TakeTypedAmount(AmountSign::AsTyped);
  if (IsKeypad(*event, Qt::Key_Plus)) return TakeTypedAmount(AmountSign::Positive);
  if (IsKeypad(*event, Qt::Key_Minus)) return TakeTypedAmount(AmountSign::Negative);
  if (event->key() == Qt::Key_Escape) {
    list_.Widget()->setFocus();
    pnlNyttBelopp_->hide();
    return true;
  }
  return false;
}

bool TapeLineEditor::TakeTypedAmount(AmountSign sign) {
  const int selected = list_.SelectedLine();
  Real6 typed;
  if (!NyttBelopp_->ReadReal(typed)) {
    // A keypad sign with no readable amount clears the field and returns false, so the field takes
    // the key as the start of a new amount.
    if (sign != AmountSign::AsTyped) {
      NyttBelopp_->Clear();
      return false;  // the field takes the sign as the start of a new amount
    }
    // Enter with no readable amount puts the panel away and leaves the document unchanged, with no
    // corrected signal.
    AfterCorrection(selected, list_.TopLine());
    return true;
  }
  CorrectSelectedLine([&] { return doc_.Correct(selected, typed, sign); });
  return true;
}

// Runs a correction or a removal and shows what came of it.
void TapeLineEditor::CorrectSelectedLine(const std::function<Revision()>& correction) {
  // The top line is read before the document changes, so that AfterCorrection can bring the view
  // back to where it was.
  const int top = list_.TopLine();
  const Revision revision = correction();
  switch (revision.status) {
    case RevisionStatus::Done:
      // The revision names the line to select; one past the end leaves nothing selected, through
      // SelectOrDeselect.
      AfterCorrection(revision.selected, top);
      emit corrected();
      break;
    // The panel stays open, and the status line says why nothing changed.
    case RevisionStatus::NoTypedAmount: list_.ShowStatus(FromUtf8(revision.message)); break;
    case RevisionStatus::ArithmeticError:
      pnlNyttBelopp_->hide();
      list_.Widget()->setFocus();
      host_.GetSeams().dialogs->Message(FromUtf8(revision.message));
      break;
  }
}

void TapeLineEditor::AfterCorrection(int selected, int top) {
  list_.ClearStatus();  // what an earlier try on another line said no longer holds
  // Refreshing from the first line redraws every row the revision may have touched.
  list_.ShowLines(0);
  list_.SelectOrDeselect(selected);
  list_.SetTopLine(top);
  // Focus first: hiding the panel while its field has the focus would send the focus away.
  list_.Widget()->setFocus();
  pnlNyttBelopp_->hide();
  // The line stays selected, and so does what the status line says of it.
  list_.ShowNoteOfSelectedLine();
}

// --- notes ---

void TapeLineEditor::OpenNoteEditor() {
  const int selected = list_.SelectedLine();
  // Guards both the -1 of no selection and a selection beyond the last line.
  if (selected < 0 || selected >= list_.LineCount()) return;
  // Both panels take the same place, so the correction panel goes first.
  pnlNyttBelopp_->hide();
  Anteckning_->setText(FromUtf8(doc_.NoteOf(selected)));
  // Everything is selected, so typing replaces the old note.
  Anteckning_->selectAll();
  pnlAnteckning_->show();
  pnlAnteckning_->raise();
  Anteckning_->setFocus();
}

bool TapeLineEditor::NoteKeyDown(QKeyEvent* event) {
  const bool keep = IsEnterKey(event);
  // Any key but Enter and Esc returns false, so the field takes it as typing.
  if (!keep && event->key() != Qt::Key_Escape) return false;
  const int selected = list_.SelectedLine();
  // Only when SetNote reports success are the row redrawn from the selected line on and
  // noteChanged emitted; Esc skips straight to closing.
  if (keep && doc_.SetNote(selected, ToUtf8(Anteckning_->text().trimmed()))) {
    list_.ShowLines(static_cast<std::size_t>(selected));
    list_.ShowNoteOfSelectedLine();
    emit noteChanged();
  }
  // Focus goes back to the list before the panel hides, as in AfterCorrection.
  list_.Widget()->setFocus();
  pnlAnteckning_->hide();
  return true;
}

}  // namespace numora
