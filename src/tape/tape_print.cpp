#include "tape/tape_print.h"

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

}  // namespace numora
