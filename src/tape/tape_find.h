#pragma once
// Finding lines on the tape: by an amount one of its figures shows, or by words of its note
// or of its own text ("moms", "Nollställt"). The page's find field only shows what this
// finds.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace numora {

class TapeDocument;

// The note of a line, empty when it has none.
using LineNoteOf = std::function<std::string(int line)>;

// The lines that match `query`, in tape order.
//
// An amount ("1 234,50", "1234.5", "-40": groups by spaces, a decimal comma or point, at
// most two decimals) matches a line that shows it, as its operand or its balance: without a
// sign by its size, with a minus only where the line takes the amount away or its balance
// is below zero. It also matches a note that holds it as text.
//
// Any other query is words: a line matches when every word is part of its note, or every
// word part of its own text, whatever the case. An empty query matches nothing.
std::vector<int> FindLines(const std::vector<std::string>& lines, const LineNoteOf& noteOf, std::string_view query);
std::vector<int> FindLines(const TapeDocument& doc, std::string_view query);

// The place in `matches` (lines in tape order) of the match to go to from line `current`
// (-1: no line): the first after it, or going back the last before it, round past the
// tape's ends. -1 when nothing matched.
int NextMatch(const std::vector<int>& matches, int current, bool forward);

}  // namespace numora
