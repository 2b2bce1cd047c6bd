/*
 * Reads, shows and trims the text of entry fields according to their masks. EntryFormat derives
 * digit positions and grouping from the mask string, and the formats functions fix each field's
 * mask, length, kind and range. The readers split text through SplitNumber, check digit counts
 * against the mask before the range, and return nothing on any failure. The show functions go
 * through RoundedFixed and GroupDigits, and SplitNumber skips the separator that GroupDigits
 * inserts and accepts the comma that ShowRealText writes.
 */
#include "core/entry_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/amounts.h"
#include "platform/c_locale.h"
#include "core/utf8.h"

namespace numora {

// Counts '#' and 'i' before the first '.', or in the whole mask when it has none; commas are not
// positions. "###,###,###.##" gives 9, "iiiiii" 6, and "yyyy/mm/dd" or "X" give 0.
int EntryFormat::IntegerDigits() const {
  const auto point = mask.find('.');
  const auto head = mask.substr(0, point);
  return static_cast<int>(std::count_if(head.begin(), head.end(), [](char c) { return c == '#' || c == 'i'; }));
}

int EntryFormat::Decimals() const {
  const auto point = mask.find('.');
  if (point == std::string_view::npos) return 0;
  return static_cast<int>(mask.size() - point - 1);
}

bool EntryFormat::Grouped() const { return mask.find(',') != std::string_view::npos; }

namespace formats {
// Amounts take their range from the caller. Count6's range is tighter than its six positions, so
// the range check, not the digit check, refuses 40000.
EntryFormat Amount14(Extended lo, Extended hi) { return {"###,###,###.##", 14, EntryKind::Real, lo, hi}; }
EntryFormat Amount13(Extended lo, Extended hi) { return {"##,###,###.##", 13, EntryKind::Real, lo, hi}; }
EntryFormat Rate10() { return {"###,###.##", 10, EntryKind::Real}; }
EntryFormat Percent8() { return {"#,###.##", 8, EntryKind::Real}; }
EntryFormat ExchangeRate13() { return {"#######.#####", 13, EntryKind::Real}; }
EntryFormat Count6() { return {"iiiiii", 6, EntryKind::Integer, -32768, 32767}; }
EntryFormat Date10() { return {"yyyy/mm/dd", 10, EntryKind::Date, 0, kLastDay}; }
EntryFormat Text50() { return {"X", 50, EntryKind::Text}; }
}  // namespace formats

namespace {

struct Parts {
  bool negative = false;
  std::string integer;   // digits
  std::string fraction;  // digits
  bool hasComma = false;
};

// Splits a number text into sign, integer and fraction digits. Spaces and no-break
// spaces (the groups) are skipped; anything else that is not a digit, one leading
// minus or one comma makes the text unreadable.
std::optional<Parts> SplitNumber(std::string_view text, bool allowComma) {
  Parts p;
  bool seenDigit = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    // The separator is several bytes: all but its last are skipped here, and the loop's increment
    // skips that one.
    if (text.substr(i, kGroupSeparator.size()) == kGroupSeparator) {
      i += kGroupSeparator.size() - 1;
      continue;
    }
    // A minus counts only before any digit and any comma, and only once, so "1-2" and "--1" fail;
    // a lone "-" passes with no digits.
    if (c == '-' && !seenDigit && !p.negative && !p.hasComma) {
      p.negative = true;
    } else if (c == ',' && allowComma && !p.hasComma) {
      p.hasComma = true;
    } else if (c >= '0' && c <= '9') {
      seenDigit = true;
      (p.hasComma ? p.fraction : p.integer) += c;
    } else {
      return std::nullopt;
    }
  }
  return p;
}

std::string StripLeadingZeros(const std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

}  // namespace

std::optional<Real6> ReadRealText(std::string_view text, const EntryFormat& format) {
  const auto parts = SplitNumber(text, format.Decimals() > 0);
  if (!parts) return std::nullopt;
  // Leading zeros use no positions: "0001" fits a one-digit mask.
  if (static_cast<int>(StripLeadingZeros(parts->integer).size()) > format.IntegerDigits()) return std::nullopt;
  // Fraction digits count as typed, trailing zeros included: "1,500" fails a two-decimal field.
  if (static_cast<int>(parts->fraction.size()) > format.Decimals()) return std::nullopt;
  // Text with no digits at all, such as "" or "-", reads as 0 without strtold.
  if (parts->integer.empty() && parts->fraction.empty()) return Real6(0.0L);
  // The nearest Extended to the decimal value, as strtold rounds; never through a double.
  const std::string c = std::string(parts->negative ? "-" : "") + (parts->integer.empty() ? "0" : parts->integer) +
                        "." + (parts->fraction.empty() ? "0" : parts->fraction);
  // strtold may raise flags of its own that mean nothing here, while a division by zero
  // that the action made before this read must still stop it when its result is stored.
  const KeptArithmeticFlags pending;
  // The text handed over uses '.' and has digits on both sides: "-12,5" becomes "-12.5", ",5"
  // becomes "0.5" and "12," becomes "12.0".
  const Extended v = ReadLongDoubleC(c.c_str());
  if (v < format.minValue || v > format.maxValue) return std::nullopt;
  return Real6(v);
}

std::optional<std::int32_t> ReadIntegerText(std::string_view text, const EntryFormat& format) {
  const auto parts = SplitNumber(text, false);
  if (!parts) return std::nullopt;
  const std::string digits = StripLeadingZeros(parts->integer);
  if (static_cast<int>(digits.size()) > format.IntegerDigits()) return std::nullopt;
  const long value = digits.empty() ? 0 : std::stol(digits) * (parts->negative ? -1 : 1);
  if (value < format.minValue || value > format.maxValue) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The mask is not used. Digits, hyphens and spaces may come in any arrangement, and the digits are
// read as yyyymmdd.
std::optional<std::int32_t> ReadDateText(std::string_view text, const EntryFormat& format) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c != '-' && c != ' ')
      return std::nullopt;
  }
  // Text with no digits, such as "" or "--", is an absent date and skips the range check.
  if (digits.empty()) return kNoDate;
  if (digits.size() != 8) return std::nullopt;
  const CivilDate d{std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)), std::stoi(digits.substr(6, 2))};
  if (!IsValidDate(d)) return std::nullopt;
  const std::int32_t n = DayNumber(d);
  if (n < format.minValue || n > format.maxValue) return std::nullopt;
  return n;
}

namespace {
std::string GroupDigits(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes before each digit from which a multiple of three digits remain, counting
    // that digit: "1234567" becomes "1 234 567".
    if (i > 0 && (n - i) % 3 == 0) out += kGroupSeparator;
    out += digits[i];
  }
  return out;
}
}  // namespace

std::string ShowRealText(Real6 value, const EntryFormat& format) {
  std::string fixed = RoundedFixed(value, format.Decimals());
  // The sign is taken off before grouping and put back after, so it never counts as a digit:
  // RoundedFixed's "-1234.50" becomes "-1 234,50" in Amount14.
  const bool negative = !fixed.empty() && fixed[0] == '-';
  if (negative) fixed.erase(0, 1);
  const auto point = fixed.find('.');
  std::string integer = fixed.substr(0, point);
  std::string out = (negative ? "-" : "") + (format.Grouped() ? GroupDigits(integer) : integer);
  if (point != std::string::npos) out += "," + fixed.substr(point + 1);
  return out;
}

std::string ShowIntegerText(std::int32_t value) { return std::to_string(value); }

std::string ShowDateText(std::int32_t dayNumber) {
  if (dayNumber <= 0) return {};
  const CivilDate d = DateOfDay(dayNumber);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

std::string NormalizeTyped(std::string_view typed, const EntryFormat& format) {
  if (format.kind == EntryKind::Text)
    return std::string(FirstCharacters(typed, static_cast<std::size_t>(std::max(format.maxLength, 0))));
  if (format.kind == EntryKind::Date) {
    // Only the first eight digits are kept, and a hyphen is placed only once a digit follows it:
    // "2009011" becomes "2009-01-1".
    std::string digits;
    for (char c : typed)
      if (c >= '0' && c <= '9' && digits.size() < 8) digits += c;
    std::string out = digits.substr(0, 4);
    if (digits.size() > 4) out += "-" + digits.substr(4, 2);
    if (digits.size() > 6) out += "-" + digits.substr(6, 2);
    return out;
  }
  // Only a real field with decimals opens a fraction, and both ',' and '.' open it; elsewhere they
  // are dropped like any other character.
  const bool allowComma = format.kind == EntryKind::Real && format.Decimals() > 0;
  bool negative = false, comma = false;
  std::string integer, fraction;
  for (size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c == '-' && integer.empty() && !comma)
      negative = true;
    else if ((c == ',' || c == '.') && allowComma)
      comma = true;
    else if (c >= '0' && c <= '9') {
      // Digits beyond the mask's positions are dropped, leading zeros included, so a seventh digit
      // in Count6 is lost.
      if (!comma && static_cast<int>(integer.size()) < format.IntegerDigits())
        integer += c;
      else if (comma && static_cast<int>(fraction.size()) < format.Decimals())
        fraction += c;
    }
  }
  std::string out = negative ? "-" : "";
  out += format.Grouped() ? GroupDigits(integer) : integer;
  // The comma stays even with no fraction digits yet, so "12," survives while the user types on.
  if (comma) out += "," + fraction;
  return out;
}

}  // namespace numora
