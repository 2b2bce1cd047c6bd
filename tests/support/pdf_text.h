#pragma once
// Printed PDFs read back through poppler's command-line tools (pdftotext, pdfinfo,
// pdffonts). pdftotext does not keep runs of spaces exactly, so lines are mostly compared
// word by word; where a column matters, the word boxes give the edges in points.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace numora::testing {

// The text as `pdftotext -layout` lays it out: lines keep their columns and every page
// ends in a form feed. `page` 0 is every page, otherwise the page numbered from 1. Empty
// when the tool fails.
std::string PdfText(const std::filesystem::path& pdf, int page = 0);

// The non-empty lines of PdfText, each as its words joined by single spaces.
std::vector<std::string> PdfWordLines(const std::filesystem::path& pdf, int page = 0);

// Text with runs of white space made single spaces, the ends trimmed.
std::string SingleSpaced(std::string_view text);

bool HasLine(const std::vector<std::string>& lines, std::string_view words);

struct PdfWord {
  std::string text;
  double xMin, yMin, xMax, yMax;
};

// Every word with its box (pdftotext -bbox-layout), top to bottom, then left to right.
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf, int page = 0);

// The boxes of every word with this text, top to bottom.
std::vector<PdfWord> WordsNamed(const std::vector<PdfWord>& words, std::string_view text);

// The page count pdfinfo gives; -1 when it gives none.
int PdfPageCount(const std::filesystem::path& pdf);

// pdffonts' table of the fonts used, one line a font.
std::string PdfFonts(const std::filesystem::path& pdf);

}  // namespace numora::testing
