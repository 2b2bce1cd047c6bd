#pragma once
// Files for a spreadsheet, as Swedish spreadsheets read them without questions: UTF-8
// with a byte-order mark, ';' between fields, CR LF after every row, decimal comma, no
// group separators, dates as ÅÅÅÅ-MM-DD, a header row first. Figures are rounded as the
// printouts round them (RoundedFixed), so a cell holds what the printout shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/real6.h"

namespace numora {

using CsvRow = std::vector<std::string>;

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The whole file: the BOM, then each row, every field through SheetField. A field holding
// ';', '"', a line break or spaces at either end is quoted, its quotes doubled.
std::string CsvText(const std::vector<CsvRow>& rows);
// Rows [first, last) as CsvText writes them, appended to `out` without the BOM: a long
// export is written a part at a time.
void AppendCsvRows(std::string& out, const std::vector<CsvRow>& rows, std::size_t first, std::size_t last);

// Whether a spreadsheet could run the field as a formula: it begins with '=', '+', '-',
// '@', TAB or CR and is not a number as CsvNumber writes it ("-200,00").
bool StartsAsFormula(std::string_view field);
// The field as a cell of data: one that StartsAsFormula gets an apostrophe in front, as
// spreadsheet makers advise, so that the cell shows the text and runs nothing. Only text
// the user typed ever needs it: the program's own labels begin with a letter.
std::string SheetField(std::string_view field);

// Rows for the clipboard, as a spreadsheet pastes them into cells: TAB between the fields,
// a line end after every row, every field through SheetField; a TAB or line end inside a
// field becomes a space, as it would otherwise open a cell or a row of its own.
std::string TabSeparatedText(const std::vector<CsvRow>& rows);

// "-1234,56": rounded to `decimals` places as the printouts round.
std::string CsvNumber(Extended x, int decimals = 2);
// "2026-12-16" for a day number (days since 1600-01-01); empty for an absent date (<= 0).
std::string CsvDate(std::int32_t dayNumber);

// Reads a file made by CsvText back into rows (for tests and for checking an export):
// strips the BOM, splits at ';' and CR LF, undoes the quoting. The apostrophe of
// SheetField stays: the row holds the cells as written.
std::vector<CsvRow> ReadCsvText(std::string_view text);

}  // namespace numora
