#pragma once
// What a printout says, made once: rows of typed cells (each figure with its format, not
// text yet). The printout lays out the printed cells of its rows from memory, its data
// file gets the same cells one line per row, and the spreadsheet export writes the cells
// meant for a sheet. A figure is thus written the same way in all three, and a column is
// added in one place: the function that makes the rows (and the template that places it).
#include <cstdint>
#include <string>
#include <vector>

#include "core/csv.h"
#include "core/real6.h"

namespace numora {

enum class CellKind {
  Words,   // text, printed as it stands (a sheet may be given shorter words)
  Amount,  // a Real6 in a fixed width with its decimals and unit ("      1 234.50 kr")
  Ore,     // an amount in öre: "1 234,50" printed, "1234,50" in a sheet
  Count,   // a whole number, right-aligned in a width when printed
  Date,    // a day number, printed as the date field showed it
  Blank,   // an empty place: one space printed, nothing in a sheet
};

struct ReportCell {
  CellKind kind = CellKind::Blank;
  std::string words;       // Words: printed; Date: the field's text
  std::string sheetWords;  // Words: in a sheet
  Real6 amount;            // Amount
  std::int64_t whole = 0;  // Ore, Count, Date (the day number)
  int width = 0;           // Amount, Count: the printed width
  int decimals = 2;        // Amount
  std::string unit;        // Amount: printed after the figure (" kr", " %")
  bool printed = true;     // false: the cell is for the sheet only
  bool inSheet = true;     // false: the cell is for the printout only
};

ReportCell WordsCell(std::string words);
ReportCell WordsCell(std::string printed, std::string inSheet);
ReportCell AmountCell(Real6 amount, std::string unit = {}, int width = 14, int decimals = 2);
ReportCell OreCell(std::int64_t ore);
ReportCell CountCell(std::int64_t count, int width = 3);
ReportCell DateCell(std::int32_t dayNumber, std::string shown);
ReportCell BlankCell();
// The cell marked for one side only.
ReportCell PrintOnly(ReportCell cell);
ReportCell SheetOnly(ReportCell cell);

struct ReportRow {
  std::vector<ReportCell> cells;
  bool printed = true;  // false: a sheet's row only (its header, its totals)
  bool inSheet = true;  // false: the printout's row only (a spacing line)
};

using ReportRows = std::vector<ReportRow>;

// A row of the sheet only (its header, its totals) and one of the printout only (a line of
// spacing).
ReportRow SheetOnlyRow(std::vector<ReportCell> cells);
ReportRow PrintOnlyRow(std::vector<ReportCell> cells);
// A label and its figure, and a label and a date: the rows of the one-page printouts. In
// print the figure is the third column and the date the second, the other one blank; a
// sheet gets the label beside its value.
ReportRow LabelledFigure(ReportCell label, ReportCell figure);
ReportRow LabelledDate(ReportCell label, ReportCell date);

// "1 234.50 kr" as the printout and its data file show the cell.
std::string PrintedText(const ReportCell& cell);
// "1234,50" as a spreadsheet gets the cell (CsvNumber, CsvDate).
std::string SheetText(const ReportCell& cell);

// The printed cells of each printed row, in order: what the printout lays out.
std::vector<std::vector<std::string>> PrintedRecords(const ReportRows& rows);
// The data file's lines: each printed row's printed cells joined by TAB.
std::vector<std::string> DataLines(const ReportRows& rows);
// The spreadsheet's rows: each sheet row's sheet cells.
std::vector<CsvRow> SheetRows(const ReportRows& rows);

}  // namespace numora
