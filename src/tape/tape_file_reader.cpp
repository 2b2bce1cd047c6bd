#include "tape/tape_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/real6.h"
#include "core/utf8.h"
#include "tape/tape_file_text.h"

namespace numora {

namespace {

// kLargestTypedAmount as the field stores it, a six-byte figure.
Extended LargestTypedAmount() {
  static const Extended largest = [] {
    const KeptArithmeticFlags kept;
    return Real6(kLargestTypedAmount).Widen();
  }();
  return largest;
}

// A piece of a bad line for a message: short, and nothing in it that a message box would
// show as garbage.
std::string Quoted(std::string_view text) {
  constexpr int kShown = 24;
  std::string out = "\"";
  int shown = 0;
  for (std::size_t i = 0; i < text.size(); ++shown) {
    if (shown == kShown) {
      out += "…";
      break;
    }
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextCodePoint(text, i);
    out += !cp || IsControl(*cp) ? std::string_view("?") : text.substr(start, i - start);
  }
  return out + "\"";
}

// ---- Reading ----------------------------------------------------------------------------

TapeFileError Error(TapeFileProblem problem, int line, std::string detail = {}) {
  return TapeFileError{problem, line, std::move(detail)};
}

// Plain decimal digits without sign or leading zero ("0" itself allowed), within int.
std::optional<int> ReadCount(std::string_view t) {
  if (t.empty() || (t.size() > 1 && t[0] == '0') || !std::all_of(t.begin(), t.end(), IsDigit)) return std::nullopt;
  int value = 0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

// A line of the file: its text without line end, and whether the line end was there.
struct Line {
  std::string_view text;
  bool complete = false;
  int number = 0;
};

class LineSplitter {
 public:
  explicit LineSplitter(std::string_view bytes) : rest_(bytes) {}
  bool HasMore() const { return !rest_.empty(); }
  int Count() const { return number_; }

  Line Next() {
    Line line{rest_, false, ++number_};
    const std::size_t end = rest_.find('\n');
    if (end == std::string_view::npos) {
      rest_ = {};
      return line;
    }
    line.text = rest_.substr(0, end);
    if (line.text.ends_with('\r')) line.text.remove_suffix(1);
    line.complete = true;
    rest_.remove_prefix(end + 1);
    return line;
  }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// Line 1: the magic word and the version. nullopt when the file goes on in version 1.
std::optional<TapeFileError> CheckHeader(const Line& first) {
  const std::string prefix = std::string(kTapeFileMagic) + " ";
  if (!first.complete) {
    const bool started = first.text.starts_with(prefix) || std::string_view(prefix).starts_with(first.text);
    return Error(started ? TapeFileProblem::Truncated : TapeFileProblem::NotATapeFile, started ? 1 : 0);
  }
  if (!first.text.starts_with(prefix)) return Error(TapeFileProblem::NotATapeFile, 0);
  const std::string_view rest = first.text.substr(prefix.size());
  const std::string_view versionText = rest.substr(0, rest.find(' '));
  const std::optional<int> version = ReadCount(versionText);
  if (!version || *version == 0) return Error(TapeFileProblem::Damaged, 1, "ogiltigt versionsnummer " + Quoted(rest));
  if (*version > kTapeFileVersion) {
    TapeFileError newer = Error(TapeFileProblem::NewerVersion, 1);
    newer.version = *version;
    return newer;
  }
  if (versionText.size() != rest.size()) return Error(TapeFileProblem::Damaged, 1, "text efter versionsnumret");
  return std::nullopt;
}

// The records after line 1, one line at a time.
class RecordReader {
 public:
  // `alone`: a line read on its own (a journal's record), without the checks that need the
  // lines before it: rising ids and targets of earlier actions.
  explicit RecordReader(bool alone = false) : alone_(alone) {}
  // False when the line is refused; Problem() and Detail() say why.
  bool Read(std::string_view line);
  bool Ended() const { return ended_; }
  TapeFileProblem Problem() const { return problem_; }
  const std::string& Detail() const { return detail_; }
  TapeLog TakeLog() { return std::move(log_); }

 private:
  using Tokens = std::vector<std::string_view>;

  bool ReadAction(std::string_view word, const Tokens& tokens);
  bool ReadKey(const Tokens& tokens, TapeAction& action);
  bool ReadKeyRegisters(const Tokens& tokens, TapeAction& action);
  bool ReadCorrect(const Tokens& tokens, TapeAction& action);
  bool ReadRemove(const Tokens& tokens, TapeAction& action);
  bool ReadNote(std::string_view line);
  bool ReadNoteText(std::string_view raw, std::string& text);
  bool ReadEnd(const Tokens& tokens);

  bool TakeId(std::string_view text, int& id);
  bool TakeTarget(std::string_view text, LineKey& key);
  bool TakeNumber(std::string_view text, Real6& x);
  bool TakeTypedAmount(std::string_view text, Real6& x);
  bool TakeFieldCount(const Tokens& tokens, std::size_t count);
  bool HasAction(int id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

  bool Fail(std::string detail) {
    detail_ = std::move(detail);
    return false;
  }

  bool alone_ = false;
  TapeLog log_;
  std::vector<int> ids_;  // rising, as the file must have them
  bool inNotes_ = false;
  bool ended_ = false;
  TapeFileProblem problem_ = TapeFileProblem::Damaged;
  std::string detail_;
};

// Fields are split at single spaces; an empty field is a space too many.
std::optional<std::vector<std::string_view>> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end == start) return std::nullopt;
    fields.push_back(line.substr(start, end - start));
    if (end == line.size()) return fields;
    start = end + 1;
  }
}

bool RecordReader::Read(std::string_view line) {
  if (line.empty()) return Fail("tom rad");
  const std::string_view word = line.substr(0, line.find(' '));
  if (word == "note") return ReadNote(line);
  const auto tokens = SplitFields(line);
  if (!tokens) return Fail("blanksteg på fel ställe");
  if (word == "end") return ReadEnd(*tokens);
  if (word == "key" || word == "correct" || word == "remove") return ReadAction(word, *tokens);
  return Fail("okänd post " + Quoted(word));
}

bool RecordReader::ReadAction(std::string_view word, const Tokens& tokens) {
  if (inNotes_) return Fail("händelse efter anteckningarna");
  if (log_.actions.size() == kMaxTapeFileActions) {
    problem_ = TapeFileProblem::TooLarge;
    return false;
  }
  TapeAction action;
  const bool read = word == "key"       ? ReadKey(tokens, action)
                    : word == "correct" ? ReadCorrect(tokens, action)
                                        : ReadRemove(tokens, action);
  if (!read) return false;
  ids_.push_back(action.id);
  log_.actions.push_back(action);
  return true;
}

bool RecordReader::ReadKey(const Tokens& tokens, TapeAction& action) {
  if (tokens.size() < 4 || tokens.size() > 5) return Fail("fel antal fält");
  if (!TakeId(tokens[1], action.id)) return false;
  const std::optional<TapeKey> key = TapeKeyFromName(tokens[2]);
  if (!key) return Fail("okänd tangent " + Quoted(tokens[2]));
  action.key = *key;
  if (tokens[3] != "-") {
    Real6 entry;
    if (!TakeTypedAmount(tokens[3], entry)) return false;
    action.entry = entry;
  }
  return ReadKeyRegisters(tokens, action);
}

// The register figures: vat= for the VAT key, constant= for the constant key, and nothing
// for any other key.
bool RecordReader::ReadKeyRegisters(const Tokens& tokens, TapeAction& action) {
  const std::string_view field = tokens.size() == 5 ? tokens[4] : std::string_view();
  if (KeyReadsVatRates(action.key)) {
    if (!field.starts_with("vat=")) return Fail("momssatserna (vat=) saknas");
    const std::string_view rates = field.substr(4);
    const std::size_t first = rates.find(',');
    const std::size_t second = first == std::string_view::npos ? first : rates.find(',', first + 1);
    if (second == std::string_view::npos) return Fail("tre momssatser behövs i " + Quoted(field));
    return TakeNumber(rates.substr(0, first), action.vatRates[0]) &&
           TakeNumber(rates.substr(first + 1, second - first - 1), action.vatRates[1]) &&
           TakeNumber(rates.substr(second + 1), action.vatRates[2]);
  }
  if (KeyReadsConstant(action.key)) {
    if (!field.starts_with("constant=")) return Fail("konstanten (constant=) saknas");
    return TakeNumber(field.substr(9), action.constant);
  }
  if (!field.empty()) return Fail("fältet " + Quoted(field) + " hör inte till tangenten " + Quoted(tokens[2]));
  return true;
}

bool RecordReader::ReadCorrect(const Tokens& tokens, TapeAction& action) {
  action.kind = ActionKind::CorrectLine;
  if (!TakeFieldCount(tokens, 5) || !TakeId(tokens[1], action.id) || !TakeTarget(tokens[2], action.target) ||
      !TakeTypedAmount(tokens[3], action.amount))
    return false;
  for (const SignName& s : kSignNames) {
    if (s.name != tokens[4]) continue;
    action.sign = s.sign;
    return true;
  }
  return Fail("okänt tecken " + Quoted(tokens[4]) + " (typed, plus eller minus)");
}

bool RecordReader::ReadRemove(const Tokens& tokens, TapeAction& action) {
  action.kind = ActionKind::RemoveLine;
  return TakeFieldCount(tokens, 3) && TakeId(tokens[1], action.id) && TakeTarget(tokens[2], action.target);
}

bool RecordReader::ReadNote(std::string_view line) {
  const std::size_t keyStart = line.find(' ') + 1;
  const std::size_t keyEnd = keyStart == 0 ? keyStart : line.find(' ', keyStart);
  if (keyStart == 0 || keyEnd == std::string_view::npos) return Fail("anteckningens text saknas");
  LineKey key;
  if (!TakeTarget(line.substr(keyStart, keyEnd - keyStart), key)) return false;
  if (log_.notes.size() == kMaxTapeFileNotes) {
    problem_ = TapeFileProblem::TooLarge;
    return false;
  }
  std::string text;
  if (!ReadNoteText(line.substr(keyEnd + 1), text)) return false;
  if (!log_.notes.emplace(key, std::move(text)).second) return Fail("två anteckningar till rad " + KeyText(key));
  inNotes_ = true;
  return true;
}

// Undoes the escapes and checks what a note may hold: UTF-8, no raw control characters,
// 1 to kMaxNoteLength characters.
bool RecordReader::ReadNoteText(std::string_view raw, std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i < raw.size(); ++count) {
    if (count == kMaxNoteLength) return Fail("anteckningen är längre än " + std::to_string(kMaxNoteLength) + " tecken");
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextCodePoint(raw, i);
    if (!cp) return Fail("anteckningen är inte UTF-8");
    if (IsControl(*cp)) return Fail("styrtecken i anteckningen");
    if (*cp != '\\') {
      text += raw.substr(start, i - start);
      continue;
    }
    const char escaped = i < raw.size() ? raw[i++] : '\0';
    if (escaped == '\\')
      text += '\\';
    else if (escaped == 't')
      text += '\t';
    else if (escaped == 'n')
      text += '\n';
    else if (escaped == 'r')
      text += '\r';
    else
      return Fail("okänd kod " + Quoted(raw.substr(start, i - start)) + " i anteckningen");
  }
  if (count == 0) return Fail("tom anteckning");
  return true;
}

bool RecordReader::ReadEnd(const Tokens& tokens) {
  if (!TakeFieldCount(tokens, 2)) return false;
  const std::optional<int> count = ReadCount(tokens[1]);
  if (!count) return Fail("ogiltigt antal " + Quoted(tokens[1]));
  if (static_cast<std::size_t>(*count) != log_.actions.size()) {
    return Fail("slutraden räknar " + std::to_string(*count) + " händelser, filen har " +
                std::to_string(log_.actions.size()));
  }
  ended_ = true;
  return true;
}

bool RecordReader::TakeId(std::string_view text, int& id) {
  const std::optional<int> value = ReadCount(text);
  if (!value || *value == 0) return Fail("ogiltigt händelsenummer " + Quoted(text));
  if (!alone_ && !ids_.empty() && *value <= ids_.back())
    return Fail("händelse " + std::to_string(*value) + " kommer efter händelse " + std::to_string(ids_.back()));
  id = *value;
  return true;
}

// <action>.<part>, the action one read before.
bool RecordReader::TakeTarget(std::string_view text, LineKey& key) {
  const std::size_t dot = text.find('.');
  const std::optional<int> action = ReadCount(text.substr(0, dot));
  const std::optional<int> part = dot == std::string_view::npos ? std::nullopt : ReadCount(text.substr(dot + 1));
  if (!action || !part) return Fail("ogiltig radnyckel " + Quoted(text));
  if (!alone_ && !HasAction(*action)) return Fail("händelse " + std::to_string(*action) + " finns inte före raden");
  key = LineKey{*action, *part};
  return true;
}

bool RecordReader::TakeNumber(std::string_view text, Real6& x) {
  const std::optional<Real6> value = ReadExactNumber(text);
  if (value) {
    x = *value;
    return true;
  }
  return Fail((IsExactNumberText(text) ? "för stort tal " : "ogiltigt tal ") + Quoted(text));
}

// What an entry field read: never more than its digits and its range let through, so that
// a file cannot put on the tape a figure no key could have.
bool RecordReader::TakeTypedAmount(std::string_view text, Real6& x) {
  if (!TakeNumber(text, x)) return false;
  if (std::fabs(x.Widen()) <= LargestTypedAmount()) return true;
  return Fail("beloppet " + Quoted(text) + " kan inte ha slagits in (högst ±99 999 999,99)");
}

bool RecordReader::TakeFieldCount(const Tokens& tokens, std::size_t count) {
  return tokens.size() == count || Fail("fel antal fält");
}

std::string ProblemText(const TapeFileError& error) {
  switch (error.problem) {
    case TapeFileProblem::NotATapeFile: return "filen är ingen remsa från Numora";
    case TapeFileProblem::NewerVersion:
      return "filen är från en nyare version av programmet (version " + std::to_string(error.version) +
             ", programmet läser version " + std::to_string(kTapeFileVersion) + ")";
    case TapeFileProblem::Damaged: {
      std::string where = error.line > 0 ? "rad " + std::to_string(error.line) : std::string();
      if (!where.empty() && !error.detail.empty()) where += ": ";
      where += error.detail;
      return where.empty() ? "filen är skadad" : "filen är skadad (" + where + ")";
    }
    case TapeFileProblem::Truncated: return "filen är avkortad (slutraden saknas)";
    case TapeFileProblem::TooLarge:
      return "filen är för stor (mer än 64 MB, 200 000 händelser eller 20 000 anteckningar)";
  }
  return "filen är skadad";
}

}  // namespace

std::variant<TapeLog, TapeFileError> ReadTapeFile(std::string_view bytes) {
  if (bytes.size() > kMaxTapeFileBytes) return Error(TapeFileProblem::TooLarge, 0);
  if (bytes.empty()) return Error(TapeFileProblem::NotATapeFile, 0);
  LineSplitter lines(bytes);
  if (std::optional<TapeFileError> header = CheckHeader(lines.Next())) return *std::move(header);
  RecordReader records;
  while (lines.HasMore()) {
    const Line line = lines.Next();
    if (records.Ended()) return Error(TapeFileProblem::Damaged, line.number, "text efter slutraden");
    if (!line.complete) return Error(TapeFileProblem::Truncated, line.number);
    if (!records.Read(line.text)) return Error(records.Problem(), line.number, records.Detail());
  }
  if (!records.Ended()) return Error(TapeFileProblem::Truncated, lines.Count() + 1);
  return records.TakeLog();
}

std::variant<TapeAction, std::pair<LineKey, std::string>, std::string> ReadLoneRecord(std::string_view line) {
  const std::string_view word = line.substr(0, line.find(' '));
  if (word != "key" && word != "correct" && word != "remove" && word != "note") return "okänd post " + Quoted(word);
  RecordReader reader(true);
  if (!reader.Read(line)) return reader.Detail();
  TapeLog log = reader.TakeLog();
  if (!log.actions.empty()) return log.actions.front();
  return *log.notes.begin();
}

std::string QuotedForMessage(std::string_view text) { return Quoted(text); }

std::string TapeFileMessage(const std::string& fileName, const TapeFileError& error) {
  return "Remsan i filen " + fileName + " kan inte öppnas: " + ProblemText(error) + ".";
}

}  // namespace numora
