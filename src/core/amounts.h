#pragma once
// The shared helpers of the calculator pages: the zero test for typed figures, the amount
// and integer texts of the printouts, today's date, six-digit dates, the power function
// and day numbers. All texts are plain ASCII: "." as decimal point, spaces as groups.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/real6.h"

namespace numora {

// True when -0.009 < x < 0.009 (both bounds the Extended nearest to 0.009).
bool IsZeroAmount(Real6 x);

// x rounded the way every printed figure is: first to 18 significant digits (17 decimal
// places below 10), then at `decimals` half away from zero. "-" directly before the
// digits, at least one integer digit, no padding, no groups.
std::string RoundedFixed(Extended x, int decimals);

// Fixed-point text right-aligned in `width`, with at most two group spaces taken from the
// left padding (thousands and millions); never cut.
std::string FormatAmount(Real6 x, int width, int decimals);

std::string IntText(std::int32_t n);

// An amount in öre: "-1234,56" (groups false, as a spreadsheet reads it) or
// "-1 234 567,89" (groups true).
std::string OreText(std::int64_t ore, bool groups);

// Whole kronor the program's way: add 0.5 and drop the fraction (toward zero).
Extended RoundToKronor(Extended x);

struct CivilDate {
  int year = 1600;
  int month = 1;
  int day = 1;
};
bool operator==(const CivilDate& a, const CivilDate& b);

CivilDate Today();  // local date
// Selector 0: "yymmdd", 1: "yy mm dd", 2: "yyyy-mm-dd". Any other selector leaves
// `target` as it is.
void TodayText(int selector, std::string& target, const CivilDate& today);
void TodayText(int selector, std::string& target);

// "091231" -> "2009-12-31" (19xx when the first digit is 8 or 9); shorter texts unchanged;
// only the first six characters count.
std::string ExpandDate(std::string_view text);

// exp(y ln b) at working precision, carried through a Real6 so that it has Real6 precision.
// Both arguments are Real6 by design: a base such as (1 + i) is narrowed when passed.
// b = 0: division by zero; b < 0: invalid operation.
Extended Power(Real6 base, Real6 exponent);

// Days since 1600-01-01 (day 0) in the Gregorian calendar.
constexpr std::int32_t kNoDate = -1;
constexpr std::int32_t kLastDay = 876581;  // 3999-12-31
std::int32_t DayNumber(const CivilDate& d);
CivilDate DateOfDay(std::int32_t dayNumber);
bool IsValidDate(const CivilDate& d);

}  // namespace numora
