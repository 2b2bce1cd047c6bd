/*
 * Reads the Riksbank's JSON answers into lists of FetchedRate, and checks and builds the addresses
 * those answers come from. A small strict reader, JsonReader, turns the body into a Json tree
 * after ReadJson has capped its size. ReadRatesAnswer and ReadSeriesAnswer then walk the top-level
 * array item by item, through MembersOnce and ReadDateAndValue. They stop at the first fault with
 * a Swedish message and refuse duplicates. RateOfDigits turns a number's text into Real6.
 * ChosenRatesAddress, CheckRatesAddress, KeyGoesTo and LatestRatesUrl decide where the request
 * goes and whether the key goes with it.
 */
#include "currency/riksbank_answer.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>

#include "core/amounts.h"
#include "core/utf8.h"

namespace numora {

namespace {

// A parsed JSON value. Numbers keep their text, so that a rate is converted once, from the
// digits the bank wrote.
struct Json {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  std::string text;                // a number's digits or a string's characters (UTF-8)
  std::vector<Json> items;         // an array's values, or an object's
  // The reader keeps a repeated object name as a second entry, in text order, rather than
  // replacing the first; MembersOnce relies on this to count names.
  std::vector<std::string> names;  // an object's names, one for each of its items
};

// Deeper nesting than the bank ever sends is refused before it can exhaust the stack.
constexpr int kMaxDepth = 16;

// One pass over text_ with pos_: each Read* starts at the character that chose it and leaves pos_
// just past what it read; on failure the value may be partly filled and only fault() is
// meaningful.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The whole text as one value; on failure `fault` says where.
  bool ReadDocument(Json& value) {
    // Whitespace is allowed around the value but nothing else: "[1] x" reads the array, skips to
    // pos_ 4 and fails "text efter slutet vid tecken 5".
    SkipSpace();
    if (!ReadValue(value, 0)) return false;
    SkipSpace();
    if (pos_ != text_.size()) return Fail("text efter slutet");
    return true;
  }
  const std::string& fault() const { return fault_; }

 private:
  bool Fail(const std::string& what) {
    // Only the first fault is kept, so outer readers failing after an inner one do not overwrite
    // its more precise message; the position is 1-based, so pos_ 0 reads "vid tecken 1".
    if (fault_.empty()) fault_ = what + " vid tecken " + std::to_string(pos_ + 1);
    return false;
  }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // At the end Peek gives '\0', which matches no case in any switch, so running out of text falls
  // into each caller's own failure path.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
  }
  bool Expect(char c) {
    if (Peek() != c) return Fail(std::string("'") + c + "' väntades");
    ++pos_;
    return true;
  }

  bool ReadValue(Json& value, int depth) {
    // The outermost value is depth 0, so an 18th nested bracket reaches depth 17 and is refused
    // before any further recursion.
    if (depth > kMaxDepth) return Fail("för djupt nästlat");
    switch (Peek()) {
      case '{': return ReadObject(value, depth);
      case '[': return ReadArray(value, depth);
      case '"': value.kind = Json::Kind::String; return ReadString(value.text);
      case 't': return ReadWord("true", Json::Kind::Boolean, value);
      case 'f': return ReadWord("false", Json::Kind::Boolean, value);
      case 'n': return ReadWord("null", Json::Kind::Null, value);
      // Anything that cannot start a value also lands here, and ReadNumber reports it.
      default: return ReadNumber(value);
    }
  }

  bool ReadWord(std::string_view word, Json::Kind kind, Json& value) {
    // substr clamps at the end, so a cut-off "tru" compares unequal and fails instead of reading
    // past the text.
    if (text_.substr(pos_, word.size()) != word) return Fail("okänt ord");
    pos_ += word.size();
    value.kind = kind;
    value.text = word;
    return true;
  }

  // The members of an object or the items of an array, after its opening bracket up to
  // `close`: one read by `readOne`, then a comma or the end.
  template <typename ReadOne>
  bool ReadSequence(char close, ReadOne readOne) {
    // Steps over the opening bracket that ReadValue's switch already saw. A trailing comma, as in
    // "[1,]", makes readOne meet the close bracket and fail.
    ++pos_;
    SkipSpace();
    if (Peek() == close) {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (!readOne()) return false;
      SkipSpace();
      if (Peek() == close) {
        ++pos_;
        return true;
      }
      if (!Expect(',')) return false;
    }
  }

  bool ReadObject(Json& value, int depth) {
    value.kind = Json::Kind::Object;
    // The name is pushed only after its value has been read, so names and items always grow
    // together.
    return ReadSequence('}', [&] {
      std::string key;
      if (Peek() != '"') return Fail("namn väntades");
      if (!ReadString(key)) return false;
      SkipSpace();
      if (!Expect(':')) return false;
      SkipSpace();
      Json member;
      if (!ReadValue(member, depth + 1)) return false;
      value.names.push_back(std::move(key));
      value.items.push_back(std::move(member));
      return true;
    });
  }

  bool ReadArray(Json& value, int depth) {
    value.kind = Json::Kind::Array;
    return ReadSequence(']', [&] {
      Json item;
      if (!ReadValue(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
      return true;
    });
  }

  // JSON's number grammar exactly: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool ReadNumber(Json& value) {
    // The start is remembered so that the stored text is exactly the matched characters, sign
    // included. For "01", only "0" is matched, and the '1' then fails as a missing ',' or as
    // trailing text.
    const std::size_t start = pos_;
    if (Peek() == '-') ++pos_;
    if (Peek() == '0') {
      ++pos_;
    } else if (IsDigit(Peek())) {
      SkipDigits();
    } else {
      // pos_ goes back to the value's start so that the fault points there, also after a lone '-'.
      pos_ = start;
      return Fail(AtEnd() ? "svaret tar slut" : "ett värde väntades");
    }
    if (Peek() == '.') {
      ++pos_;
      if (!IsDigit(Peek())) return Fail("siffra väntades");
      SkipDigits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (!IsDigit(Peek())) return Fail("siffra väntades");
      SkipDigits();
    }
    value.kind = Json::Kind::Number;
    // Only the text is kept; conversion waits for RateOfDigits.
    value.text = std::string(text_.substr(start, pos_ - start));
    return true;
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  void SkipDigits() {
    while (IsDigit(Peek())) ++pos_;
  }

  bool ReadString(std::string& out) {
    // Callers reach this only with pos_ on a '"'.
    ++pos_;  // the opening quote
    for (;;) {
      if (AtEnd()) return Fail("texten tar slut");
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      // Raw bytes below 0x20 are refused inside strings, as JSON requires; such characters must
      // come as escapes.
      if (c < 0x20) return Fail("styrtecken i text");
      if (c == '\\') {
        if (!ReadEscape(out)) return false;
        continue;
      }
      if (c >= 0x80) {
        if (!CopyUtf8(out)) return false;
        continue;
      }
      out += static_cast<char>(c);
      ++pos_;
    }
  }

  bool ReadEscape(std::string& out) {
    // The first increment steps over the backslash, the second over the escape letter; the default
    // case steps back so that the fault points at the bad letter.
    ++pos_;
    const char e = Peek();
    ++pos_;
    switch (e) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': return ReadUnicodeEscape(out);
      default: --pos_; return Fail("felaktig teckenkod");
    }
  }

  // Exactly four hex digits, in either case; "00e9" gives 0, 0, 14, 9 and code 14·16+9 = 0xE9. On
  // failure pos_ is left on the offending character.
  bool ReadHex4(unsigned& code) {
    code = 0;
    for (int i = 0; i < 4; ++i, ++pos_) {
      const char c = Peek();
      unsigned digit = 0;
      if (c >= '0' && c <= '9')
        digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = static_cast<unsigned>(c - 'A' + 10);
      else
        return Fail("felaktig teckenkod");
      code = code * 16 + digit;
    }
    return true;
  }

  bool ReadUnicodeEscape(std::string& out) {
    unsigned code = 0;
    if (!ReadHex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("felaktig teckenkod");
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      if (text_.substr(pos_, 2) != "\\u") return Fail("felaktig teckenkod");
      pos_ += 2;
      if (!ReadHex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("felaktig teckenkod");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  // One well-formed UTF-8 character (no overlong forms, no surrogates).
  bool CopyUtf8(std::string& out) {
    std::size_t end = pos_;
    if (!NextCodePoint(text_, end)) return Fail("felaktig UTF-8");
    out.append(text_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }

  // A view only: the text passed to the constructor must outlive the reader, while the Json values
  // hold their own strings.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string fault_;
};

RatesAnswer Refusal(std::string message) { return Failure{std::move(message)}; }

std::string ShapeFault(const std::string& what) {
  return "Riksbankens svar har inte den väntade formen: " + what + ".";
}

// Returns the first member with that name, or null. Callers dereference it only after MembersOnce
// has found exactly one, except for the optional seriesId.
const Json* Member(const Json& object, std::string_view name) {
  for (std::size_t i = 0; i < object.names.size(); ++i)
    if (object.names[i] == name) return &object.items[i];
  return nullptr;
}

bool IsDateText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // Every position except the dashes at 4 and 7 must be a digit, so the arithmetic below only ever
  // sees '0' to '9'.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  auto number = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  // "2026-12-15" gives number(0, 4) = 2026, number(5, 2) = 12 and number(8, 2) = 15, which
  // IsValidDate then judges as a calendar date.
  return IsValidDate({number(0, 4), number(5, 2), number(8, 2)});
}

// The rate cell holds seven integer digits.
constexpr Extended kLargestRate = 9999999.99999L;

// The date and the value of one observation of `named` (a series), into `rate`; the
// fault in Swedish otherwise.
std::string ReadDateAndValue(const Json& date, const Json& value, const std::string& named, FetchedRate& rate) {
  if (date.kind != Json::Kind::String || !IsDateText(date.text))
    return "Riksbankens svar har ett felaktigt datum för " + named + ": " +
           (date.kind == Json::Kind::String ? QuotedText(date.text) : std::string("inte en text")) + ".";
  // A quoted number such as "\"10.8875\"" is refused even when its digits are good; for true,
  // false and null the message shows the word.
  if (value.kind != Json::Kind::Number)
    return "Riksbankens svar har en kurs för " + named +
           " som inte är ett tal: " + (value.kind == Json::Kind::String ? QuotedText(value.text) : value.text) + ".";
  const std::optional<Real6> v = RateOfDigits(value.text);
  if (!v) {
    Extended e = 0;
    // Parsed again only to choose the message: "12345678" exceeds kLargestRate and reads "större
    // än registret rymmer", while "0" or "-3" reads "inte ett positivt tal".
    const auto [end, error] = std::from_chars(value.text.data(), value.text.data() + value.text.size(), e);
    const bool tooLarge = error == std::errc() && std::isfinite(e) && e > kLargestRate;
    return "Riksbankens svar har en kurs för " + named +
           (tooLarge ? " som är större än registret rymmer: " : " som inte är ett positivt tal: ") +
           QuotedText(value.text) + ".";
  }
  // rate is written only after both checks pass. code is not set here; each caller fills it.
  rate.date = date.text;
  rate.valueText = value.text;
  rate.rate = *v;
  return {};
}

// Each of `names` once in the object `item`; `where` names it in a message ("post 3").
std::string MembersOnce(const Json& item, const std::string& where, std::initializer_list<std::string_view> names) {
  // Each wanted name is counted across all names, so a repeated key is a fault rather than one
  // copy silently winning; other members are allowed.
  if (item.kind != Json::Kind::Object) return ShapeFault(where + " är inte ett objekt");
  for (std::string_view name : names) {
    int count = 0;
    for (const std::string& member : item.names) count += member == name ? 1 : 0;
    if (count == 0) return ShapeFault(where + " saknar " + std::string(name));
    if (count > 1) return ShapeFault(where + " har " + std::string(name) + " två gånger");
  }
  return {};
}

// One observation of the group's list.
std::string ReadObservation(const Json& item, const std::string& where, std::optional<FetchedRate>& rate) {
  if (std::string fault = MembersOnce(item, where, {"seriesId", "date", "value"}); !fault.empty()) return fault;
  const Json& series = *Member(item, "seriesId");
  if (series.kind != Json::Kind::String) return ShapeFault(where + ": seriesId är inte en text");
  const std::optional<std::string> code = CurrencyOfSeries(series.text);
  // A series of another kind yields no fault and leaves rate empty, though it still needed its
  // date and value members to get this far.
  if (!code) return {};  // another kind of series: not a rate of ours
  FetchedRate read{*code, {}, {}, Real6(0.0L)};
  if (std::string fault = ReadDateAndValue(*Member(item, "date"), *Member(item, "value"), series.text, read);
      !fault.empty())
    return fault;
  // Set only after the date and value have both passed.
  rate = std::move(read);
  return {};
}

// One observation of one series' days: its date and value, and its seriesId, when the
// bank names it, the one asked for.
std::string ReadSeriesObservation(const Json& item, const std::string& where, std::string_view seriesId,
                                  FetchedRate& rate) {
  // seriesId is optional here, so it is counted apart: none is fine, two are refused, and one must
  // be a string equal to the asked series.
  if (std::string fault = MembersOnce(item, where, {"date", "value"}); !fault.empty()) return fault;
  int named = 0;
  for (const std::string& member : item.names) named += member == "seriesId" ? 1 : 0;
  if (named > 1) return ShapeFault(where + " har seriesId två gånger");
  if (const Json* series = Member(item, "seriesId");
      series && (series->kind != Json::Kind::String || series->text != seriesId))
    return ShapeFault(where + " gäller en annan serie än " + std::string(seriesId));
  // Messages name the series asked for, since the item may not name one.
  return ReadDateAndValue(*Member(item, "date"), *Member(item, "value"), std::string(seriesId), rate);
}

// A number exactly as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumberText(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  // The grammar is checked before from_chars, which would otherwise also take forms such as "inf",
  // "nan" or a leading-zero "007". Here "007" fails on integer 3 starting with '0', while "0.5"
  // and "-0" pass.
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t start = i;
  const std::size_t integer = digits();
  if (integer == 0 || (integer > 1 && text[start] == '0')) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Any character left over, such as a space, refuses the whole text.
  return i == text.size();
}

}  // namespace

std::optional<std::string> CurrencyOfSeries(std::string_view seriesId) {
  // Exactly nine bytes: "SEK", three ASCII capitals, then "PMI". "SEKEURPMI" gives "EUR";
  // "SEKeurPMI" and a ten-byte id give nothing.
  if (seriesId.size() != 9 || seriesId.substr(0, 3) != "SEK" || seriesId.substr(6) != "PMI") return std::nullopt;
  const std::string_view code = seriesId.substr(3, 3);
  for (char c : code)
    if (c < 'A' || c > 'Z') return std::nullopt;
  return std::string(code);
}

// The message must never carry a line break of the text's (none can come through the
// JSON reader; a line of a file can end in a CR).
std::string QuotedText(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  // Bytes below 0x20 become '?', so a CR at the end of a file's line cannot break the message;
  // other bytes are kept as they are.
  for (char c : text.substr(0, kShown)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (text.size() > kShown) shown += "…";
  return "\"" + shown + "\"";
}

std::optional<Real6> RateOfDigits(std::string_view digits) {
  if (!IsJsonNumberText(digits)) return std::nullopt;
  Extended v = 0;
  const char* first = digits.data();
  const char* last = first + digits.size();
  const auto [end, error] = std::from_chars(first, last, v);
  // Out of range (1e5000) is as unusable as a negative rate.
  if (error != std::errc() || end != last || !std::isfinite(v) || !(v > 0) || v > kLargestRate) return std::nullopt;
  return Real6(v);
}

std::optional<CivilDate> DateOfText(std::string_view text) {
  if (!IsDateText(text)) return std::nullopt;
  auto number = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  // "2026-12-15" gives {2026, 12, 15}, after the same shape and calendar test as IsDateText.
  return CivilDate{number(0, 4), number(5, 2), number(8, 2)};
}

namespace {

// The whole answer read as JSON into `document`, or the refusal.
Outcome ReadJson(std::string_view body, Json& document) {
  // The size is checked before any parsing; a body of exactly kMaxRatesAnswerBytes is still read.
  if (body.size() > kMaxRatesAnswerBytes) return Failure{"Riksbankens svar är större än 1 MB och lästes inte."};
  JsonReader reader(body);
  // The reader's fault is embedded, for example "(',' väntades vid tecken 12)".
  if (!reader.ReadDocument(document)) return Failure{"Riksbankens svar är inte läsbar JSON (" + reader.fault() + ")."};
  return {};
}

}  // namespace

// When seriesId names no currency, each rate's code is empty. Unlike the group's list, an empty
// array gives an empty list, not a refusal.
RatesAnswer ReadSeriesAnswer(std::string_view body, std::string_view seriesId) {
  Json document;
  if (const Outcome read = ReadJson(body, document); !read.ok()) return read.failure();
  if (document.kind != Json::Kind::Array) return Refusal(ShapeFault("en lista av dagars kurser väntades"));
  const std::optional<std::string> code = CurrencyOfSeries(seriesId);
  std::vector<FetchedRate> rates;
  // Keyed by the date text. Since IsDateText fixes one form, the same day always has the same
  // text; operator[] yields false for a date not yet seen.
  std::map<std::string, bool> seen;
  for (std::size_t i = 0; i < document.items.size(); ++i) {
    FetchedRate rate{code.value_or(std::string()), {}, {}, Real6(0.0L)};
    const std::string fault = ReadSeriesObservation(document.items[i], "post " + std::to_string(i + 1), seriesId, rate);
    if (!fault.empty()) return Refusal(fault);
    if (seen[rate.date]) return Refusal(ShapeFault(rate.date + " finns två gånger"));
    seen[rate.date] = true;
    rates.push_back(std::move(rate));
  }
  return rates;
}

RatesAnswer ReadRatesAnswer(std::string_view body) {
  Json document;
  if (const Outcome read = ReadJson(body, document); !read.ok()) return read.failure();
  // The bank answers one series with {"date", "value"} alone, which names no currency:
  // only the group's list says whose rate each is.
  if (document.kind == Json::Kind::Object)
    return Refusal(ShapeFault("en enda observation utan valuta, där listan över valutagruppens kurser väntades"));
  if (document.kind != Json::Kind::Array) return Refusal(ShapeFault("en lista av kurser väntades"));
  // Pointers into document.items, which stay valid because document is not changed while they are
  // used.
  std::vector<const Json*> items;
  for (const Json& item : document.items) items.push_back(&item);
  std::vector<FetchedRate> rates;
  std::map<std::string, bool> seen;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::optional<FetchedRate> rate;
    const std::string fault = ReadObservation(*items[i], "post " + std::to_string(i + 1), rate);
    if (!fault.empty()) return Refusal(fault);
    // Skipped series still count in the numbering, so "post N" always matches the item's place in
    // the bank's list.
    if (!rate) continue;
    // A second rate for a currency is refused even when its date differs.
    if (seen[rate->code]) return Refusal(ShapeFault("SEK" + rate->code + "PMI finns två gånger"));
    seen[rate->code] = true;
    rates.push_back(std::move(*rate));
  }
  // A list that holds only other kinds of series is refused just as an empty one is.
  if (rates.empty()) return Refusal("Riksbankens svar innehåller inga valutakurser mot kronan.");
  return rates;
}

std::string ChosenRatesAddress(const char* fromEnvironment, const std::optional<std::string>& kept) {
  // A null or empty variable falls through, as does an empty kept setting; the choice is not
  // checked here, CheckRatesAddress does that.
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  if (kept && !kept->empty()) return *kept;
  return std::string(kDefaultRiksbankAddress);
}

namespace {

// True when `base` begins with `origin` and goes on, if at all, with a path.
bool OnOrigin(std::string_view base, std::string_view origin) {
  if (base.substr(0, origin.size()) != origin) return false;
  const std::string_view rest = base.substr(origin.size());
  return rest.empty() || rest.front() == '/';
}

}  // namespace

bool KeyGoesTo(std::string_view base, const char* fromEnvironment) {
  if (!CheckRatesAddress(base).ok()) return false;
  constexpr std::string_view kBankOrigin = "https://api.riksbank.se";
  // Ties the default address to the bank's origin at compile time, so the default always receives
  // the key.
  static_assert(kDefaultRiksbankAddress.substr(0, kBankOrigin.size()) == kBankOrigin);
  if (OnOrigin(base, kBankOrigin)) return true;
  const bool local = base.substr(0, 16) == "http://127.0.0.1";
  return local && fromEnvironment && base == fromEnvironment;
}

Outcome CheckRatesAddress(std::string_view base) {
  for (char c : base)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return Failure{"adressen har mellanslag eller styrtecken"};
  constexpr std::string_view kSecure = "https://";
  constexpr std::string_view kLocal = "http://127.0.0.1";
  if (base.substr(0, kSecure.size()) == kSecure) {
    const std::string_view rest = base.substr(kSecure.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '@')
      return Failure{"adressen saknar datornamn"};
    return {};
  }
  if (base.substr(0, kLocal.size()) == kLocal) {
    std::string_view rest = base.substr(kLocal.size());
    if (!rest.empty() && rest.front() == ':') {
      rest.remove_prefix(1);
      const std::size_t digits = rest.find_first_not_of("0123456789");
      const std::size_t length = digits == std::string_view::npos ? rest.size() : digits;
      if (length == 0 || length > 5) return Failure{"felaktigt portnummer"};
      rest.remove_prefix(length);
    }
    if (rest.empty() || rest.front() == '/') return {};
  }
  return Failure{"bara https:// används (och http://127.0.0.1 för prov på den egna datorn)"};
}

// Trailing slashes are dropped, so "…/swea/v1/" and "…/swea/v1" both give
// "…/swea/v1/Observations/Latest/ByGroup/130"; the base is not checked here.
std::string LatestRatesUrl(std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base) + "/Observations/Latest/ByGroup/130";
}

}  // namespace numora
