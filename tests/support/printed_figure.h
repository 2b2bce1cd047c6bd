#pragma once
// A figure as the printouts and the windows show it ("   100 000.00 kr", "1 234,56") in
// the form of a spreadsheet cell ("100000,00"), so that texts of either kind compare.
#include <string>
#include <string_view>

namespace numora::testing {

inline std::string AsSheetCell(std::string shown) {
  for (std::string_view unit : {" kr", " %"})
    if (shown.size() > unit.size() && shown.ends_with(unit)) shown.resize(shown.size() - unit.size());
  std::string out;
  for (char c : shown)
    if (c != ' ') out += c == '.' ? ',' : c;
  return out;
}

}  // namespace numora::testing
