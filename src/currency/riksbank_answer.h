#pragma once
// The rates that Sveriges Riksbank publishes against the krona, read from the answer of its
// open API: the latest observation of each series of group 130 (currencies against SEK),
// a list of objects {"seriesId": "SEKEURPMI", "date": "2026-12-15", "value": 10.8875}:
// SEK for one unit of the currency named between "SEK" and "PMI". The list holds every
// series the group ever had, closed currencies with their last dates included; which are
// today's is the plan's business (rates_plan.h). The bank's answer for one series,
// {"date", "value"}, names no currency and is refused. The reader is strict, takes at
// most kMaxRatesAnswerBytes and refuses anything else with a Swedish message; it never
// throws.
//
// Where the program asks: the default address below, another base address kept in the
// settings file (docs/settings-file.md), or NUMORA_RIKSBANK_URL for one run. Only https,
// and plain http to 127.0.0.1 (a local test server), are accepted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/amounts.h"
#include "core/real6.h"
#include "platform/result.h"

namespace numora {

inline constexpr std::size_t kMaxRatesAnswerBytes = 1024 * 1024;
inline constexpr std::string_view kDefaultRiksbankAddress = "https://api.riksbank.se/swea/v1";
inline constexpr const char* kRiksbankAddressVariable = "NUMORA_RIKSBANK_URL";
inline constexpr const char* kRiksbankAddressSetting = "riksbanken.adress";
// A subscription key, if the user has one, comes from the environment for the run: the
// program never writes it down.
inline constexpr const char* kRiksbankKeyVariable = "NUMORA_RIKSBANK_KEY";

struct FetchedRate {
  std::string code;       // "EUR"
  std::string date;       // "2026-12-15", as the bank wrote it (the register's date form)
  std::string valueText;  // the number as the bank wrote it: "10.8875"
  Real6 rate;             // that number as a typed rate cell holds it
};

// The rates in the answer's order, or why the answer is refused, in Swedish.
using RatesAnswer = Result<std::vector<FetchedRate>>;

RatesAnswer ReadRatesAnswer(std::string_view body);

// The bank's answer for the days of one series (…/Observations/SEKEURPMI/{from}/{to}): a
// list of {"date", "value"} (a "seriesId", when there, must be `seriesId`), each date
// once; an empty list is an answer too. Read as strictly as the group's list; the rates
// carry the series' currency as their code.
RatesAnswer ReadSeriesAnswer(std::string_view body, std::string_view seriesId);

// A rate written as the bank writes it (a JSON number, such as "10.888" or "6.43E-4"),
// as a typed rate cell holds it: the nearest extended value of the digits, narrowed once,
// never through a double. Nothing for anything else, zero, a negative number or more
// than the rate cell's seven integer digits.
std::optional<Real6> RateOfDigits(std::string_view digits);
// A text from outside shown inside a message: quoted, cut after 40 bytes, control
// characters as '?'.
std::string QuotedText(std::string_view text);
// A calendar date written yyyy-mm-dd; nothing for anything else.
std::optional<CivilDate> DateOfText(std::string_view text);

// The currency of a series: "SEKEURPMI" -> "EUR"; nothing for another kind of series.
std::optional<std::string> CurrencyOfSeries(std::string_view seriesId);

// The base address for a fetch: the environment variable when it is set and not empty,
// else the kept setting when it is not empty, else the default.
std::string ChosenRatesAddress(const char* fromEnvironment, const std::optional<std::string>& kept);
// Whether the subscription key goes with the request to `base`: only to the bank's own
// host, and to a test server on this computer named in the environment for the run
// (`fromEnvironment`). Another address, however it was set, gets the request without it.
bool KeyGoesTo(std::string_view base, const char* fromEnvironment);
// Whether the address may be asked; the failure says why not, in Swedish.
Outcome CheckRatesAddress(std::string_view base);
// The request for the latest rates of group 130 under `base`.
std::string LatestRatesUrl(std::string_view base);

}  // namespace numora
