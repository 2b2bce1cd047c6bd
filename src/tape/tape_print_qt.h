#pragma once
#include <string>
#include <vector>

namespace numora {

class PageHost;

// Prints the tape as shown: one record of counter.rpd per line, then the common
// printing sequence. Fewer than two lines: "Minst två rader för utskrift!".
void PrintTape(PageHost& host, const std::vector<std::string>& tapeLines);

}  // namespace numora
