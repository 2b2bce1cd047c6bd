#pragma once
// The tape as a record of what the user did: every action that changed it, with what it
// read (the typed amount, the key, the register figures it used). Replaying the log on an
// empty tape gives the tape the keys gave, line for line and figure for figure; undo,
// corrections of any line and the tape files stand on that.
#include <array>
#include <compare>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/real6.h"
#include "tape/tape.h"
#include "tape/tape_engine.h"

namespace numora {

enum class ActionKind {
  Key,          // a key of CounterIn
  CorrectLine,  // a new amount for a line of a correctable tape
  RemoveLine    // Delete on a line of a correctable tape
};

struct TapeAction {
  ActionKind kind = ActionKind::Key;
  int id = 0;  // > 0, unique in the log and rising along it; kept when the action is revised

  // Key: the key and what CounterIn read (nullopt: a text that is not a number).
  TapeKey key = TapeKey::Enter;
  std::optional<Real6> entry;
  // The register figures the key read: the three VAT rates (M) and the constant (K).
  std::array<Real6, 3> vatRates{};
  Real6 constant;

  // CorrectLine and RemoveLine: the line, by its key; CorrectLine: the typed amount and
  // the key that took it (Enter: as typed, keypad + or -: that sign).
  LineKey target;
  Real6 amount;
  AmountSign sign = AmountSign::AsTyped;
};

// A note per line, by the line's key; at most kMaxNoteLength characters.
using TapeNotes = std::map<LineKey, std::string>;
inline constexpr int kMaxNoteLength = 60;

// What one tape may hold: the program takes no key beyond this many actions and no note
// beyond this many, and the tape file's reader takes at least as much, so that every tape
// the program holds can be kept and read back.
inline constexpr std::size_t kMaxLoggedActions = 200000;
inline constexpr std::size_t kMaxNotes = 20000;

struct TapeLog {
  std::vector<TapeAction> actions;
  TapeNotes notes;
};

// The log with its actions numbered firstId, firstId + 1, ... in order, and the lines its
// corrections and notes name renumbered with them; a note on no action of the log goes.
// Ids in a file are whatever its writer chose: the program numbers what it opens itself,
// so that the ids it goes on with never run out.
TapeLog Renumbered(TapeLog log, int firstId);

// The keys the log holds: those that can change the tape. The others (printing, scrolling,
// leaving, the currency chooser, N) never change its figures or lines.
bool IsLoggedKey(TapeKey key);
// Whether the key reads the VAT rates (M) or the constant (K) from the register.
inline bool KeyReadsVatRates(TapeKey key) { return key == TapeKey::VatOrRecall; }
inline bool KeyReadsConstant(TapeKey key) { return key == TapeKey::ApplyConstant; }

}  // namespace numora
