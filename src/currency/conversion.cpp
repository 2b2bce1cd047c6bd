/*
 * Holds the currency page's widget-free rules: converting one amount by one rate both ways,
 * building the label and note texts, listing the register slots that have a code, and checking
 * what the register editor may store. Lengths are measured in Windows-1252 characters through
 * Cp1252Length, because the register holds text in that encoding. The date helpers turn the
 * register's update date into an age in days for the age hint.
 */
#include "currency/conversion.h"

#include "core/amounts.h"
#include "core/cp1252.h"
#include "core/entry_format.h"
#include "core/utf8.h"

namespace numora {

Conversion Convert(Real6 amount, Real6 rate) {
  // Both operands are widened to Extended, so the division and the multiplication are done in the
  // wider type before they are stored in the Real6 fields.
  const Extended a = amount;
  const Extended r = rate;
  Conversion result;
  // For an amount of 100 at rate 10, bought is 10 and given is 1000.
  result.bought = a / r;
  result.given = a * r;
  return result;
}

bool IsSlot(int index) { return index >= 0 && index < kCurrencySlots; }

// A stored 3 stays 3 when it is a slot; -1, or any value from kCurrencySlots up, reads as 0.
int RememberedSlot(std::int32_t stored) { return IsSlot(stored) ? stored : 0; }

ConversionLabels LabelTexts(std::string_view code, std::string_view name, LabelMood mood) {
  const std::string currency = CurrencyLineText(code, name);
  // After a reset the labels read "För  ..." (two blanks) and "köper du"; a choice
  // rewrites them as "För ..." and "får du".
  const bool reset = mood == LabelMood::AfterReset;
  const std::string forText = reset ? "För  " : "För ";
  const std::string verb = reset ? "köper du " : "får du ";
  // The order follows the struct's fields: inSek, outCurrency, inCurrency, outSek.
  return {forText + "SEK - Sverige", verb + currency, forText + currency, verb + "SEK - Sverige"};
}

std::string CurrencyLineText(std::string_view code, std::string_view name) {
  return std::string(code) + " - " + std::string(name);
}

std::string ReverseNoteText(std::string_view code) {
  return "OBS! Omvänd beräkning gjord med KÖP-kursen för " + std::string(code) +
         " Beloppet blir lägre med en korrekt SÄLJ-kurs!";
}

std::string MissingRateText(std::string_view name) { return "Valutaindex saknas på " + std::string(name); }

std::string UpdateLabelText(std::string_view updateDate) {
  return "Växelkurser uppdaterade " + std::string(updateDate);
}

std::vector<CurrencyLine> CurrencyLines(const CurrencyRegister& reg) {
  std::vector<CurrencyLine> lines;
  for (int slot = 0; slot < kCurrencySlots; ++slot) {
    const std::string code = reg.CurrencyCode(slot);
    // A slot without a code is skipped but keeps its own number in the line, so LineOfSlot is
    // needed to find its position.
    if (code.empty()) continue;
    lines.push_back({slot, CurrencyLineText(code, reg.CountryName(slot))});
  }
  return lines;
}

int LineOfSlot(const std::vector<CurrencyLine>& lines, int slot) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].slot == slot) return static_cast<int>(i);
  return -1;
}

bool FitsCapacity(std::string_view utf8, int capacity) {
  return Cp1252Length(utf8) <= static_cast<std::size_t>(capacity);
}

std::optional<Real6> ReadRateCell(std::string_view text) {
  // An empty text or one of blanks only is an emptied cell and reads as 0, before the format
  // parser sees it.
  if (text.find_first_not_of(' ') == std::string_view::npos) return Real6(0.0L);
  return ReadRealText(text, formats::ExchangeRate13());
}

std::string RateCellText(Real6 rate) { return ShowRealText(rate, formats::ExchangeRate13()); }

std::optional<std::string> AcceptedRatesPageAddress(std::string_view utf8) {
  // Ten or fewer Windows-1252 characters are refused; an address of exactly eleven is taken.
  if (Cp1252Length(utf8) <= 10) return std::nullopt;
  // Cut by characters, not bytes, so that a multi-byte letter is never split.
  return std::string(FirstCharacters(utf8, kRatesPageAddressCapacity));
}

std::string TodayUpdateDate() {
  std::string sixDigits;
  TodayText(0, sixDigits);
  return ExpandDate(sixDigits);
}

std::optional<int> RateAgeDays(std::string_view text, const CivilDate& today) {
  // Only the exact form yyyy-mm-dd is accepted: dashes at positions 4 and 7, and digits in every
  // other position.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t lengths[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (std::size_t k = starts[i]; k < starts[i] + lengths[i]; ++k) {
      if (text[k] < '0' || text[k] > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (text[k] - '0');
    }
  }
  const CivilDate date{parts[0], parts[1], parts[2]};
  if (!IsValidDate(date) || !IsValidDate(today)) return std::nullopt;
  // 2025-03-01 with today 2025-04-15 gives 45; a date after today gives a negative count.
  return DayNumber(today) - DayNumber(date);
}

std::string RateAgeHint(std::string_view updateDate, const CivilDate& today) {
  const std::optional<int> days = RateAgeDays(updateDate, today);
  // Exactly kOldRatesDays (30) gives no hint and 31 does; an unreadable date or a future one also
  // gives an empty hint.
  if (!days || *days <= kOldRatesDays) return {};
  return "(" + std::to_string(*days) + " dagar sedan)";
}

}  // namespace numora
