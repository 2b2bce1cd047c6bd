#pragma once
// The bank's rates of past days, kept beside the register in Kurser.txt so that a day
// looked up once is answered again without asking the bank: offline, and without
// spending the bank's limit of calls (docs/riksbank-rates.md#kurser-txt).
//
//   Numora kurser 1
//   2025-04-25;SEKEURPMI;11.0565
//   2025-04-26;SEKEURPMI;-
//
// A version line, then one line per day and series: the bank's digits as it wrote them,
// or "-" for a day the bank was asked about and published no rate (a weekend, a holiday).
// A day is known when the file has a line for it; today is never marked "-", since its
// rate may still come. The reader is strict and names the first bad line; the writer
// writes the whole file, at most kMaxKeptRates lines, the oldest days dropped first.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/amounts.h"
#include "currency/riksbank_answer.h"
#include "platform/result.h"

namespace numora {

inline constexpr const char* kKeptRatesFileName = "Kurser.txt";
inline constexpr std::string_view kKeptRatesVersionLine = "Numora kurser 1";
// Three years of every day of ten currencies: a few years of the currencies a user asks
// for, about 300 KB.
inline constexpr std::size_t kMaxKeptRates = 3 * 366 * 10;
// A file larger than this is not the program's (its lines are at most 40 bytes).
inline constexpr std::size_t kMaxKeptRatesBytes = 1024 * 1024;
// The mark of a day without a rate.
inline constexpr std::string_view kNoRateMark = "-";

class KeptRates {
 public:
  // The value of a series on a day: the bank's digits, kNoRateMark, or nothing when the
  // day was never asked.
  std::optional<std::string> ValueOn(std::string_view series, const std::string& date) const;
  void Set(std::string_view series, const std::string& date, std::string value);
  std::size_t Size() const { return values_.size(); }
  // Drops the oldest days until at most `count` lines are left.
  void KeepNewest(std::size_t count);
  // The lines in the order they are written: by date, then series.
  const std::map<std::pair<std::string, std::string>, std::string>& Lines() const { return values_; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;  // (date, series) -> value
};

// The file's bytes; empty bytes are an empty file (as a missing one). The failure says
// why not, in Swedish, naming the line.
Result<KeptRates> ReadKeptRates(std::string_view bytes);
// The whole file, the newest kMaxKeptRates lines.
std::string KeptRatesText(KeptRates rates);

// The bank's answer for `from`..`to` of `series` kept: each rate, and "-" for every day of
// the interval without one, except today and later (whose rate may still come).
void KeepAnswer(KeptRates& kept, std::string_view series, const CivilDate& from, const CivilDate& to,
                const std::vector<FetchedRate>& rates, const CivilDate& today);

// The bank's rates of `series` on `from`..`to` as far as the file knows them: walking back
// from `to`, the first day with a rate gives it (the days after it all marked without
// one); all of them marked gives none. Nothing when a day on the way was never asked: then
// the bank is asked.
std::optional<std::vector<FetchedRate>> KnownRates(const KeptRates& kept, std::string_view series,
                                                   const CivilDate& from, const CivilDate& to);

}  // namespace numora
