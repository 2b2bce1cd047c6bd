#include "tape/tape_print.h"

#include <algorithm>

namespace numora {

std::string TapeRecord(const std::string& tapeLine) {
  if (!tapeLine.empty() && tapeLine.back() == '*') return tapeLine;
  return tapeLine + ' ';
}

std::vector<std::string> TapeRecords(const std::vector<std::string>& tapeLines) {
  std::vector<std::string> records;
  records.reserve(tapeLines.size());
  for (const std::string& line : tapeLines) records.push_back(TapeRecord(line));
  return records;
}

std::vector<std::string> TapeRecordsWithNotes(const std::vector<std::string>& tapeLines,
                                              const std::vector<std::string>& notes) {
  std::vector<std::string> records = TapeRecords(tapeLines);
  for (std::size_t i = 0; i < records.size() && i < notes.size(); ++i) {
    std::string note = notes[i];
    std::replace_if(
        note.begin(), note.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    records[i] += '\t' + note;
  }
  return records;
}

namespace {

// "  1 234.56" -> "1234,56": the printed figure without its groups, with a decimal comma.
std::string SheetNumber(std::string_view shown) {
  std::string out;
  for (char c : shown) {
    if (c == ' ' || c == '*') continue;
    out += c == '.' ? ',' : c;
  }
  return out;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

CsvRow SheetRow(const std::string& line) {
  // Every line but the separator is: the operation (one character), the operand or the
  // total's label, "   =", the balance.
  const auto equals = line.find("   =", 1);
  if (equals == std::string::npos) return {"Nollställt", "", ""};
  const std::string left = line.substr(1, equals - 1);
  const std::string balance = SheetNumber(line.substr(equals + 4));
  if (line[0] == '=') return {"= " + Trimmed(left), "", balance};
  return {std::string(1, line[0]), SheetNumber(left), balance};
}

}  // namespace

std::vector<CsvRow> TapeSpreadsheetRows(const std::vector<std::string>& tapeLines,
                                        const std::vector<std::string>& notes) {
  const bool withNotes = std::any_of(notes.begin(), notes.end(), [](const std::string& n) { return !n.empty(); });
  std::vector<CsvRow> rows{{"Operation", "Belopp", "Saldo"}};
  if (withNotes) rows.front().push_back("Anteckning");
  for (std::size_t i = 0; i < tapeLines.size(); ++i) {
    rows.push_back(SheetRow(tapeLines[i]));
    if (withNotes) rows.back().push_back(i < notes.size() ? notes[i] : std::string());
  }
  return rows;
}

}  // namespace numora
