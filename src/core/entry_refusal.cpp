/*
 * Turns a field text that the entry_format readers refuse into a sentence naming the broken bound.
 * RefusalText first asks the reader for the field's kind and says nothing when the text reads.
 * Otherwise LooseNumber reads the text without the mask's limits and compares it with HighestEntry
 * and LowestEntry, which clip the format's range to what PictureLimit allows; the bound is shown
 * in the field's own format. Dates go through DateRefusal, and any other failure gets a plain
 * unreadable sentence.
 */
#include "core/entry_refusal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/amounts.h"
#include "platform/c_locale.h"

namespace numora {

namespace {

constexpr std::string_view kTypedDate = "ÅÅÅÅ-MM-DD";

// What the picture lets be typed, before the range: nine digit positions and two
// decimals give 999 999 999,99.
Extended PictureLimit(const EntryFormat& format) {
  // Count6 has six positions and no decimals: 10^6 - 1 = 999999, which its range then lowers to
  // 32767. A date mask has neither, so its limit is 1 - 1 = 0.
  return std::pow(10.0L, format.IntegerDigits()) - std::pow(10.0L, -format.Decimals());
}

// A number text read whatever its length: sign, digits, one decimal comma, groups
// skipped. Nothing for a text that is no number at all.
std::optional<Extended> LooseNumber(std::string_view text) {
  // Unlike SplitNumber, this accepts a comma in any field and turns it into '.', and it checks no
  // digit counts. The minus must come before any other kept character, and a second comma or any
  // other character fails.
  std::string c;
  bool digit = false;
  bool comma = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == ' ') continue;
    if (text.substr(i, kGroupSeparator.size()) == kGroupSeparator) {
      i += kGroupSeparator.size() - 1;
      continue;
    }
    if (ch == '-' && c.empty()) {
      c += ch;
    } else if (ch == ',' && !comma) {
      comma = true;
      c += '.';
    } else if (ch >= '0' && ch <= '9') {
      digit = true;
      c += ch;
    } else {
      return std::nullopt;
    }
  }
  // A text without digits, such as "-" or ",", is no number.
  if (!digit) return std::nullopt;
  return ReadLongDoubleC(c.c_str());
}

// A bound as the field would show it; a count grouped as the amounts are ("32 767").
std::string BoundText(Extended bound, const EntryFormat& format) {
  // A count's mask has no grouping, so a grouped eleven-position mask with no decimals shows
  // -32768 as "-32 768".
  if (format.kind == EntryKind::Integer) return ShowRealText(Real6(bound), EntryFormat{"###,###,###", 11});
  return ShowRealText(Real6(bound), format);
}

std::string DateText(std::int32_t day) {
  const CivilDate d = DateOfDay(day);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

std::string Sentence(const EntryWords& words, bool high, std::string_view boundWord, const std::string& bound) {
  return std::string(words.subject) + " är " + std::string(high ? words.tooHigh : words.tooLow) + ": " +
         std::string(boundWord) + " " + bound + " kan räknas" + std::string(words.where) + ".";
}

// Only eight digits that make a valid date outside the range get a bound. Other characters are
// ignored here, so a text with letters can still be answered with a bound.
std::optional<std::string> DateRefusal(std::string_view text, const EntryFormat& format, const EntryWords& words) {
  if (ReadDateText(text, format)) return std::nullopt;
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() == 8) {
    const CivilDate d{std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)), std::stoi(digits.substr(6, 2))};
    if (IsValidDate(d)) {
      const std::int32_t day = DayNumber(d);
      if (day > format.maxValue) return Sentence(words, true, "senast", DateText(HighestEntry(format)));
      if (day < format.minValue) return Sentence(words, false, "tidigast", DateText(LowestEntry(format)));
    }
  }
  return std::string(text) + " är inget datum: skriv år, månad och dag som " + std::string(kTypedDate) + ".";
}

}  // namespace

EntryWords DefaultWords(EntryKind kind) {
  switch (kind) {
    case EntryKind::Integer: return {"Talet", "för stort", "för litet", ""};
    case EntryKind::Date: return {"Datumet", "för sent", "för tidigt", ""};
    default: return {"Beloppet", "för stort", "för litet", ""};
  }
}

Extended HighestEntry(const EntryFormat& format) {
  // Dates are clipped by the four-digit years 1 to 9999, not by PictureLimit, which is 0 for their
  // mask.
  if (format.kind == EntryKind::Date) return std::min<Extended>(format.maxValue, DayNumber({9999, 12, 31}));
  return std::min(format.maxValue, PictureLimit(format));
}

Extended LowestEntry(const EntryFormat& format) {
  if (format.kind == EntryKind::Date) return std::max<Extended>(format.minValue, DayNumber({1, 1, 1}));
  return std::max(format.minValue, -PictureLimit(format));
}

std::optional<std::string> RefusalText(std::string_view text, const EntryFormat& format, const EntryWords& words) {
  switch (format.kind) {
    case EntryKind::Text: return std::nullopt;
    case EntryKind::Date: return DateRefusal(text, format, words);
    case EntryKind::Integer:
      if (ReadIntegerText(text, format)) return std::nullopt;
      break;
    case EntryKind::Real:
      if (ReadRealText(text, format)) return std::nullopt;
      break;
  }
  // A loose number inside the bounds still fails here. "1,234" in a count field reads as 1.234 and
  // gets the unreadable sentence, as does "1,555" in a two-decimal field.
  const std::optional<Extended> value = LooseNumber(text);
  if (value && *value > HighestEntry(format)) return Sentence(words, true, "högst", BoundText(HighestEntry(format), format));
  if (value && *value < LowestEntry(format)) return Sentence(words, false, "lägst", BoundText(LowestEntry(format), format));
  return std::string(text) + " kan inte läsas som ett tal.";
}

}  // namespace numora
