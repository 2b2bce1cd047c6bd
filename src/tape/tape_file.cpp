#include "tape/tape_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/real6.h"
#include "tape/tape_file_text.h"

namespace numora {

namespace {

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

// ---- Exact numbers ----------------------------------------------------------------------

// Skips a run of digits from `i`; false when there is none.
bool SkipDigits(std::string_view t, std::size_t& i) {
  const std::size_t start = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  return i > start;
}

}  // namespace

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

namespace {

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

}  // namespace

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
