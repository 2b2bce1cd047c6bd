#pragma once
// Rows for a printout made from data-file lines, each field a cell of words: for tests of
// the printing path that need rows of a given shape, not the figures of a page.
#include <string>
#include <vector>

#include "core/report_rows.h"
#include "report/data_file.h"
#include "tape/tape_print.h"

namespace numora {

inline ReportRows RowsOfLines(const std::vector<std::string>& lines) {
  ReportRows rows;
  for (const std::string& line : lines) {
    ReportRow& row = rows.emplace_back();
    for (std::string& field : SplitTabFields(line)) row.cells.push_back(WordsCell(std::move(field)));
  }
  return rows;
}

// The tape's rows as the tape page hands them to a printout, without notes.
inline ReportRows TapeRows(const std::vector<std::string>& tapeLines) { return TapeReportRows(tapeLines, {}); }

}  // namespace numora
