/*
 * Keeps the tape as a log of numbered actions (keys typed, lines corrected, lines removed) plus
 * notes keyed by LineKey, with state_ as the tape they produce. A logged key runs live through
 * engine_ and is recorded only if it changed state_; on a correctable tape, corrections change the
 * rows directly. Otherwise a correction rewrites the log action that typed the figure, and Apply
 * replays the whole spliced log through TapeReplay, keeping the result only if no arithmetic error
 * arose. Every change is an Edit on the undo stack.
 */
#include "tape/tape_document.h"

#include <algorithm>
#include <cmath>

#include "core/amounts.h"

namespace numora {

namespace {

// Compares the stored bytes rather than the values: any change of a figure's bytes counts.
bool SameFigure(Real6 a, Real6 b) { return a.bytes() == b.bytes(); }

// What a key can change beyond appending lines. EntryAmount alone is not shown anywhere
// but in the field the next time the page is shown, so a key that only changed it is
// no step of its own in the history.
struct Figures {
  std::size_t lineCount = 0;
  Real6 balance, entry, vatRate, percent, lastTotal, cleared;
  bool correctable = true;
  int percentSource = 0;

  explicit Figures(const TapeState& s)
      : lineCount(s.lines.size()),
        balance(s.TapeBalance),
        entry(s.EntryAmount),
        vatRate(s.PendingVatRate),
        percent(s.PendingPercent),
        lastTotal(s.LastTotal),
        cleared(s.ClearedBalance),
        correctable(s.CorrectableTape),
        percentSource(s.percentSource) {}

  // Everything but the entry: a key that changes only the entry is recorded but not visible.
  bool SameButEntry(const Figures& o) const {
    return lineCount == o.lineCount && SameFigure(balance, o.balance) && SameFigure(vatRate, o.vatRate) &&
           SameFigure(percent, o.percent) && SameFigure(lastTotal, o.lastTotal) && SameFigure(cleared, o.cleared) &&
           correctable == o.correctable && percentSource == o.percentSource;
  }
  bool Same(const Figures& o) const { return SameButEntry(o) && SameFigure(entry, o.entry); }
};

// An empty text erases the key's note; pairs apply in order.
void SetNotes(TapeNotes& notes, const std::vector<std::pair<LineKey, std::string>>& changes) {
  for (const auto& [key, text] : changes) {
    if (text.empty())
      notes.erase(key);
    else
      notes[key] = text;
  }
}

// The lines an action writes carry its id while it runs, however it ends.
class ActionInProgress {
 public:
  // Resets to 0, not to the id that was there before, even when an exception leaves the scope.
  ActionInProgress(TapeState& state, int id) : state_(state) { state_.currentAction = id; }
  ~ActionInProgress() { state_.currentAction = 0; }
  ActionInProgress(const ActionInProgress&) = delete;
  ActionInProgress& operator=(const ActionInProgress&) = delete;

 private:
  TapeState& state_;
};

}  // namespace

void TapeReplay::Apply(const TapeAction& action) {
  // Lines the replayed action writes carry its logged id, so the keys of notes and corrections
  // still find them.
  const ActionInProgress running(state_, action.id);
  switch (action.kind) {
    case ActionKind::Key:
      CatchUpWithRows();
      // The key runs against scratch_, set to the VAT rates and constant logged with it, so it
      // reads the values it read when typed.
      for (int which = 1; which <= 3; ++which)
        scratch_.SetVatRate(which, action.vatRates[static_cast<std::size_t>(which - 1)]);
      scratch_.SetConstant(action.constant);
      TapeEngine(state_, scratch_).PressWithoutRollback(action.key, action.entry);
      break;
    case ActionKind::CorrectLine:
      // A correction whose key matches no row, or that the tape refuses, changes nothing;
      // rowsAhead_ records that the rows now run ahead of the lines.
      if (const int line = RowWithKey(state_, action.target); line >= 0)
        rowsAhead_ |= TakeNewAmountInRows(state_, line, action.amount, action.sign);
      break;
    case ActionKind::RemoveLine:
      if (const int line = RowWithKey(state_, action.target); line >= 0) rowsAhead_ |= RemoveTapeRow(state_, line);
      break;
  }
}

// A key reads the balance and appends after the last row, so the figures a correction
// changed must be there first; the texts of the rows' lines can wait for the end.
void TapeReplay::CatchUpWithRows() {
  // Only the balance and tags are put right here; the lines are resized to the rows and marked
  // stale up to n for CatchUp.
  if (!rowsAhead_) return;
  rowsAhead_ = false;
  const auto n = static_cast<std::size_t>(state_.RowCount);
  Real6 balance;
  state_.tags.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    balance = balance + state_.rows[i].amount;
    state_.tags[i] = state_.rows[i].tag;
  }
  state_.TapeBalance = balance;
  state_.lines.resize(n);
  linesBehind_ = n;
}

// Lines [0, linesBehind_) are the rows' lines as the last correction left them; keys after
// it only appended lines beyond.
void TapeReplay::CatchUp() {
  CatchUpWithRows();
  if (linesBehind_ == 0) return;
  Real6 balance;
  // A running balance from row 1 gives each stale line its balance again.
  for (std::size_t i = 0; i < linesBehind_; ++i) {
    balance = balance + state_.rows[i].amount;
    state_.lines[i] = RebuiltLine(state_.rows[i], balance);
  }
  linesBehind_ = 0;
}

const TapeState& TapeReplay::State() {
  CatchUp();
  return state_;
}

TapeState TapeReplay::Take() {
  CatchUp();
  return std::move(state_);
}

TapeState ReplayLog(const std::vector<TapeAction>& actions) {
  TapeReplay replay;
  for (const TapeAction& action : actions) replay.Apply(action);
  return replay.Take();
}

TapeAction TapeDocument::KeyAction(TapeKey key, std::optional<Real6> entry) const {
  TapeAction action;
  action.kind = ActionKind::Key;
  // The id is nextId_, but only RecordAppend advances it, so a key that changed nothing leaves the
  // id for the next one.
  action.id = nextId_;
  action.key = key;
  action.entry = entry;
  // Rates and the constant are logged only for keys that read them, so a replay does not depend on
  // settings changed since.
  if (KeyReadsVatRates(key))
    for (int which = 1; which <= 3; ++which) action.vatRates[static_cast<std::size_t>(which - 1)] = reg_.VatRate(which);
  if (KeyReadsConstant(key)) action.constant = reg_.Constant();
  return action;
}

TapeOutcome TapeDocument::Press(TapeKey key, std::optional<Real6> entry) {
  // Unlogged keys go straight to the engine and leave no action.
  if (!IsLoggedKey(key)) return engine_.Press(key, entry);
  if (IsFull()) return FullTapeOutcome();
  TapeAction action = KeyAction(key, entry);
  const Figures before(state_);
  TapeOutcome outcome;
  {
    const ActionInProgress running(state_, action.id);
    outcome = engine_.Press(key, entry);
  }
  const Figures after(state_);
  // A key that changed nothing is not recorded; one that changed only the entry is recorded but
  // not visible.
  if (!after.Same(before)) RecordAppend(std::move(action), !after.SameButEntry(before));
  return outcome;
}

void TapeDocument::RecordAppend(TapeAction action, bool visible) {
  ++nextId_;
  redo_.clear();
  // An invisible key joins the last undo step when that step only appended actions ending at the
  // log's end and set no notes, so undo takes them away together.
  const bool extendsLast = !visible && !undo_.empty() && !undo_.back().inserted.empty() &&
                           undo_.back().at + undo_.back().inserted.size() == actions_.size() &&
                           undo_.back().notesAfter.empty();
  if (extendsLast) {
    undo_.back().inserted.push_back(action);
    ++undoWeight_;
  } else {
    Edit edit;
    edit.at = actions_.size();
    edit.inserted.push_back(action);
    undoWeight_ += Weight(edit);
    undo_.push_back(std::move(edit));
  }
  actions_.push_back(std::move(action));
  ++generation_;
  if (observer_) observer_->Appended(actions_.back());
  TrimHistory();
}

void TapeDocument::TrimHistory() {
  // Callers push an edit first, so undo_ holds at least one, and the newest is never dropped. For
  // a limit of 400, the oldest edits go until the weight is 300 or less.
  if (undoWeight_ <= kHistoryLimit) return;
  // A quarter of the room at a time, so that trimming is rare.
  std::size_t dropped = 0;
  while (dropped < undo_.size() - 1 && undoWeight_ > kHistoryLimit * 3 / 4) undoWeight_ -= Weight(undo_[dropped++]);
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

std::optional<Real6> TapeDocument::AmountToCorrect(int line) const {
  if (line < 0 || line >= state_.RowCount) return std::nullopt;
  // A correctable tape corrects the row's signed amount; otherwise the figure typed for the line
  // is used, which may be none.
  if (state_.CorrectableTape) return state_.Row(line + 1).amount;
  return TypedAmountOf(line);
}

std::string CorrectionFailedMessage(std::string_view reason) {
  return "Rättelsen ger ett räknefel (" + std::string(reason) + "). Remsan är oförändrad.";
}

Revision TapeDocument::Correct(int line, Real6 amount, AmountSign sign) {
  // Without trusted rows, the log action that typed the line is rewritten and replayed instead.
  if (!state_.CorrectableTape) return Revise(line, amount, sign);
  return ChangeRow(line, [&] { return CorrectRow(line, amount, sign); });
}

Revision TapeDocument::Remove(int line) {
  if (!state_.CorrectableTape) return Revise(line, std::nullopt, AmountSign::AsTyped);
  return ChangeRow(line, [&] { return RemoveRow(line); });
}

// A row changes as a key would change it, and fails as a key would: with the runtime's
// message, the tape left as it was.
Revision TapeDocument::ChangeRow(int line, const std::function<int()>& change) {
  Revision revision;
  try {
    // The change works on a copy of the rows and commits at its end, so an arithmetic error leaves
    // the tape and the log as they were.
    ArithmeticScope scope;
    revision.selected = change();
  } catch (const ArithmeticError& e) {
    revision.status = RevisionStatus::ArithmeticError;
    revision.selected = line;
    revision.message = e.what();
  }
  return revision;
}

int TapeDocument::CorrectRow(int selected, Real6 typed, AmountSign sign) {
  // A full log takes no more actions, so the correction is refused and the selection stays.
  if (selected < 0 || selected >= state_.RowCount || IsFull()) return selected;
  TapeAction action;
  action.kind = ActionKind::CorrectLine;
  action.id = nextId_;
  // The target is the line's key, taken before the change; replay looks it up with RowWithKey.
  action.target = state_.tags[static_cast<std::size_t>(selected)].key;
  action.amount = typed;
  action.sign = sign;
  int next = selected;
  {
    const ActionInProgress running(state_, action.id);
    next = TakeNewAmount(state_, selected, typed, sign);
  }
  RecordAppend(std::move(action), true);
  return next;
}

int TapeDocument::RemoveRow(int selected) {
  // As in RemoveTapeLine, the last remaining line cannot go. No ActionInProgress is needed,
  // because a removal writes no new tags.
  if (selected < 0 || selected >= state_.RowCount || state_.RowCount < 2 || IsFull()) return selected;
  TapeAction action;
  action.kind = ActionKind::RemoveLine;
  action.id = nextId_;
  action.target = state_.tags[static_cast<std::size_t>(selected)].key;
  const int next = RemoveTapeLine(state_, selected);
  RecordAppend(std::move(action), true);
  return next;
}

std::vector<TapeAction>::const_iterator TapeDocument::ActionWithId(int id) const {
  // Binary search: actions_ stays in ascending id order, as new actions take nextId_, Open
  // renumbers from it, and Revise keeps the id it replaces.
  const auto it = std::lower_bound(actions_.begin(), actions_.end(), id,
                                   [](const TapeAction& a, int wanted) { return a.id < wanted; });
  return it != actions_.end() && it->id == id ? it : actions_.end();
}

std::optional<Real6> TapeDocument::TypedAmountOf(int line) const {
  if (line < 0 || line >= static_cast<int>(state_.tags.size())) return std::nullopt;
  const auto it = ActionWithId(state_.tags[static_cast<std::size_t>(line)].source);
  if (it == actions_.end()) return std::nullopt;
  // A correction gives its amount with its sign applied; a key gives its entry, which may be none;
  // a removal gives none.
  if (it->kind == ActionKind::CorrectLine) return SignedAmount(it->amount, it->sign);
  if (it->kind == ActionKind::Key) return it->entry;
  return std::nullopt;
}

Revision TapeDocument::Revise(int line, std::optional<Real6> amount, AmountSign sign) {
  Revision result;
  result.selected = line;
  if (!TypedAmountOf(line)) {
    result.status = RevisionStatus::NoTypedAmount;
    result.message = kNoTypedAmountMessage;
    return result;
  }
  const auto it = ActionWithId(state_.tags[static_cast<std::size_t>(line)].source);
  const bool removes = !amount || IsZeroAmount(*amount);
  Edit edit;
  edit.at = static_cast<std::size_t>(it - actions_.begin());
  edit.removed.push_back(*it);
  TapeAction revised = *it;
  // A correction logged as 0 removes its row on replay; a key is dropped from the log instead.
  if (revised.kind == ActionKind::CorrectLine) {
    // A correction's own amount: 0 takes the line away, as it does when typed.
    revised.amount = removes ? Real6() : *amount;
    revised.sign = sign;
    edit.inserted.push_back(revised);
  } else if (!removes) {
    // The key's entry takes the sign already applied: typed 5 with keypad - is logged as -5.
    revised.entry = SignedAmount(*amount, sign);
    edit.inserted.push_back(revised);
  }
  const std::size_t linesBefore = state_.lines.size();
  // Apply replays a copy of the log and commits only on success, so a failure leaves the tape, the
  // log and the history unchanged.
  if (const Outcome applied = Apply(edit, true); !applied.ok()) {
    result.status = RevisionStatus::ArithmeticError;
    result.message = CorrectionFailedMessage(applied.failure().message);
    return result;
  }
  Push(std::move(edit));
  if (state_.lines.size() < linesBefore) result.selected = std::max(0, line - 1);
  return result;
}

Outcome TapeDocument::Apply(const Edit& edit, bool forward) {
  // Undo applies an edit backward: what it inserted goes out and what it removed comes back.
  const auto& out = forward ? edit.removed : edit.inserted;
  const auto& in = forward ? edit.inserted : edit.removed;
  if (!out.empty() || !in.empty()) {
    // The log is spliced and replayed from the start on a copy; actions_ and state_ change only
    // after CheckArithmeticFlags passes.
    std::vector<TapeAction> actions = actions_;
    const auto at = actions.begin() + static_cast<std::ptrdiff_t>(edit.at);
    actions.insert(actions.erase(at, at + static_cast<std::ptrdiff_t>(out.size())), in.begin(), in.end());
    try {
      ArithmeticScope scope;
      TapeState replayed = ReplayLog(actions);
      CheckArithmeticFlags();
      state_ = std::move(replayed);
    } catch (const ArithmeticError& e) {
      return Failure{ArithmeticReason(e.kind())};
    }
    actions_ = std::move(actions);
  }
  const auto& notes = forward ? edit.notesAfter : edit.notesBefore;
  SetNotes(notes_, notes);
  ++generation_;
  if (observer_) observer_->Spliced(edit.at, out.size(), in, notes);
  return {};
}

void TapeDocument::Push(Edit edit) {
  undoWeight_ += Weight(edit);
  undo_.push_back(std::move(edit));
  redo_.clear();
  TrimHistory();
}

bool TapeDocument::Undo() {
  // An edit whose replay fails stays on the stack it was on, and nothing changes.
  if (undo_.empty() || !Apply(undo_.back(), false).ok()) return false;
  undoWeight_ -= Weight(undo_.back());
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  return true;
}

bool TapeDocument::Redo() {
  if (redo_.empty() || !Apply(redo_.back(), true).ok()) return false;
  undoWeight_ += Weight(redo_.back());
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  return true;
}

TapeDocument::Edit TapeDocument::ReplaceAll(TapeLog log) const {
  Edit edit;
  edit.at = 0;
  edit.removed = actions_;
  edit.inserted = std::move(log.actions);
  // notesBefore holds each touched key's present text and notesAfter its text in the log, with ""
  // standing for no note, so undo restores the notes exactly.
  for (const auto& [key, text] : notes_) {
    edit.notesBefore.emplace_back(key, text);
    if (!log.notes.count(key)) edit.notesAfter.emplace_back(key, std::string());
  }
  for (auto& [key, text] : log.notes) {
    edit.notesAfter.emplace_back(key, text);
    if (!notes_.count(key)) edit.notesBefore.emplace_back(key, std::string());
  }
  return edit;
}

void TapeDocument::Clear() {
  if (actions_.empty() && notes_.empty()) return;
  Edit edit = ReplaceAll(TapeLog{});
  if (Apply(edit, true).ok()) Push(std::move(edit));
}

TapeOutcome TapeDocument::FullTapeOutcome() {
  TapeOutcome outcome;
  outcome.messages.emplace_back(kFullTapeMessage);
  return outcome;
}

Outcome TapeDocument::Open(TapeLog log) {
  if (log.actions.size() > kMaxLoggedActions || log.notes.size() > kMaxNotes)
    return Failure{std::string(kFullTapeMessage)};
  // The ids go on from those of the tape it replaces, which undo may bring back.
  log = Renumbered(std::move(log), nextId_);
  // Ids advance past the renumbered log, so new actions sort after it.
  nextId_ += static_cast<int>(log.actions.size());
  Edit edit = ReplaceAll(std::move(log));
  Outcome applied = Apply(edit, true);
  if (applied.ok()) Push(std::move(edit));
  return applied;
}

Outcome TapeDocument::Restore(TapeLog log) {
  Outcome opened = Open(std::move(log));
  if (!opened.ok()) return opened;
  // The opened tape starts the history: undo cannot take it away, and Push has already cleared
  // redo.
  undo_.clear();
  undoWeight_ = 0;
  return opened;
}

TapeLog TapeDocument::Saved() const {
  TapeLog log;
  log.actions = actions_;
  // Only notes of lines now on the tape are saved; notes of removed lines stay in notes_ for undo.
  for (const LineTag& tag : state_.tags) {
    const auto it = notes_.find(tag.key);
    if (it != notes_.end()) log.notes.insert(*it);
  }
  return log;
}

std::string TapeDocument::NoteOf(int line) const {
  if (line < 0 || line >= static_cast<int>(state_.tags.size())) return {};
  const auto it = notes_.find(state_.tags[static_cast<std::size_t>(line)].key);
  return it == notes_.end() ? std::string() : it->second;
}

bool TapeDocument::SetNote(int line, std::string note) {
  if (line < 0 || line >= static_cast<int>(state_.tags.size())) return false;
  std::string old = NoteOf(line);
  if (old == note) return false;
  // Adding a note is refused at kMaxNotes; changing or clearing one is not.
  if (old.empty() && notes_.size() >= kMaxNotes) return false;
  const LineKey key = state_.tags[static_cast<std::size_t>(line)].key;
  Edit edit;
  edit.at = actions_.size();
  edit.notesBefore.emplace_back(key, std::move(old));
  edit.notesAfter.emplace_back(key, std::move(note));
  (void)Apply(edit, true);  // notes alone: no replay, nothing to fail
  Push(std::move(edit));
  return true;
}

bool TapeDocument::HasNotes() const {
  return std::any_of(state_.tags.begin(), state_.tags.end(),
                     [this](const LineTag& tag) { return notes_.count(tag.key) > 0; });
}

}  // namespace numora
