#pragma once
// The TAB-separated fields of a plan line as the printout's data file holds them; a line
// ending in TAB has an empty last field.
#include <sstream>
#include <string>
#include <vector>

namespace numora::testing {

inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

}  // namespace numora::testing
