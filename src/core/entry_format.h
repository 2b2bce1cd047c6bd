#pragma once
// The masks of the entry fields, as pure text rules: what may be typed, how a typed text
// becomes a value and how a value is shown. The program always uses the Swedish settings
// it is made for: decimal comma, a no-break space between groups of three digits, and
// dates as yyyy-mm-dd, whatever the machine's locale. Texts are UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/real6.h"

namespace numora {

inline constexpr std::string_view kGroupSeparator = "\xC2\xA0";  // U+00A0 no-break space

enum class EntryKind { Real, Integer, Date, Text };

struct EntryFormat {
  std::string_view mask;
  int maxLength = 0;
  EntryKind kind = EntryKind::Real;
  Extended minValue = -1.7e38L;
  Extended maxValue = 1.7e38L;

  int IntegerDigits() const;  // digit positions before the decimal separator
  int Decimals() const;       // digit positions after it
  bool Grouped() const;       // the mask shows group separators
};

namespace formats {
EntryFormat Amount14(Extended minValue = -1.7e38L, Extended maxValue = 1.7e38L);  // "###,###,###.##"
EntryFormat Amount13(Extended minValue = -1.7e38L, Extended maxValue = 1.7e38L);  // "##,###,###.##"
EntryFormat Rate10();                                                             // "###,###.##"
EntryFormat Percent8();                                                           // "#,###.##"
EntryFormat ExchangeRate13();                                                     // "#######.#####"
EntryFormat Count6();                                                             // "iiiiii", -32768..32767
EntryFormat Date10();                                                             // "yyyy/mm/dd"
EntryFormat Text50();                                                             // "X" x 50
}  // namespace formats

// Reading a field. Empty text reads as 0 for numbers and as kNoDate (-1) for dates.
// A text that the mask could not have produced, or a value outside the range, fails.
std::optional<Real6> ReadRealText(std::string_view text, const EntryFormat& format);
std::optional<std::int32_t> ReadIntegerText(std::string_view text, const EntryFormat& format);
std::optional<std::int32_t> ReadDateText(std::string_view text, const EntryFormat& format);

// Showing a value: "1 234,50" (no-break space), "-7", "2009-01-15" (nothing for day <= 0).
std::string ShowRealText(Real6 value, const EntryFormat& format);
std::string ShowIntegerText(std::int32_t value);
std::string ShowDateText(std::int32_t dayNumber);

// While typing: the text reduced to what the mask accepts, regrouped. `typed` is the
// field's text after an edit; the result keeps the digits and at most one sign and one
// decimal comma, within the mask's digit positions. Dates are typed as digits and get
// their hyphens placed.
std::string NormalizeTyped(std::string_view typed, const EntryFormat& format);

}  // namespace numora
