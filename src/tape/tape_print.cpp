#include "tape/tape_print.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace numora {

std::string TapeRecord(const std::string& tapeLine) {
  if (!tapeLine.empty() && tapeLine.back() == '*') return tapeLine;
  return tapeLine + ' ';
}

namespace {

// "  -1 234.56*" -> "-1234.56": the figure a line shows, without its groups and its star.
std::string Figure(std::string_view shown) {
  std::string out;
  for (char c : shown)
    if (c != ' ' && c != '*') out += c;
  return out;
}

std::string SheetNumber(std::string figure) {
  std::replace(figure.begin(), figure.end(), '.', ',');
  return figure;
}

long double ValueOf(std::string_view figure) {
  long double value = 0;
  std::from_chars(figure.data(), figure.data() + figure.size(), value);
  return value;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A line that adds to or takes from the balance: typed, recalled, or rewritten after a
// correction (which writes no sign when the row has none).
bool IsPlainLine(char operation) { return operation == '+' || operation == '-' || operation == ' '; }

// The amount a plain line shows, signed by what the line did to the balance. A typed line
// shows it without a sign and a rewritten one with its own, so the shown balances decide;
// where they do not differ (an amount lost in the rounding), the line's signs do.
std::string EffectOnBalance(char operation, std::string amount, long double change) {
  const bool shownNegative = amount.starts_with('-');
  if (shownNegative) amount.erase(0, 1);
  const bool lowered = change != 0 ? change < 0 : shownNegative || operation == '-';
  return lowered && ValueOf(amount) != 0 ? "-" + amount : amount;
}

// The tape's operations as words, which a spreadsheet takes as text as they are.
std::string OperationWord(char operation, bool lowered) {
  switch (operation) {
    case '+': return "Plus";
    case '-': return "Minus";
    case 'x': return "Gånger";
    case '/': return "Delat med";
    case '%': return "Procent";
    default: return lowered ? "Minus" : "Plus";
  }
}

// One line as a sheet's cells; `balance` is the balance before the line and becomes the one
// after.
CsvRow SheetCells(const std::string& line, long double& balance) {
  // Every line but the separator is: the operation (one character), the operand or the
  // total's label, "   =", the balance. A total and the separator leave a balance of 0.
  const auto equals = line.find("   =", 1);
  if (equals == std::string::npos) {
    balance = 0;
    return {"Nollställt", "", ""};
  }
  const std::string left = line.substr(1, equals - 1);
  const std::string after = Figure(line.substr(equals + 4));
  const long double before = std::exchange(balance, ValueOf(after));
  if (line[0] == '=') {
    balance = 0;
    return {"Summa " + Trimmed(left), "", SheetNumber(after)};
  }
  std::string amount = Figure(left);
  if (IsPlainLine(line[0])) amount = EffectOnBalance(line[0], amount, balance - before);
  return {OperationWord(line[0], amount.starts_with('-')), SheetNumber(amount), SheetNumber(after)};
}

// A note as one printed field.
std::string PrintedNote(std::string note) {
  std::replace_if(
      note.begin(), note.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return note;
}

}  // namespace

ReportRows TapeReportRows(const std::vector<std::string>& tapeLines, const std::vector<std::string>& notes) {
  const bool withNotes = std::any_of(notes.begin(), notes.end(), [](const std::string& n) { return !n.empty(); });
  ReportRows rows{SheetOnlyRow({WordsCell("Operation"), WordsCell("Belopp"), WordsCell("Saldo")})};
  if (withNotes) rows.front().cells.push_back(WordsCell("Anteckning"));
  rows.reserve(tapeLines.size() + 1);
  long double balance = 0;
  for (std::size_t i = 0; i < tapeLines.size(); ++i) {
    ReportRow& row = rows.emplace_back();
    row.cells.push_back(PrintOnly(WordsCell(TapeRecord(tapeLines[i]))));
    for (std::string& cell : SheetCells(tapeLines[i], balance)) row.cells.push_back(SheetOnly(WordsCell(std::move(cell))));
    if (!withNotes) continue;
    const std::string note = i < notes.size() ? notes[i] : std::string();
    row.cells.push_back(WordsCell(PrintedNote(note), note));
  }
  return rows;
}

}  // namespace numora
