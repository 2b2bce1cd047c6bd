#pragma once
// The records of the tape's data file, made from the tape lines as shown.
#include <string>
#include <vector>

namespace numora {

// Every line that is not a total (ending in "*") gets one space, so that the report,
// which right-aligns the records, puts every last digit in the same column.
std::string TapeRecord(const std::string& tapeLine);
std::vector<std::string> TapeRecords(const std::vector<std::string>& tapeLines);

}  // namespace numora
