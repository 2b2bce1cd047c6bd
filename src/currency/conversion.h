#pragma once
// What the currency page and the register editor compute, kept free of widgets: the
// conversion of one amount with one slot's rate, the texts of the page's labels, the
// lines of the currency lists and the rules for what the editor may store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amounts.h"
#include "core/real6.h"
#include "currency/register.h"

namespace numora {

// The amount taken as SEK buys `bought` of the currency; taken in the currency it gives
// `given` SEK. One rate serves both ways (the buying rate, hence the note on the page).
struct Conversion {
  Real6 bought;
  Real6 given;
};
// The rate must not be zero (the page refuses a slot without a rate before this).
Conversion Convert(Real6 amount, Real6 rate);

bool IsSlot(int index);
// A choice of currency remembered in the register (the page's or the tape's): an index
// outside the slots, from a damaged or foreign file, reads as slot 0.
int RememberedSlot(std::int32_t stored);

// The four labels of the page, for the slot's code and name.
enum class LabelMood { AfterReset, AfterChoice };
struct ConversionLabels {
  std::string inSek;        // lblInValuta
  std::string outCurrency;  // lblUtvaluta
  std::string inCurrency;   // lblInValuta1
  std::string outSek;       // lblUtValuta1
};
ConversionLabels LabelTexts(std::string_view code, std::string_view name, LabelMood mood);
std::string CurrencyLineText(std::string_view code, std::string_view name);  // "EUR - Euro"
std::string ReverseNoteText(std::string_view code);                          // lblValutaInfo
std::string MissingRateText(std::string_view name);
std::string UpdateLabelText(std::string_view updateDate);  // lblKursUppdatering

// One line of a currency list and the register slot it stands for. Slots without a code
// get no line, so a line's position is not its slot once an empty slot lies before it.
struct CurrencyLine {
  int slot = 0;
  std::string text;
};
std::vector<CurrencyLine> CurrencyLines(const CurrencyRegister& reg);
// The position of the slot's line, or -1 when the slot has none.
int LineOfSlot(const std::vector<CurrencyLine>& lines, int slot);

// The register editor's limits, in Windows-1252 characters as the record holds them.
inline constexpr int kCountryNameCapacity = 22;
inline constexpr int kCurrencyCodeCapacity = 3;
inline constexpr int kRatesPageAddressCapacity = 50;
// A country name or code that fits its slot; longer texts are refused, never cut.
bool FitsCapacity(std::string_view utf8, int capacity);
// The rate typed into a rate cell: 0 for an emptied cell (no rate for that currency, as an
// emptied amount field reads everywhere else), nothing for an unreadable text (the slot
// keeps its rate), else the value.
std::optional<Real6> ReadRateCell(std::string_view text);
std::string RateCellText(Real6 rate);
// A typed web address is taken only when it is longer than ten characters; it is kept
// to the field's fifty.
std::optional<std::string> AcceptedRatesPageAddress(std::string_view utf8);
// The update date that the editor's "Spara" stores: today as yyyy-mm-dd.
std::string TodayUpdateDate();

// Rates older than this many days say their age.
inline constexpr int kOldRatesDays = 30;
// Days from the register's update date (ÅÅÅÅ-MM-DD, as the editor writes it) to `today`;
// nothing when the text is not such a date.
std::optional<int> RateAgeDays(std::string_view updateDate, const CivilDate& today);
// "(45 dagar sedan)" when the rates are more than kOldRatesDays old; otherwise empty.
std::string RateAgeHint(std::string_view updateDate, const CivilDate& today);

}  // namespace numora
