#pragma once
// What the tape's printout and spreadsheet say, made from the tape lines as shown.
#include <string>
#include <vector>

#include "core/report_rows.h"

namespace numora {

// Every line that is not a total (ending in "*") gets one space, so that the report,
// which right-aligns the records, puts every last digit in the same column.
std::string TapeRecord(const std::string& tapeLine);

// The tape's printout (remsa.rpd) and its spreadsheet (Remsa.csv), with the notes when the
// tape has any. Printed: each line as TapeRecord makes it, then its note (TABs and line
// breaks in the note become spaces, so that a note is one field). In the sheet: a header
// row, then per line its operation as a word ("Plus", "Minus", "Gånger", "Delat med",
// "Procent", "Summa inkl moms", "Nollställt"), the amount and the balance as the line shows
// them, and its note. The amount of a + or - line is signed by what the line did to the
// balance (negative for what it took away), the same for a line as typed and as rewritten
// by a correction.
ReportRows TapeReportRows(const std::vector<std::string>& tapeLines, const std::vector<std::string>& notes);

}  // namespace numora
