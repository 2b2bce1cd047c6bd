#include "tape/tape_find.h"

#include <algorithm>
#include <optional>

#include "core/utf8.h"
#include "tape/tape_document.h"

namespace numora {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An amount as digits: no leading zeros, a point and two decimals, "-" before a negative
// one ("1234.50", "0.05", "-40.00"), so that two texts of one amount are equal.
struct Figure {
  bool negative = false;
  std::string digits;
};

std::string Canonical(std::string integer, std::string fraction) {
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.empty()) integer = "0";
  fraction.resize(2, '0');
  return integer + "." + fraction;
}

// The query as an amount: a sign, digits in groups parted by spaces, one decimal comma or
// point and at most two decimals; nothing else.
std::optional<Figure> AmountOfQuery(std::string_view query) {
  Figure figure;
  std::string integer;
  std::string fraction;
  bool separator = false;
  bool digitSeen = false;
  std::size_t i = 0;
  if (i < query.size() && (query[i] == '-' || query[i] == '+')) figure.negative = query[i++] == '-';
  for (; i < query.size(); ++i) {
    const char c = query[i];
    if (IsDigit(c)) {
      (separator ? fraction : integer) += c;
      digitSeen = true;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
    } else if (c == ' ' && digitSeen && !separator) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!digitSeen || fraction.size() > 2) return std::nullopt;
  figure.digits = Canonical(integer, fraction);
  return figure;
}

// The figures a tape line shows: numbers of digits in groups parted by single spaces, with
// decimals after a point ("1 234.50", and "100 000 0000.00" for a balance past the
// columns). A minus directly before the digits belongs to it; so does the line's own "-"
// for its first figure, the operand it took away.
std::vector<Figure> FiguresOfLine(std::string_view line) {
  std::vector<Figure> figures;
  std::size_t i = 0;
  while (i < line.size()) {
    if (!IsDigit(line[i]) || (i > 0 && (IsDigit(line[i - 1]) || line[i - 1] == '.'))) {
      ++i;
      continue;
    }
    Figure figure;
    figure.negative = (i > 0 && line[i - 1] == '-') || (figures.empty() && line.front() == '-');
    std::string integer;
    std::string fraction;
    while (i < line.size()) {
      if (IsDigit(line[i])) {
        integer += line[i++];
      } else if (line[i] == ' ' && i + 1 < line.size() && IsDigit(line[i + 1])) {
        ++i;
      } else {
        break;
      }
    }
    if (i + 1 < line.size() && line[i] == '.' && IsDigit(line[i + 1])) {
      for (++i; i < line.size() && IsDigit(line[i]); ++i) fraction += line[i];
    }
    figure.digits = Canonical(integer, fraction);
    figures.push_back(std::move(figure));
  }
  return figures;
}

bool ShowsAmount(std::string_view line, const Figure& amount) {
  const std::vector<Figure> figures = FiguresOfLine(line);
  return std::any_of(figures.begin(), figures.end(), [&](const Figure& shown) {
    return shown.digits == amount.digits && (!amount.negative || shown.negative);
  });
}

// The lower case of the letters Swedish and its neighbours write (Latin-1 and Latin
// Extended-A), so that "Hyra" finds "hyra" and "ÅTER" finds "åter"; a no-break space is a
// space. Other characters stay as they are.
char32_t Folded(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c == 0xA0) return U' ';
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x130) return U'i';
  if (c == 0x178) return 0xFF;
  const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) return c + 1;
  return c;
}

std::string FoldedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> c = NextCodePoint(text, i);
    AppendUtf8(out, c ? Folded(*c) : U'\uFFFD');
  }
  return out;
}

std::vector<std::string> WordsOf(std::string_view query) {
  const std::string folded = FoldedText(query);
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < folded.size()) {
    const std::size_t start = folded.find_first_not_of(" \t", at);
    if (start == std::string::npos) break;
    std::size_t end = folded.find_first_of(" \t", start);
    if (end == std::string::npos) end = folded.size();
    words.push_back(folded.substr(start, end - start));
    at = end;
  }
  return words;
}

// The query without spaces around it, a no-break space (as the fields group) a space.
std::string Trimmed(std::string_view query) {
  std::string text(query);
  for (std::size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0", at))
    text.replace(at, 2, " ");
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool HoldsAllWords(std::string_view text, const std::vector<std::string>& words) {
  if (text.empty()) return false;
  const std::string folded = FoldedText(text);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return folded.find(word) != std::string::npos; });
}

}  // namespace

std::vector<int> FindLines(const std::vector<std::string>& lines, const LineNoteOf& noteOf, std::string_view query) {
  const std::vector<std::string> words = WordsOf(query);
  if (words.empty()) return {};
  const std::optional<Figure> amount = AmountOfQuery(Trimmed(query));
  std::vector<int> matches;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i);
    const std::string note = noteOf ? noteOf(line) : std::string();
    const bool found = amount ? ShowsAmount(lines[i], *amount) || HoldsAllWords(note, words)
                              : HoldsAllWords(note, words) || HoldsAllWords(lines[i], words);
    if (found) matches.push_back(line);
  }
  return matches;
}

std::vector<int> FindLines(const TapeDocument& doc, std::string_view query) {
  LineNoteOf noteOf;
  if (doc.HasNotes()) noteOf = [&doc](int line) { return doc.NoteOf(line); };
  return FindLines(doc.State().lines, noteOf, query);
}

int NextMatch(const std::vector<int>& matches, int current, bool forward) {
  if (matches.empty()) return -1;
  if (forward) {
    const auto next = std::upper_bound(matches.begin(), matches.end(), current);
    return next == matches.end() ? 0 : static_cast<int>(next - matches.begin());
  }
  const auto next = std::lower_bound(matches.begin(), matches.end(), current);
  return next == matches.begin() ? static_cast<int>(matches.size()) - 1 : static_cast<int>(next - matches.begin()) - 1;
}

}  // namespace numora
