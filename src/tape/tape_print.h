#pragma once
// The records of the tape's data file, made from the tape lines as shown.
#include <string>
#include <vector>

#include "core/csv.h"

namespace numora {

// Every line that is not a total (ending in "*") gets one space, so that the report,
// which right-aligns the records, puts every last digit in the same column.
std::string TapeRecord(const std::string& tapeLine);
std::vector<std::string> TapeRecords(const std::vector<std::string>& tapeLines);
// With notes: each record the line's record, a TAB and its note (TABs and line breaks in
// the note become spaces, so that a note is one field).
std::vector<std::string> TapeRecordsWithNotes(const std::vector<std::string>& tapeLines,
                                              const std::vector<std::string>& notes);

// The tape for a spreadsheet (Remsa.csv): a header row, then per line its operation as a
// word ("Plus", "Minus", "Gånger", "Delat med", "Procent", "Summa inkl moms", "Nollställt"),
// the amount and the balance as the line shows them, and its note when the tape has any.
// The amount of a + or - line is signed by what the line did to the balance (negative for
// what it took away), the same for a line as typed and as rewritten by a correction.
std::vector<CsvRow> TapeSpreadsheetRows(const std::vector<std::string>& tapeLines,
                                        const std::vector<std::string>& notes);

}  // namespace numora
