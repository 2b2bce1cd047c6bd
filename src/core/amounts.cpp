#include "core/amounts.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/c_locale.h"
#include "platform/clock.h"

namespace numora {

namespace {

// printf follows LC_NUMERIC; the program's figures are formatted in the C locale and
// localised afterwards.
template <typename... Args>
std::string PrintfC(const char* format, Args... args) {
  const CNumericScope c_numeric;
  char buffer[128];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, args...);
  big.resize(static_cast<size_t>(n));
  return big;
}

// Adds one unit at the last digit of a plain digit string with an optional '.', carrying.
std::string IncrementLastDigit(std::string digits) {
  for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
    if (digits[i] == '.') continue;
    if (digits[i] < '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

}  // namespace

bool IsZeroAmount(Real6 x) {
  const Extended v = x;
  return v > -0.009L && v < 0.009L;
}

std::string RoundedFixed(Extended x, int decimals) {
  const bool negative = std::signbit(x) && x != 0;
  const Extended magnitude = std::fabs(x);
  // 18 significant digits, written without an exponent.
  std::string text = magnitude < 10 ? PrintfC("%.17Lf", magnitude) : PrintfC("%.17Le", magnitude);
  if (text.find('e') != std::string::npos) {
    // Expand d.ddddde+XX into plain digits.
    const size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);  // 18 digits
    const int integerDigits = exponent + 1;
    if (integerDigits >= static_cast<int>(mantissa.size())) {
      text = mantissa + std::string(static_cast<size_t>(integerDigits) - mantissa.size(), '0');
    } else {
      text = mantissa.substr(0, static_cast<size_t>(integerDigits)) + "." +
             mantissa.substr(static_cast<size_t>(integerDigits));
    }
  }
  size_t point = text.find('.');
  if (point == std::string::npos) {
    text += '.';
    point = text.size() - 1;
  }
  std::string fraction = text.substr(point + 1);
  if (fraction.size() < static_cast<size_t>(decimals) + 1)
    fraction.append(static_cast<size_t>(decimals) + 1 - fraction.size(), '0');
  const bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
  std::string kept =
      text.substr(0, point) + (decimals > 0 ? "." + fraction.substr(0, static_cast<size_t>(decimals)) : "");
  if (roundUp) kept = IncrementLastDigit(kept);
  const bool allZero = kept.find_first_not_of("0.") == std::string::npos;
  return (negative && !allZero ? "-" : "") + kept;
}

std::string FormatAmount(Real6 x, int width, int decimals) {
  std::string s = RoundedFixed(x, decimals);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  const size_t p = decimals > 0 ? s.find('.') : s.size();
  auto isDigit = [&](long i) { return i >= 0 && i < static_cast<long>(s.size()) && s[i] >= '0' && s[i] <= '9'; };
  auto groupBefore = [&](long at) {  // insert a space in front of `at`, drop the first char
    s.insert(static_cast<size_t>(at), 1, ' ');
    s.erase(0, 1);
  };
  const long lp = static_cast<long>(p);
  if (s[0] == ' ' && isDigit(lp - 4)) {
    groupBefore(lp - 3);
    if (s[0] == ' ' && isDigit(lp - 8)) groupBefore(lp - 7);
  }
  return s;
}

Extended RoundToKronor(Extended x) { return std::trunc(x + 0.5L); }

std::string IntText(std::int32_t n) { return std::to_string(n); }

bool operator==(const CivilDate& a, const CivilDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

CivilDate Today() {
  const std::tm local = LocalTimeOf(std::time(nullptr));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void TodayText(int selector, std::string& target, const CivilDate& today) {
  // The short date format the program is made for: yyyy-mm-dd.
  const std::string full = PrintfC("%04d-%02d-%02d", today.year, today.month, today.day).substr(0, 10);
  switch (selector) {
    case 0: target = full.substr(2, 2) + full.substr(5, 2) + full.substr(8, 2); break;
    case 1: target = full.substr(2, 2) + " " + full.substr(5, 2) + " " + full.substr(8, 2); break;
    case 2: target = full; break;
    default: break;
  }
}

void TodayText(int selector, std::string& target) { TodayText(selector, target, Today()); }

std::string ExpandDate(std::string_view text) {
  std::string t(text.substr(0, 6));
  if (t.size() != 6) return t;
  t.insert(4, "-");
  t.insert(2, "-");
  return (t[0] == '8' || t[0] == '9' ? "19" : "20") + t;
}

Extended Power(Real6 base, Real6 exponent) {
  const Extended b = base;
  if (b == 0) throw ArithmeticError(ArithmeticKind::DivisionByZero);
  if (b < 0) throw ArithmeticError(ArithmeticKind::InvalidOperation);
  const Extended y = exponent;
  return Real6(std::exp(y * std::log(b))).Widen();
}

namespace {
// Howard Hinnant's days_from_civil, shifted so that 1600-01-01 is day 0.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe);
}
const std::int64_t kEpoch1600 = DaysFromCivil(1600, 1, 1);
}  // namespace

bool IsValidDate(const CivilDate& d) {
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  const int length = lengths[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
  return d.day <= length;
}

std::int32_t DayNumber(const CivilDate& d) {
  return static_cast<std::int32_t>(DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) -
                                   kEpoch1600);
}

CivilDate DateOfDay(std::int32_t dayNumber) {
  std::int64_t z = dayNumber + kEpoch1600;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

std::string OreText(std::int64_t amount, bool groups) {
  const bool negative = amount < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string whole = std::to_string(magnitude / 100);
  if (groups)
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(whole.size()) - 3; at > 0; at -= 3)
      whole.insert(static_cast<std::size_t>(at), 1, ' ');
  const unsigned cents = static_cast<unsigned>(magnitude % 100);
  return (negative ? "-" : "") + whole + "," + static_cast<char>('0' + cents / 10) +
         static_cast<char>('0' + cents % 10);
}

}  // namespace numora
