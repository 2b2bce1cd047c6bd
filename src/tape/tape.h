#pragma once
// The tape: what the "Räkna" page remembers between two keys. The lines are the paper
// tape as text (UTF-8, shown unchanged in a fixed-pitch list); the rows keep, for every
// plain + or - line, the signed amount that line added, so that a tape of plain additions
// can be rewritten from its rows after a line was changed or removed. Lines are the
// record of what happened; rows are only trusted while CorrectableTape holds.
//
// Everything here is pure: the keystroke engine (tape_engine.h) drives it, the page
// widget shows it.
#include <array>
#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "core/real6.h"

namespace numora {

inline constexpr int kTapeRowCapacity = 1000;
// + and - refuse to add lines from here on, which keeps every row write within 1..950.
inline constexpr int kTapeLineLimit = 950;
// After a key the tape shows its last 14 lines.
inline constexpr int kTapeVisibleLines = 14;
// The largest amount, of either sign, that CounterIn reads, and that the correction
// field's eight integer digits can hold: a typed amount is never larger.
inline constexpr Extended kLargestTypedAmount = 99999999.99L;

inline constexpr std::string_view kSeparatorLine = "---------- Nollställt ----------";

// Labels of the total lines, 14 characters each.
inline constexpr std::string_view kLabelInclVat = "    inkl moms ";
inline constexpr std::string_view kLabelExclVat = "    exkl moms ";
inline constexpr std::string_view kLabelGross = "      brutto  ";
inline constexpr std::string_view kLabelNet = "       netto  ";
inline constexpr std::string_view kLabelSurcharge = "      tillägg ";
inline constexpr std::string_view kLabelDeduction = "       avdrag ";

// Where a line comes from: the action of the log that first wrote it and which of that
// action's lines it is (from 0). A line keeps its key through corrections, so that a
// note stays with it.
struct LineKey {
  int action = 0;
  int part = 0;
  auto operator<=>(const LineKey&) const = default;
};

// What the log knows of a line: its key, and the action whose typed figure the line shows
// (0 for none: totals, separators, VAT parts, recalled amounts).
struct LineTag {
  LineKey key;
  int source = 0;
};

struct TapeRow {
  Real6 amount;   // signed: what the line added to the balance
  char code = 0;  // '+', '-' or 0 for none
  LineTag tag;
};

struct TapeState {
  std::vector<std::string> lines;
  std::vector<LineTag> tags;                     // one per line
  int RowCount = 0;                              // always lines.size()
  std::array<TapeRow, kTapeRowCapacity> rows{};  // rows[0] is row 1
  Real6 TapeBalance;
  Real6 EntryAmount;
  Real6 PendingVatRate;
  Real6 PendingPercent;
  Real6 LastTotal;
  Real6 ClearedBalance;
  bool CorrectableTape = true;
  // The action of the log being applied (0 outside the log), and the one that typed the
  // pending percentage: lines written now are tagged with them.
  int currentAction = 0;
  int percentSource = 0;

  // Row i, counted from 1 as the tape counts its lines.
  TapeRow& Row(int i) { return rows.at(static_cast<std::size_t>(i - 1)); }
  const TapeRow& Row(int i) const { return rows.at(static_cast<std::size_t>(i - 1)); }

  void Reset();
  // A line; `source` is the action whose typed figure it shows (0: none).
  void AppendLine(std::string line, int source = 0);
  // The line of a plain + or -, and its row: `amount` is what it added to the balance.
  void AppendPlainLine(char sign, Real6 operand, Real6 amount);
};

// The 14-character amount text of the tape. From 1 000 000 000 up (and for a negative
// figure of nine integer digits) it is longer: the whole figure, grouped by threes. keepSign
// false blanks the sign, as the operand column shows amounts.
std::string TapeNumberText(Extended x, bool keepSign);

std::string OperationLine(char operation, Extended operand, Extended balance);
std::string TotalLine(std::string_view label, Extended total);
std::string RebuiltLine(const TapeRow& row, Extended balance);

// Rewrites the tape from rows 1..n with every balance recomputed. The new lines are made
// aside and swapped in, so the tape is never left half-written.
void RebuildTape(TapeState& state, int n);

// The line (counting from 0) of a correctable tape's row with this key; -1 when none has.
int RowWithKey(const TapeState& state, LineKey key);

// Delete on line `selected` (counting from 0). Returns the line to select afterwards.
int RemoveTapeLine(TapeState& state, int selected);

enum class AmountSign { AsTyped, Positive, Negative };  // Enter, keypad +, keypad -
// The amount a correction takes: as typed (Enter), or with the sign of keypad + or -.
Real6 SignedAmount(Real6 typed, AmountSign sign);
// A new amount for line `selected`; an empty amount removes the line. Returns the line to
// select afterwards (one past the end when the last line went).
int TakeNewAmount(TapeState& state, int selected, Real6 typed, AmountSign sign);

// The same corrections on the rows alone (RowCount follows them): the lines, their tags and
// the balance wait for RebuildTape. A replay that meets many corrections in a row rewrites
// the tape once instead of once for each. False when the tape took no correction there.
bool TakeNewAmountInRows(TapeState& state, int selected, Real6 typed, AmountSign sign);
bool RemoveTapeRow(TapeState& state, int selected);

// The top visible line (counting from 0) that shows the last lines of the tape.
int TopLineForEnd(int lineCount);

}  // namespace numora
