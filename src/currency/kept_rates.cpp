/*
 * Keeps the bank's rate text for each day and series in a map keyed by (date, series), so
 * iteration runs by date, then series. ReadKeptRates fills it from file bytes, checking the
 * version line and then each line strictly, and KeptRatesText writes the same format back, trimmed
 * to the newest entries. KeepAnswer records a bank answer, marking asked days without a rate, and
 * KnownRates answers a range from the map alone, returning nothing whenever a day on the way is
 * unknown.
 */
#include "currency/kept_rates.h"

#include "core/entry_format.h"

namespace numora {

std::optional<std::string> KeptRates::ValueOn(std::string_view series, const std::string& date) const {
  const auto found = values_.find({date, std::string(series)});
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void KeptRates::Set(std::string_view series, const std::string& date, std::string value) {
  values_[{date, std::string(series)}] = std::move(value);
}

// begin() holds the smallest key, the earliest date in text order, so erasing there drops the
// oldest days first; for example 30 entries kept to 27 lose the three earliest.
void KeptRates::KeepNewest(std::size_t count) {
  while (values_.size() > count) values_.erase(values_.begin());
}

namespace {

std::string LineFault(std::size_t line, const std::string& what) {
  return std::string(kKeptRatesFileName) + ", rad " + std::to_string(line) + ": " + what + ".";
}

// One line `date;series;value`, into `kept`, or the fault.
Outcome ReadLine(std::string_view text, std::size_t number, KeptRates& kept) {
  const std::size_t first = text.find(';');
  // When the first semicolon is missing, second stays npos, so find is never called at npos + 1.
  const std::size_t second = first == std::string_view::npos ? first : text.find(';', first + 1);
  // Exactly two semicolons pass: "a;b" has no second and "a;b;c;d" has a third, and both fail.
  if (second == std::string_view::npos || text.find(';', second + 1) != std::string_view::npos)
    return Failure{LineFault(number, "tre fält åtskilda av semikolon väntades, inte " + QuotedText(text))};
  const std::string_view date = text.substr(0, first);
  // For "2025-04-25;SEKEURPMI;11.0565", first is 10 and second is 20, so the series is the 9
  // characters from 11.
  const std::string_view series = text.substr(first + 1, second - first - 1);
  const std::string_view value = text.substr(second + 1);
  if (!DateOfText(date))
    return Failure{LineFault(number, "datumet " + QuotedText(date) + " är inget datum ÅÅÅÅ-MM-DD")};
  if (!CurrencyOfSeries(series))
    return Failure{LineFault(number, QuotedText(series) + " är ingen valutaserie (SEKEURPMI)")};
  if (value != kNoRateMark && !RateOfDigits(value))
    return Failure{LineFault(number, "kursen " + QuotedText(value) + " är inget positivt tal som registret rymmer")};
  // A second line for the same date and series is refused rather than overwriting the first.
  if (kept.ValueOn(series, std::string(date)))
    return Failure{
        LineFault(number, std::string(series) + " för " + std::string(date) + " finns redan på en tidigare rad")};
  kept.Set(series, std::string(date), std::string(value));
  return {};
}

}  // namespace

Result<KeptRates> ReadKeptRates(std::string_view bytes) {
  KeptRates rates;
  // Empty bytes give an empty register without looking for the version line.
  if (bytes.empty()) return rates;
  if (bytes.size() > kMaxKeptRatesBytes)
    return Failure{std::string(kKeptRatesFileName) + " är större än 1 MB och är inte programmets."};
  std::size_t number = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    // When no line break is left, end is the size, so at passes it and the loop ends.
    at = end + 1;
    ++number;
    // A file saved by an editor on Windows ends its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1) {
      if (line != kKeptRatesVersionLine)
        return Failure{
            LineFault(1, "\"" + std::string(kKeptRatesVersionLine) + "\" väntades, inte " + QuotedText(line))};
      continue;
    }
    // An empty line with nothing after it ends reading; an empty line elsewhere reaches ReadLine
    // and fails its three-field check.
    if (line.empty() && at >= bytes.size()) break;  // the line break after the last line
    if (const Outcome read = ReadLine(line, number, rates); !read.ok()) return read.failure();
    // Duplicates are refused, so each data line adds one entry and the line that passes
    // kMaxKeptRates is the one named.
    if (rates.Size() > kMaxKeptRates) return Failure{LineFault(number, "fler rader än programmet skriver")};
  }
  return rates;
}

// The rates arrive by value, so the trimming changes only this copy.
std::string KeptRatesText(KeptRates rates) {
  rates.KeepNewest(kMaxKeptRates);
  std::string text(kKeptRatesVersionLine);
  text += '\n';
  // The key is (date, series), so each line comes out as date;series;value, the order ReadLine
  // reads.
  for (const auto& [key, value] : rates.Lines()) text += key.first + ";" + key.second + ";" + value + "\n";
  return text;
}

void KeepAnswer(KeptRates& kept, std::string_view series, const CivilDate& from, const CivilDate& to,
                const std::vector<FetchedRate>& rates, const CivilDate& today) {
  // Days from `from` to `to` that are before today get the mark first. For 24 to 27 April with
  // today the 26th, only the 24th and 25th are marked, and the loop below then overwrites any
  // marked day the bank gave a rate for.
  for (std::int32_t day = DayNumber(from); day <= DayNumber(to) && day < DayNumber(today); ++day)
    kept.Set(series, ShowDateText(day), std::string(kNoRateMark));
  for (const FetchedRate& rate : rates) kept.Set(series, rate.date, rate.valueText);
}

std::optional<std::vector<FetchedRate>> KnownRates(const KeptRates& kept, std::string_view series,
                                                   const CivilDate& from, const CivilDate& to) {
  const std::string code = CurrencyOfSeries(series).value_or(std::string());
  // Walks back from `to`: trailing marked days are skipped and the first day with digits gives a
  // one-element answer. If `from` is after `to`, the loop never runs and the result is empty.
  for (std::int32_t day = DayNumber(to); day >= DayNumber(from); --day) {
    const std::string date = ShowDateText(day);
    const std::optional<std::string> value = kept.ValueOn(series, date);
    if (!value) return std::nullopt;
    if (*value == kNoRateMark) continue;
    const std::optional<Real6> rate = RateOfDigits(*value);
    if (!rate) return std::nullopt;  // the reader lets none such in
    return std::vector<FetchedRate>{{code, date, *value, *rate}};
  }
  return std::vector<FetchedRate>{};
}

}  // namespace numora
