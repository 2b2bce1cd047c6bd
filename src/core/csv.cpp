#include "core/csv.h"

#include <algorithm>

#include "core/amounts.h"
#include "core/entry_format.h"

namespace numora {

namespace {

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// What CsvNumber writes: an optional minus, digits, and a decimal comma with digits.
bool IsSheetNumber(std::string_view field) {
  if (field.starts_with('-')) field.remove_prefix(1);
  const auto comma = field.find(',');
  if (comma == std::string_view::npos) return AllDigits(field);
  return AllDigits(field.substr(0, comma)) && AllDigits(field.substr(comma + 1));
}

bool NeedsQuotes(std::string_view field) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ') return true;
  return field.find_first_of(";\"\r\n") != std::string_view::npos;
}

void AppendField(std::string& out, std::string_view raw) {
  const std::string field = SheetField(raw);
  if (!NeedsQuotes(field)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

bool StartsAsFormula(std::string_view field) {
  return !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos &&
         !IsSheetNumber(field);
}

std::string SheetField(std::string_view field) {
  return StartsAsFormula(field) ? "'" + std::string(field) : std::string(field);
}

std::string CsvText(const std::vector<CsvRow>& rows) {
  std::string out(kUtf8Bom);
  AppendCsvRows(out, rows, 0, rows.size());
  return out;
}

void AppendCsvRows(std::string& out, const std::vector<CsvRow>& rows, std::size_t first, std::size_t last) {
  for (std::size_t r = first; r < last && r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ';';
      AppendField(out, row[i]);
    }
    out += "\r\n";
  }
}

std::string CsvNumber(Extended x, int decimals) {
  std::string s = RoundedFixed(x, decimals);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// The date fields show ÅÅÅÅ-MM-DD already, which is what a spreadsheet reads as a date.
std::string CsvDate(std::int32_t dayNumber) { return ShowDateText(dayNumber); }

std::vector<CsvRow> ReadCsvText(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  if (!field.empty() || !row.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string TabSeparatedText(const std::vector<CsvRow>& rows) {
  std::string out;
  for (const CsvRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += '\t';
      std::string field = SheetField(row[i]);
      std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
      out += field;
    }
    out += '\n';
  }
  return out;
}

}  // namespace numora
