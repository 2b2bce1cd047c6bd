#include "tape/tape_file.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace numora {

namespace {

constexpr std::string_view kMagic = "numora-remsa";

struct KeyName {
  TapeKey key;
  std::string_view name;
};

constexpr std::array<KeyName, 12> kKeyNames{{{TapeKey::Enter, "enter"},
                                             {TapeKey::KeypadPlus, "plus"},
                                             {TapeKey::KeypadMinus, "minus"},
                                             {TapeKey::Multiply, "times"},
                                             {TapeKey::Divide, "divide"},
                                             {TapeKey::VatOrRecall, "vat"},
                                             {TapeKey::Percent, "percent"},
                                             {TapeKey::Clear, "clear"},
                                             {TapeKey::ApplyConstant, "constant"},
                                             {TapeKey::StoreConstant, "store"},
                                             {TapeKey::ToggleCurrency, "currency"},
                                             {TapeKey::CopyBalance, "copy"}}};

struct SignName {
  AmountSign sign;
  std::string_view name;
};

constexpr std::array<SignName, 3> kSignNames{
    {{AmountSign::AsTyped, "typed"}, {AmountSign::Positive, "plus"}, {AmountSign::Negative, "minus"}}};

// ---- Exact numbers ----------------------------------------------------------------------

// Reading a number must not answer for flags raised before it, nor leave its own behind.
#ifdef _WIN32
// MinGW's fesetexceptflag also clears the SSE exception masks: the flags are raised again
// instead, which the masks keep silent.
class KeptArithmeticFlags {
 public:
  KeptArithmeticFlags() : saved_(std::fetestexcept(FE_ALL_EXCEPT)) { std::feclearexcept(FE_ALL_EXCEPT); }
  ~KeptArithmeticFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(saved_);
  }
  KeptArithmeticFlags(const KeptArithmeticFlags&) = delete;
  KeptArithmeticFlags& operator=(const KeptArithmeticFlags&) = delete;

 private:
  int saved_;
};
#else
class KeptArithmeticFlags {
 public:
  KeptArithmeticFlags() {
    std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  ~KeptArithmeticFlags() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
  KeptArithmeticFlags(const KeptArithmeticFlags&) = delete;
  KeptArithmeticFlags& operator=(const KeptArithmeticFlags&) = delete;

 private:
  std::fexcept_t saved_{};
};
#endif

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from `i`; false when there is none.
bool SkipDigits(std::string_view t, std::size_t& i) {
  const std::size_t start = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i > start;
}

bool IsExactNumberText(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  if (!SkipDigits(t, i)) return false;
  if (i < t.size() && t[i] == '.' && !SkipDigits(t, ++i)) return false;
  if (i < t.size() && t[i] == 'e') {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!SkipDigits(t, i)) return false;
  }
  return i == t.size();
}

// The decimal exponent of the first significant digit of a well-formed number that is not
// zero: it tells a number too small for an Extended from one too large.
long long LeadingExponent(std::string_view t) {
  if (t.front() == '-') t.remove_prefix(1);
  long long exponent = 0;
  if (const std::size_t e = t.find('e'); e != std::string_view::npos) {
    std::string_view digits = t.substr(e + 1);
    const bool negative = digits.front() == '-';
    if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
    for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    if (negative) exponent = -exponent;
    t = t.substr(0, e);
  }
  const std::size_t point = std::min(t.find('.'), t.size());
  const std::size_t first = t.find_first_not_of("0.");
  if (first == std::string_view::npos) return -1;  // zero: nothing to overflow
  if (first < point) return exponent + static_cast<long long>(point - first - 1);
  return exponent - static_cast<long long>(first - point);
}

// kLargestTypedAmount as the field stores it, a six-byte figure.
Extended LargestTypedAmount() {
  static const Extended largest = [] {
    const KeptArithmeticFlags kept;
    return Real6(kLargestTypedAmount).Widen();
  }();
  return largest;
}

std::optional<Real6> Narrowed(Extended v) {
  try {
    return Real6(v);
  } catch (const ArithmeticError&) {
    return std::nullopt;  // 2^127 and beyond
  }
}

std::string FormattedNumber(Extended v, std::chars_format format, int precision) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, format, precision);
  return std::string(buffer.data(), result.ptr);
}

bool ReadsBackAs(const std::string& text, Real6 x) {
  const std::optional<Real6> back = ReadExactNumber(text);
  return back && back->bytes() == x.bytes();
}

// Exponent notation for a whole number below 10^15 ("1e+02") is correct but not what a
// reader of the file expects; its plain digits read back as well.
std::string PlainWhereShort(std::string text, Real6 x) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos || text[e + 1] != '+' || std::abs(x.Widen()) >= 1e15L) return text;
  std::string plain = FormattedNumber(x.Widen(), std::chars_format::fixed, 0);
  return ReadsBackAs(plain, x) ? plain : text;
}

// ---- Texts of the file ------------------------------------------------------------------

// The code point at s[i], advancing i past it; nullopt for a byte that starts no valid
// UTF-8 sequence (overlong, surrogate, beyond U+10FFFF, cut), and then i moves by one.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  std::size_t k = i;
  for (int n = 0; n < extra; ++n, ++k) {
    if (k >= s.size() || (byte(k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(k) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i = k;
  return cp;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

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

std::string KeyText(LineKey key) { return std::to_string(key.action) + "." + std::to_string(key.part); }

std::string EntryText(const std::optional<Real6>& entry) { return entry ? ExactNumberText(*entry) : "-"; }

std::string SignText(AmountSign sign) {
  for (const SignName& s : kSignNames)
    if (s.sign == sign) return std::string(s.name);
  return "typed";
}

std::string KeyLine(const TapeAction& a) {
  std::string line = "key " + std::to_string(a.id) + " " + std::string(*TapeKeyName(a.key)) + " " + EntryText(a.entry);
  if (KeyReadsVatRates(a.key)) {
    line += " vat=" + ExactNumberText(a.vatRates[0]) + "," + ExactNumberText(a.vatRates[1]) + "," +
            ExactNumberText(a.vatRates[2]);
  }
  if (KeyReadsConstant(a.key)) line += " constant=" + ExactNumberText(a.constant);
  return line;
}

std::string ActionLine(const TapeAction& a) {
  switch (a.kind) {
    case ActionKind::Key: return KeyLine(a);
    case ActionKind::CorrectLine:
      return "correct " + std::to_string(a.id) + " " + KeyText(a.target) + " " + ExactNumberText(a.amount) + " " +
             SignText(a.sign);
    case ActionKind::RemoveLine: return "remove " + std::to_string(a.id) + " " + KeyText(a.target);
  }
  return {};
}

bool IsWritable(const TapeAction& a) { return a.kind != ActionKind::Key || IsLoggedKey(a.key); }

// The note as the file holds it: escaped, cut to kMaxNoteLength characters, what cannot be
// read back replaced.
std::string EscapedNote(std::string_view note) {
  std::string out;
  std::size_t i = 0;
  for (int count = 0; i < note.size() && count < kMaxNoteLength; ++count) {
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextCodePoint(note, i);
    if (!cp) {
      out += kReplacement;
    } else if (*cp == '\\') {
      out += "\\\\";
    } else if (*cp == '\t') {
      out += "\\t";
    } else if (*cp == '\n') {
      out += "\\n";
    } else if (*cp == '\r') {
      out += "\\r";
    } else {
      out += IsControl(*cp) ? kReplacement : note.substr(start, i - start);
    }
  }
  return out;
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
  const std::string prefix = std::string(kMagic) + " ";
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
  if (!ids_.empty() && *value <= ids_.back())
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
  if (!HasAction(*action)) return Fail("händelse " + std::to_string(*action) + " finns inte före raden");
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

// ---- The public functions ---------------------------------------------------------------

std::string ExactNumberText(Real6 x) {
  const Extended v = x.Widen();
  constexpr int kMostDigits = std::numeric_limits<Extended>::max_digits10;
  for (int digits = 1; digits < kMostDigits; ++digits) {
    std::string text = FormattedNumber(v, std::chars_format::general, digits);
    if (ReadsBackAs(text, x)) return PlainWhereShort(std::move(text), x);
  }
  return FormattedNumber(v, std::chars_format::general, kMostDigits);  // exactly v
}

std::optional<Real6> ReadExactNumber(std::string_view text) {
  if (!IsExactNumberText(text)) return std::nullopt;
  const KeptArithmeticFlags kept;
  Extended v = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
  if (result.ec == std::errc::result_out_of_range) {
    if (LeadingExponent(text) < 0) return Real6();  // far below 2^-128
    return std::nullopt;
  }
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return Narrowed(v);
}

std::optional<std::string_view> TapeKeyName(TapeKey key) {
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return std::nullopt;
}

std::optional<TapeKey> TapeKeyFromName(std::string_view name) {
  for (const KeyName& k : kKeyNames)
    if (k.name == name) return k.key;
  return std::nullopt;
}

std::string WriteTapeFile(const TapeLog& log) {
  // The version is filled in last: 1 while the file is within what a reader of version 1
  // takes, so that a program that reads only version 1 opens every file it could.
  const std::string header = std::string(kMagic) + " 1\n";
  std::string out = header;
  std::vector<int> written;
  for (const TapeAction& a : log.actions) {
    if (!IsWritable(a)) continue;
    out += ActionLine(a) + "\n";
    written.push_back(a.id);
  }
  std::sort(written.begin(), written.end());
  for (const auto& [key, note] : log.notes) {
    const std::string text = EscapedNote(note);
    if (text.empty() || key.part < 0 || !std::binary_search(written.begin(), written.end(), key.action)) continue;
    out += "note " + KeyText(key) + " " + text + "\n";
  }
  out += "end " + std::to_string(written.size()) + "\n";
  if (out.size() > kVersion1MaxBytes || written.size() > kVersion1MaxActions)
    out.replace(0, header.size(), std::string(kMagic) + " " + std::to_string(kTapeFileVersion) + "\n");
  return out;
}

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

std::string TapeFileMessage(const std::string& fileName, const TapeFileError& error) {
  return "Remsan i filen " + fileName + " kan inte öppnas: " + ProblemText(error) + ".";
}

bool SameTapeLog(const TapeLog& a, const TapeLog& b) {
  const auto same = [](const TapeAction& x, const TapeAction& y) {
    const auto bytesOf = [](const std::optional<Real6>& r) { return r ? std::optional(r->bytes()) : std::nullopt; };
    return x.kind == y.kind && x.id == y.id && x.key == y.key && bytesOf(x.entry) == bytesOf(y.entry) &&
           x.vatRates[0].bytes() == y.vatRates[0].bytes() && x.vatRates[1].bytes() == y.vatRates[1].bytes() &&
           x.vatRates[2].bytes() == y.vatRates[2].bytes() && x.constant.bytes() == y.constant.bytes() &&
           x.target == y.target && x.amount.bytes() == y.amount.bytes() && x.sign == y.sign;
  };
  return a.notes == b.notes && std::equal(a.actions.begin(), a.actions.end(), b.actions.begin(), b.actions.end(), same);
}

}  // namespace numora
