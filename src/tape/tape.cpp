/*
 * Formats the paper tape's lines and keeps the rows behind plain + and - lines in step with them.
 * TapeState appends lines tagged with the running action. Corrections and deletions change a copy
 * of the rows, and CommitRebuild rewrites every line and balance from rows 1..n before that copy
 * replaces the state. The rows-only variants change rows and RowCount in place and leave lines,
 * tags and balance for RebuildTape.
 */
#include "tape/tape.h"

#include <cmath>

#include "core/amounts.h"

namespace numora {

namespace {

constexpr std::string_view kEquals = "   =";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "1234567.89" -> "1 234 567.89" for a plain digit text with two decimals.
std::string GroupedMagnitude(const std::string& digits) {
  const auto point = digits.find('.');
  std::string out = digits.substr(point);
  // Walks the integer digits leftwards and puts a space before every third: "1234567.89" grows
  // through "7.89" and "4 567.89" to "1 234 567.89".
  for (std::size_t i = point, n = 0; i-- > 0; ++n) {
    if (n > 0 && n % 3 == 0) out.insert(0, 1, ' ');
    out.insert(0, 1, digits[i]);
  }
  return out;
}

struct RebuiltTape {
  std::vector<std::string> lines;
  std::vector<LineTag> tags;
  Real6 balance;
};

// Each line shows the row's signed amount and the running balance: rows +10 and -3 give balances
// 10 and 7.
RebuiltTape BuildFromRows(const std::array<TapeRow, kTapeRowCapacity>& rows, int n) {
  RebuiltTape out;
  out.lines.reserve(static_cast<std::size_t>(n));
  out.tags.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const TapeRow& row = rows[static_cast<std::size_t>(i)];
    out.balance = out.balance + row.amount;
    out.lines.push_back(RebuiltLine(row, out.balance));
    out.tags.push_back(row.tag);
  }
  return out;
}

// Building first means a failure while making the lines leaves the state untouched; `rows` may be
// state.rows itself.
void CommitRebuild(TapeState& state, const std::array<TapeRow, kTapeRowCapacity>& rows, int n) {
  RebuiltTape rebuilt = BuildFromRows(rows, n);
  state.rows = rows;
  state.lines = std::move(rebuilt.lines);
  state.tags = std::move(rebuilt.tags);
  state.RowCount = n;
  state.TapeBalance = rebuilt.balance;
}

// Rows first..last-1 take the place of rows first+1..last (rows counted from 1).
void MoveRowsUp(std::array<TapeRow, kTapeRowCapacity>& rows, int first, int last) {
  for (int i = first; i < last; ++i) rows[static_cast<std::size_t>(i - 1)] = rows[static_cast<std::size_t>(i)];
}

using Rows = std::array<TapeRow, kTapeRowCapacity>;

// `selected` counts from 0: with n 3 and selected 1, row 3 moves to row 2 and n becomes 2.
void RemoveRow(Rows& rows, int& n, int selected) {
  rows[static_cast<std::size_t>(selected)].amount = Real6();
  MoveRowsUp(rows, selected + 1, n);
  --n;
}

// `source` is the action that takes the amount. It becomes the line's source even when the
// amount stays the same: that correction is now what the line shows as typed, and a later
// revision of the line must rewrite it, or its replay would put the old amount back.
void NewAmountInRows(Rows& rows, int& n, int selected, Real6 typed, AmountSign sign, int source) {
  TapeRow& row = rows[static_cast<std::size_t>(selected)];
  if (IsZeroAmount(typed)) {
    RemoveRow(rows, n, selected);
    return;
  }
  const Real6 v = SignedAmount(typed, sign);
  // A new amount rewrites the row with its sign as code and keeps the key, so a note stays on the
  // line.
  if (!IsZeroAmount(v - row.amount))
    row = TapeRow{v, v < 0 ? '-' : '+', LineTag{row.tag.key, source}};
  else if (source != 0)
    row.tag.source = source;
}

bool CanCorrect(const TapeState& state, int selected) {
  return state.CorrectableTape && selected >= 0 && selected < state.RowCount && state.RowCount <= kTapeRowCapacity;
}

}  // namespace

void TapeState::Reset() {
  TapeBalance = PendingPercent = PendingVatRate = ClearedBalance = LastTotal = EntryAmount = Real6();
  RowCount = 0;
  lines.clear();
  tags.clear();
  CorrectableTape = true;
  percentSource = 0;
  rows.fill(TapeRow{});
}

void TapeState::AppendLine(std::string line, int source) {
  // Consecutive lines of one action are numbered: action 7 writing two lines tags them {7,0} and
  // {7,1}.
  const bool sameAction = !tags.empty() && tags.back().key.action == currentAction;
  const int part = sameAction ? tags.back().key.part + 1 : 0;
  lines.push_back(std::move(line));
  tags.push_back(LineTag{LineKey{currentAction, part}, source});
  ++RowCount;
}

void TapeState::AppendPlainLine(char sign, Real6 operand, Real6 amount) {
  // The line shows the balance as it is now, so the caller updates TapeBalance first.
  AppendLine(OperationLine(sign, operand, TapeBalance), currentAction);
  Row(RowCount) = TapeRow{amount, sign, tags.back()};
}

std::string TapeNumberText(Extended x, bool keepSign) {
  std::string s = RoundedFixed(x, 2);
  // A figure wider than the 12-character field (ten integer digits, or nine and a sign) is
  // written in full and grouped by threes: the fixed positions below would split it as
  // "100 000 0000.00" or "-12 345 6789.50".
  if (s.size() > 12) {
    const bool negative = s[0] == '-';
    return (negative && keepSign ? "-" : "") + GroupedMagnitude(negative ? s.substr(1) : s);
  }
  if (s.size() < 12) s.insert(0, 12 - s.size(), ' ');
  if (!keepSign) {
    for (char& c : s)
      if (c == '+' || c == '-') c = ' ';
  }
  // Two spaces make the 12 characters 14. Each goes in as a group space where a digit sits, or as
  // padding in front where none does: "     1234.50" becomes "      1 234.50".
  s.insert(IsDigit(s[2]) ? 3 : 0, 1, ' ');
  s.insert(IsDigit(s[6]) ? 7 : 0, 1, ' ');
  return s;
}

std::string OperationLine(char operation, Extended operand, Extended balance) {
  return std::string(1, operation) + TapeNumberText(operand, false) + std::string(kEquals) +
         TapeNumberText(balance, true);
}

std::string TotalLine(std::string_view label, Extended total) {
  return "=" + std::string(label) + std::string(kEquals) + TapeNumberText(total, true) + "*";
}

std::string RebuiltLine(const TapeRow& row, Extended balance) {
  // Unlike in OperationLine, the amount keeps its sign here, so a rebuilt minus line shows it
  // negative.
  const char code = row.code == 0 ? ' ' : row.code;
  return std::string(1, code) + TapeNumberText(row.amount, true) + std::string(kEquals) + TapeNumberText(balance, true);
}

void RebuildTape(TapeState& state, int n) { CommitRebuild(state, state.rows, n); }

int RowWithKey(const TapeState& state, LineKey key) {
  for (int i = 0; i < state.RowCount && i < kTapeRowCapacity; ++i)
    if (state.rows[static_cast<std::size_t>(i)].tag.key == key) return i;
  return -1;
}

int RemoveTapeLine(TapeState& state, int selected) {
  // The last remaining line cannot be deleted; a refused deletion keeps the selection.
  if (!CanCorrect(state, selected) || state.RowCount < 2) return selected;
  auto rows = state.rows;
  int n = state.RowCount;
  RemoveRow(rows, n, selected);
  CommitRebuild(state, rows, n);
  return selected > 0 ? selected - 1 : 0;
}

Real6 SignedAmount(Real6 typed, AmountSign sign) {
  // Typed -5 gives 5 with keypad + and -5 with keypad -.
  const Extended magnitude = std::fabs(typed.Widen());
  switch (sign) {
    case AmountSign::Positive: return Real6(magnitude);
    case AmountSign::Negative: return Real6(-magnitude);
    case AmountSign::AsTyped: break;
  }
  return typed;
}

int TakeNewAmount(TapeState& state, int selected, Real6 typed, AmountSign sign) {
  if (!CanCorrect(state, selected)) return selected;
  auto rows = state.rows;
  int n = state.RowCount;
  NewAmountInRows(rows, n, selected, typed, sign, state.currentAction);
  CommitRebuild(state, rows, n);
  return selected;
}

bool TakeNewAmountInRows(TapeState& state, int selected, Real6 typed, AmountSign sign) {
  if (!CanCorrect(state, selected)) return false;
  // The row takes state.currentAction as its source, so the caller sets it first.
  NewAmountInRows(state.rows, state.RowCount, selected, typed, sign, state.currentAction);
  return true;
}

bool RemoveTapeRow(TapeState& state, int selected) {
  if (!CanCorrect(state, selected) || state.RowCount < 2) return false;
  RemoveRow(state.rows, state.RowCount, selected);
  return true;
}

int TopLineForEnd(int lineCount) { return lineCount > kTapeVisibleLines ? lineCount - kTapeVisibleLines : 0; }

}  // namespace numora
