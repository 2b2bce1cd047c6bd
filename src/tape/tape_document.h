#pragma once
// The tape the user keeps: its log of actions (tape_log.h), the tape those actions give,
// the notes on its lines, and the history that undo and redo walk. Every change goes
// through here: a key of CounterIn, a correction, a note, N, a tape opened from a file.
//
// The tape shown is always the replay of the log. Keys are pressed on the live tape and
// appended to the log (pressing is the replay of one more action); everything else edits
// the log and replays it from the start, so a correction anywhere recomputes every line
// after it. An edit that would meet an arithmetic error is refused whole.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "currency/register.h"
#include "platform/result.h"
#include "tape/tape_engine.h"
#include "tape/tape_log.h"

namespace numora {

// Applies actions one by one to a tape that starts empty. Throws ArithmeticError where a
// key would have, and the tape it was making is then no tape to go on with: it is thrown
// away whole. The register figures come from the actions, never from the register.
class TapeReplay {
 public:
  void Apply(const TapeAction& action);
  const TapeState& State();
  TapeState Take();

 private:
  void CatchUpWithRows();
  void CatchUp();

  TapeState state_;
  CurrencyRegister scratch_;
  // Corrections change the rows at once and the rest of the tape when it is next needed:
  // the balance and the tags before the next key, the lines' texts at the end. A tape of
  // many corrections is rewritten once, not once for each.
  bool rowsAhead_ = false;
  std::size_t linesBehind_ = 0;
};

// The tape the actions give on an empty tape.
TapeState ReplayLog(const std::vector<TapeAction>& actions);

enum class RevisionStatus {
  Done,
  NoTypedAmount,   // the line shows no amount the user typed (a total, a separator, a VAT part)
  ArithmeticError  // the corrected tape would overflow or divide by zero: nothing changed
};

// What came of a correction or a removal. It never throws: every failure is a status and
// the sentence the user is told, on any tape.
struct Revision {
  RevisionStatus status = RevisionStatus::Done;
  int selected = -1;    // the line to select afterwards
  std::string message;  // when not Done: what the user is told, in Swedish (see below)
};

// A correction asked of a line that shows no typed amount.
inline constexpr std::string_view kNoTypedAmountMessage = "Raden visar inget inslaget belopp och kan inte rättas.";
// A correction whose replay meets an arithmetic error names the reason
// ("talet blir för stort").
std::string CorrectionFailedMessage(std::string_view reason);

// A key, a correction or a note that the tape has no room for is refused with this.
inline constexpr std::string_view kFullTapeMessage = "Remsan rymmer inga fler steg. Nollställ den med N.";

// The history keeps at most this many actions in its steps (a step weighs 1 and the actions
// it holds): a long session lets go of the steps of earlier tapes, oldest first.
inline constexpr std::size_t kHistoryLimit = 10000;

// Told of every change of the log as it is made, in order: the journal that keeps the tape
// as it is typed (tape_journal.h). Applying the changes to the log as it was gives the log
// as it is, actions and notes alike.
class TapeLogObserver {
 public:
  virtual ~TapeLogObserver() = default;
  virtual void Appended(const TapeAction& action) = 0;
  // Actions [at, at + removed) replaced by `inserted`, then notes set (an empty text: the
  // note removed).
  virtual void Spliced(std::size_t at, std::size_t removed, const std::vector<TapeAction>& inserted,
                       const std::vector<std::pair<LineKey, std::string>>& notes) = 0;
};

class TapeDocument {
 public:
  explicit TapeDocument(CurrencyRegister& reg) : reg_(reg), engine_(state_, reg) {}

  const TapeState& State() const { return state_; }
  const std::vector<TapeAction>& Actions() const { return actions_; }
  // The log as the document holds it, notes of lines no longer shown included (undo may
  // bring them back): what the journal's changes apply to.
  TapeLog Log() const { return TapeLog{actions_, notes_}; }
  // At most one; null: nobody.
  void SetObserver(TapeLogObserver* observer) { observer_ = observer; }
  // Counts the changes of the log: equal counts, the same tape (an undo back to a tape
  // counts as a change too).
  std::uint64_t Generation() const { return generation_; }

  // A key of CounterIn, logged when it changed the tape. Throws ArithmeticError as the
  // engine does, the tape and the log unchanged.
  TapeOutcome Press(TapeKey key, std::optional<Real6> entry);

  // Corrections. The document picks the way: a tape of plain additions and subtractions
  // (CorrectableTape) corrects its rows as the keys left them (tape.h); any other tape gets
  // the new typed amount into the action that typed it (or that action removed) and replays
  // its log. Either way an arithmetic error leaves the tape as it was and is the
  // revision's status: on a correctable tape with the runtime's message, as a key's error
  // is said, on any other with CorrectionFailedMessage. A line out of range is left as it
  // is, and so is a correctable tape with no room for one more action.
  //
  // What the correction of line `line` starts from: the amount it shows for a correctable
  // tape, the amount the user typed for any other; nothing when the line shows none.
  std::optional<Real6> AmountToCorrect(int line) const;
  Revision Correct(int line, Real6 amount, AmountSign sign);
  Revision Remove(int line);

  // The amount the user typed that line `line` shows, if it shows one.
  std::optional<Real6> TypedAmountOf(int line) const;

  // N: an empty tape (undoable).
  void Clear();
  // Replaces the tape by a log read from a file (undoable). Nothing changes when the log
  // holds more than a tape may (the failure is kFullTapeMessage) or its replay meets an
  // arithmetic error (the failure is its reason, "talet blir för stort").
  Outcome Open(TapeLog log);
  // As Open, at start: the history starts here.
  Outcome Restore(TapeLog log);
  // The log with the notes of the lines the tape shows, as a file keeps it.
  TapeLog Saved() const;

  // Notes: empty text removes the note. SetNote returns false when nothing changed, or
  // when the note would be one more than a tape may hold (kMaxNotes).
  std::string NoteOf(int line) const;
  bool SetNote(int line, std::string note);
  bool HasNotes() const;

  bool CanUndo() const { return !undo_.empty(); }
  std::size_t UndoDepth() const { return undo_.size(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();

 private:
  // One step of the history: actions [at, at + removed.size()) replaced by `inserted`,
  // and notes changed from `notesBefore` to `notesAfter` (an empty text: no note).
  struct Edit {
    std::size_t at = 0;
    std::vector<TapeAction> removed;
    std::vector<TapeAction> inserted;
    std::vector<std::pair<LineKey, std::string>> notesBefore;
    std::vector<std::pair<LineKey, std::string>> notesAfter;
  };

  // The two ways of a correction (see Correct).
  int CorrectRow(int selected, Real6 typed, AmountSign sign);
  int RemoveRow(int selected);
  Revision ChangeRow(int line, const std::function<int()>& change);
  Revision Revise(int line, std::optional<Real6> amount, AmountSign sign);

  TapeAction KeyAction(TapeKey key, std::optional<Real6> entry) const;
  void RecordAppend(TapeAction action, bool visible);
  // Applies the edit (or its reverse) to the log and replays; nothing changes when the
  // replay fails, and the failure is the arithmetic error's reason.
  Outcome Apply(const Edit& edit, bool forward);
  void Push(Edit edit);
  static std::size_t Weight(const Edit& edit) { return 1 + edit.removed.size() + edit.inserted.size(); }
  void TrimHistory();
  Edit ReplaceAll(TapeLog log) const;
  bool IsFull() const { return actions_.size() >= kMaxLoggedActions; }
  static TapeOutcome FullTapeOutcome();
  std::vector<TapeAction>::const_iterator ActionWithId(int id) const;

  CurrencyRegister& reg_;
  TapeLogObserver* observer_ = nullptr;
  std::uint64_t generation_ = 0;
  TapeState state_;
  TapeEngine engine_;
  std::vector<TapeAction> actions_;
  TapeNotes notes_;
  int nextId_ = 1;
  std::vector<Edit> undo_;
  std::vector<Edit> redo_;
  std::size_t undoWeight_ = 0;  // the weights of undo_'s steps
};

}  // namespace numora
