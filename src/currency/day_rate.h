#pragma once
// The rate of one day: a bookkeeper books an invoice at the rate of the invoice's day, not
// today's. The bank publishes a rate for every banking day at about 16:15; for a day
// without one (a weekend, a holiday, today before publication) the last rate before it
// counts. The program asks for the day and the ten before it, one series, and takes the
// last rate on or before the day, saying why when it is not the day's own.
//
// Pure: the question (what to ask, or why not to ask at all), the choice among the
// bank's days and its reason, and the figures of an amount at that rate, as the currency
// page computes them.
#include <string>
#include <string_view>
#include <vector>

#include "core/amounts.h"
#include "currency/conversion.h"
#include "currency/riksbank_answer.h"
#include "platform/result.h"

namespace numora {

// The days asked before the day itself: longer than any run of days without a rate
// (Christmas to the day after New Year's Day is at most five).
inline constexpr int kDayRateLookback = 10;

// A currency the bank publishes against the krona today, and the first day of its series.
struct BankCurrency {
  const char* code;
  const char* name;  // Swedish, as the list shows it
  CivilDate firstDay;
};
// In the order of their codes.
const std::vector<BankCurrency>& BankCurrencies();
// The bank's series of a currency code: "EUR" -> "SEKEURPMI"; codes in any case, blanks
// around them ignored.
std::string SeriesOfCode(std::string_view code);
// A code as the program compares codes: upper case without the blanks around it.
std::string NormalCode(std::string_view code);

// What to ask the bank for a day: the series and the days from..to.
struct DayRateQuestion {
  std::string code;     // "EUR"
  std::string series;   // "SEKEURPMI"
  CivilDate day;        // the day asked
  CivilDate from;       // ten days before it, or the series' first day
  CivilDate to;         // the day itself
};
// The question, or why nothing is asked, in Swedish.
Result<DayRateQuestion> AskDayRate(std::string_view code, const CivilDate& day, const CivilDate& today);
// The request under the base address: <base>/Observations/SEKEURPMI/2025-04-20/2025-04-30.
std::string DayRateUrl(std::string_view base, const DayRateQuestion& question);

// Whether `rates` answer the question: a rate dated outside the question's days refuses
// the answer (the bank answered another question), and nothing of it is kept.
Outcome CheckAnswerDays(const std::vector<FetchedRate>& rates, const DayRateQuestion& question);

// The rate found for the day.
struct DayRate {
  FetchedRate rate;    // the bank's observation, its digits as written
  std::string reason;  // empty for the day's own rate; else why another day's
};
// The last of `rates` on or before the day and within the question's days, or why none,
// in Swedish: no rate in the days (an answer still, to be kept), or an answer refused by
// CheckAnswerDays.
Result<DayRate> ChooseDayRate(const std::vector<FetchedRate>& rates, const DayRateQuestion& question,
                              const CivilDate& today);

// "måndag" … "söndag".
const char* WeekdayName(const CivilDate& date);
// "2025-04-25".
std::string DateText(const CivilDate& date);

// What the panel shows: the rate in the register's form ("11,0565": the bank's digits
// with a decimal comma) and the amount both ways, computed as the currency page computes
// them (Convert), so the figures are the page's to the last digit.
struct DayRateFigures {
  std::string rateText;  // "11,0565"
  Conversion amounts;    // bought: the amount taken as SEK in the currency; given: in SEK
};
DayRateFigures DayRateFiguresOf(const FetchedRate& rate, Real6 amount);
// The bank's digits with a decimal comma, an exponent written out ("6.43E-4" -> "0,000643").
std::string RateDigitsText(std::string_view digits);

}  // namespace numora
