#pragma once
// What the tape file's reader and writer share: the file's first word, the names of a
// correction's signs, a line's key, the characters a note may not hold as they are. tape_file.h is the
// file's public face; this header is for tape_file*.cpp and the journal (tape_journal.cpp),
// whose records are the file's lines.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "tape/tape.h"
#include "tape/tape_log.h"

namespace numora {

inline constexpr std::string_view kTapeFileMagic = "numora-remsa";

struct SignName {
  AmountSign sign;
  std::string_view name;
};

inline constexpr std::array<SignName, 3> kSignNames{
    {{AmountSign::AsTyped, "typed"}, {AmountSign::Positive, "plus"}, {AmountSign::Negative, "minus"}}};

// A line's key as the file writes it: <action>.<part>.
inline std::string KeyText(LineKey key) { return std::to_string(key.action) + "." + std::to_string(key.part); }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// -?digits(.digits)?(e[+-]?digits)? and nothing else (ReadExactNumber's syntax).
bool IsExactNumberText(std::string_view t);

// An action's line as a file holds it ("key 3 enter 100"); the action's key is logged.
std::string ActionLine(const TapeAction& a);
// A note's line ("note 3.0 Hyra"): escaped, cut and cleaned as the writer does; the text
// part is empty when nothing of the note can be written.
std::string NoteLine(LineKey key, std::string_view note);

// One action or note line read on its own, by the rules of a file but for those that need
// the lines before it (rising ids, targets of earlier actions): the action, the note, or
// why the line is refused (Swedish, quoting it).
std::variant<TapeAction, std::pair<LineKey, std::string>, std::string> ReadLoneRecord(std::string_view line);
// A piece of a bad line for a message, quoted, short and without control characters.
std::string QuotedForMessage(std::string_view text);

}  // namespace numora
