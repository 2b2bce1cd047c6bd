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

}  // namespace numora
