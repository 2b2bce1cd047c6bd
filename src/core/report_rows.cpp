/*
 * Builds typed report cells and renders each one two ways: PrintedText for the printout and its
 * data file, SheetText for the spreadsheet. PrintedRecords and SheetRows apply the printed and
 * inSheet flags of the row first, then of the cell. Both sides therefore draw the same values but
 * may differ in rows and columns. DataLines is built on PrintedRecords, so the data file holds
 * exactly the printout's cells.
 */
#include "core/report_rows.h"

#include <cstdio>
#include <utility>

#include "core/amounts.h"

namespace numora {

ReportCell WordsCell(std::string words) {
  ReportCell cell;
  cell.kind = CellKind::Words;
  // Copied before the move below; moving first would leave the sheet text with a moved-from
  // string.
  cell.sheetWords = words;
  cell.words = std::move(words);
  return cell;
}

ReportCell WordsCell(std::string printed, std::string inSheet) {
  ReportCell cell = WordsCell(std::move(printed));
  cell.sheetWords = std::move(inSheet);
  return cell;
}

// Width and unit only shape the printout; decimals serve the sheet as well.
ReportCell AmountCell(Real6 amount, std::string unit, int width, int decimals) {
  ReportCell cell;
  cell.kind = CellKind::Amount;
  cell.amount = amount;
  cell.unit = std::move(unit);
  cell.width = width;
  cell.decimals = decimals;
  return cell;
}

ReportCell OreCell(std::int64_t ore) {
  ReportCell cell;
  cell.kind = CellKind::Ore;
  cell.whole = ore;
  return cell;
}

ReportCell CountCell(std::int64_t count, int width) {
  ReportCell cell;
  cell.kind = CellKind::Count;
  cell.whole = count;
  cell.width = width;
  return cell;
}

// The shown text is printed, while the sheet gets CsvDate of the day number, so a sheet's date
// does not depend on how the field showed it.
ReportCell DateCell(std::int32_t dayNumber, std::string shown) {
  ReportCell cell;
  cell.kind = CellKind::Date;
  cell.whole = dayNumber;
  cell.words = std::move(shown);
  return cell;
}

// Both flags stay set: a blank prints one space and adds an empty field to a sheet row, keeping
// the columns after it in place.
ReportCell BlankCell() { return {}; }

ReportCell PrintOnly(ReportCell cell) {
  cell.inSheet = false;
  return cell;
}

ReportCell SheetOnly(ReportCell cell) {
  cell.printed = false;
  return cell;
}

ReportRow SheetOnlyRow(std::vector<ReportCell> cells) { return {std::move(cells), false, true}; }

ReportRow PrintOnlyRow(std::vector<ReportCell> cells) { return {std::move(cells), true, false}; }

ReportRow LabelledFigure(ReportCell label, ReportCell figure) {
  return {{std::move(label), PrintOnly(BlankCell()), std::move(figure)}};
}

ReportRow LabelledDate(ReportCell label, ReportCell date) {
  return {{std::move(label), std::move(date), PrintOnly(BlankCell())}};
}

namespace {

std::string RightAligned(long long value, int width) {
  char text[32];
  // Pads on the left to the width but never cuts: 7 in width 3 gives "  7", and 1234 gives "1234".
  std::snprintf(text, sizeof text, "%*lld", width, value);
  return text;
}

}  // namespace

std::string PrintedText(const ReportCell& cell) {
  switch (cell.kind) {
    case CellKind::Words: return cell.words;
    case CellKind::Amount: return FormatAmount(cell.amount, cell.width, cell.decimals) + cell.unit;
    case CellKind::Ore: return OreText(cell.whole, true);
    case CellKind::Count: return RightAligned(cell.whole, cell.width);
    // An empty date field still fills its column with a blank, as a blank cell does.
    case CellKind::Date: return cell.words.empty() ? std::string(" ") : cell.words;
    case CellKind::Blank: break;
  }
  return " ";
}

std::string SheetText(const ReportCell& cell) {
  switch (cell.kind) {
    case CellKind::Words: return cell.sheetWords;
    case CellKind::Amount: return CsvNumber(cell.amount, cell.decimals);
    case CellKind::Ore: return OreText(cell.whole, false);
    case CellKind::Count: return std::to_string(cell.whole);
    // A day number of 0 or less gives an empty sheet field.
    case CellKind::Date: return CsvDate(static_cast<std::int32_t>(cell.whole));
    case CellKind::Blank: break;
  }
  return {};
}

std::vector<std::vector<std::string>> PrintedRecords(const ReportRows& rows) {
  std::vector<std::vector<std::string>> records;
  records.reserve(rows.size());
  for (const ReportRow& row : rows) {
    // A printed row whose cells are all sheet-only still yields a record, an empty one.
    if (!row.printed) continue;
    std::vector<std::string>& record = records.emplace_back();
    for (const ReportCell& cell : row.cells)
      if (cell.printed) record.push_back(PrintedText(cell));
  }
  return records;
}

std::vector<std::string> DataLines(const ReportRows& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const std::vector<std::string>& record : PrintedRecords(rows)) {
    std::string& line = lines.emplace_back();
    for (std::size_t i = 0; i < record.size(); ++i) {
      // TAB goes only between fields; an empty record gives an empty line.
      if (i > 0) line += '\t';
      line += record[i];
    }
  }
  return lines;
}

std::vector<CsvRow> SheetRows(const ReportRows& rows) {
  std::vector<CsvRow> sheet;
  sheet.reserve(rows.size());
  for (const ReportRow& row : rows) {
    if (!row.inSheet) continue;
    CsvRow& out = sheet.emplace_back();
    for (const ReportCell& cell : row.cells)
      if (cell.inSheet) out.push_back(SheetText(cell));
  }
  return sheet;
}

}  // namespace numora
