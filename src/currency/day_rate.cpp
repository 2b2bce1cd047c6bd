/*
 * Builds the question for one day's exchange rate, checks the bank's answer against it, and turns
 * the chosen rate into display text and figures. AskDayRate checks the code against BankCurrencies
 * and the day against today and the series start, then sets a window of kDayRateLookback days that
 * ends on the day; DayRateUrl writes that window into the request. ChooseDayRate first runs
 * CheckAnswerDays, then takes the latest rate in the answer and gives a reason when that rate is
 * not the day's own. RateDigitsText rewrites the bank's decimal text digit by digit, without going
 * through a floating-point value.
 */
#include "currency/day_rate.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/entry_format.h"

namespace numora {

namespace {

// The bank's series of exchange rates begin on its first banking day of 1993; the euro's
// on the euro's first day. A currency the bank took up later says so itself (HTTP 204).
constexpr CivilDate kSeriesStart{1993, 1, 4};
constexpr CivilDate kEuroStart{1999, 1, 4};

// Working through day numbers lets the window cross month and year ends without any calendar logic
// here.
CivilDate AddDays(const CivilDate& date, int days) { return DateOfDay(DayNumber(date) + days); }

bool Before(const CivilDate& a, const CivilDate& b) { return DayNumber(a) < DayNumber(b); }

// Monday 0 … Sunday 6; 1600-01-01, day 0, was a Saturday.
int Weekday(const CivilDate& date) { return (DayNumber(date) + 5) % 7; }

std::string DayAndDate(const CivilDate& date) { return std::string(WeekdayName(date)) + " " + DateText(date); }

}  // namespace

const std::vector<BankCurrency>& BankCurrencies() {
  // A function-local static built once, on the first call; its codes are upper case so that
  // NormalCode's result compares with them directly.
  static const std::vector<BankCurrency> currencies = {
      {"AUD", "Australiska dollar", kSeriesStart},  {"BRL", "Brasilianska real", kSeriesStart},
      {"CAD", "Kanadensiska dollar", kSeriesStart}, {"CHF", "Schweiziska franc", kSeriesStart},
      {"CNY", "Kinesiska yuan", kSeriesStart},      {"CZK", "Tjeckiska kronor", kSeriesStart},
      {"DKK", "Danska kronor", kSeriesStart},       {"EUR", "Euro", kEuroStart},
      {"GBP", "Brittiska pund", kSeriesStart},      {"HKD", "Hongkongdollar", kSeriesStart},
      {"HUF", "Ungerska forinter", kSeriesStart},   {"IDR", "Indonesiska rupier", kSeriesStart},
      {"ILS", "Israeliska shekel", kSeriesStart},   {"INR", "Indiska rupier", kSeriesStart},
      {"ISK", "Isländska kronor", kSeriesStart},    {"JPY", "Japanska yen", kSeriesStart},
      {"KRW", "Sydkoreanska won", kSeriesStart},    {"MXN", "Mexikanska pesos", kSeriesStart},
      {"MYR", "Malaysiska ringgit", kSeriesStart},  {"NOK", "Norska kronor", kSeriesStart},
      {"NZD", "Nyzeeländska dollar", kSeriesStart}, {"PHP", "Filippinska pesos", kSeriesStart},
      {"PLN", "Polska zloty", kSeriesStart},        {"RON", "Rumänska lei", kSeriesStart},
      {"SGD", "Singaporedollar", kSeriesStart},     {"THB", "Thailändska baht", kSeriesStart},
      {"USD", "Amerikanska dollar", kSeriesStart},  {"ZAR", "Sydafrikanska rand", kSeriesStart},
  };
  return currencies;
}

// Only spaces are trimmed, so " eur " becomes "EUR", while a tab stays and then fails the lookup.
std::string NormalCode(std::string_view code) {
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  std::string upper(code);
  // The char is cast to unsigned char because std::toupper is undefined for negative values other
  // than EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The code is normalised here too, so " usd" gives "SEKUSDPMI".
std::string SeriesOfCode(std::string_view code) { return "SEK" + NormalCode(code) + "PMI"; }

const char* WeekdayName(const CivilDate& date) {
  static const char* const names[] = {"måndag", "tisdag", "onsdag", "torsdag", "fredag", "lördag", "söndag"};
  // Indexed by Weekday, which counts Monday as 0.
  return names[Weekday(date)];
}

std::string DateText(const CivilDate& date) { return ShowDateText(DayNumber(date)); }

Result<DayRateQuestion> AskDayRate(std::string_view code, const CivilDate& day, const CivilDate& today) {
  DayRateQuestion question;
  question.code = NormalCode(code);
  question.day = day;
  const auto& all = BankCurrencies();
  // The lookup runs before the checks, but an empty code is reported first with its own message
  // rather than as an unknown currency.
  const auto currency =
      std::find_if(all.begin(), all.end(), [&](const BankCurrency& c) { return c.code == question.code; });
  if (question.code.empty()) return Failure{"Ange en valutakod, till exempel EUR."};
  if (currency == all.end()) return Failure{"Riksbanken publicerar ingen kurs för " + question.code + " mot kronan."};
  if (!IsValidDate(day)) return Failure{"Datumet finns inte."};
  // A future day is refused before the series start is looked at; today itself passes.
  if (Before(today, day))
    return Failure{DateText(day) + " har inte kommit än: det finns ingen kurs för en dag som inte har varit."};
  if (Before(day, currency->firstDay))
    return Failure{"Riksbanken publicerar kurser för " + question.code + " från och med " +
                   DateText(currency->firstDay) + "; för " + DateText(day) + " finns ingen."};
  question.series = SeriesOfCode(question.code);
  question.to = day;
  // The day 2025-04-30 gives from 2025-04-20, the window in the header's URL example.
  question.from = AddDays(day, -kDayRateLookback);
  // For early euro days the window is clamped: 1999-01-06 would start at 1998-12-27 but starts at
  // 1999-01-04.
  if (Before(question.from, currency->firstDay)) question.from = currency->firstDay;
  return question;
}

std::string DayRateUrl(std::string_view base, const DayRateQuestion& question) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  // The trailing slashes were stripped above, so exactly one slash separates the base from
  // "/Observations".
  return std::string(base) + "/Observations/" + question.series + "/" + DateText(question.from) + "/" +
         DateText(question.to);
}

namespace {

// Why the rate of `found` stands for `day`, which has none of its own.
std::string ReasonFor(const CivilDate& day, const CivilDate& found, const CivilDate& today) {
  // When today is the day asked, the missing rate is explained as not yet published.
  if (DayNumber(day) == DayNumber(today)) {
    // "i går" is used only when the rate found is dated exactly one day before today.
    const bool yesterday = DayNumber(found) + 1 == DayNumber(today);
    return "ingen kurs publicerad ännu för i dag: kursen från " +
           (yesterday ? std::string("i går") : DayAndDate(found));
  }
  // Weekdays 5 and 6 are Saturday and Sunday; any other day without a rate is called no banking
  // day.
  if (Weekday(day) >= 5) return std::string(WeekdayName(day)) + ": kursen från " + DayAndDate(found);
  return DayAndDate(day) + " är ingen bankdag: kursen från " + DayAndDate(found);
}

}  // namespace

Outcome CheckAnswerDays(const std::vector<FetchedRate>& rates, const DayRateQuestion& question) {
  const std::int32_t from = DayNumber(question.from);
  const std::int32_t to = DayNumber(question.to);
  for (const FetchedRate& rate : rates) {
    const std::optional<CivilDate> date = DateOfText(rate.date);
    // An unreadable date becomes -1, below the day number of any series start, so it refuses the
    // answer just as an out-of-range date does.
    const std::int32_t n = date ? DayNumber(*date) : -1;
    if (n < from || n > to)
      return Failure{"Riksbankens svar har en kurs för " + rate.date + ", utanför de dagar som frågades (" +
                     DateText(question.from) + " till " + DateText(question.to) + ")."};
  }
  return {};
}

Result<DayRate> ChooseDayRate(const std::vector<FetchedRate>& rates, const DayRateQuestion& question,
                              const CivilDate& today) {
  // After this check every rate's date has parsed, which the dereference of DateOfText below
  // depends on.
  if (Outcome answers = CheckAnswerDays(rates, question); !answers.ok()) return answers.failure();
  const FetchedRate* last = nullptr;
  std::int32_t lastDay = -1;
  for (const FetchedRate& rate : rates) {
    const std::int32_t n = DayNumber(*DateOfText(rate.date));
    // The strict comparison keeps the first of two rates dated the same day.
    if (n > lastDay) {
      last = &rate;
      lastDay = n;
    }
  }
  // An empty answer yields this failure, which still counts as an answer.
  if (!last)
    return Failure{"Riksbanken har ingen kurs för " + question.code + " från " + DateText(question.from) + " till " +
                   DateText(question.to) + "."};
  DayRate found{*last, {}};
  // question.to is the day asked, so a reason is added only when the latest rate is from an
  // earlier day.
  if (lastDay != DayNumber(question.to)) found.reason = ReasonFor(question.day, DateOfDay(lastDay), today);
  return found;
}

std::string RateDigitsText(std::string_view digits) {
  // Mantissa digits and where the decimal point falls among them.
  std::string mantissa;
  int point = -1;
  std::size_t i = 0;
  // Reads up to an exponent mark; every character other than '.' goes into the mantissa, and the
  // point's position is noted.
  for (; i < digits.size() && digits[i] != 'e' && digits[i] != 'E'; ++i) {
    if (digits[i] == '.')
      point = static_cast<int>(mantissa.size());
    else
      mantissa += digits[i];
  }
  // Without a point, the point falls after the last digit.
  if (point < 0) point = static_cast<int>(mantissa.size());
  int exponent = 0;
  if (i < digits.size()) {
    std::string_view rest = digits.substr(i + 1);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), exponent);
    // A rate the register can hold has no exponent beyond a few places either way.
    if (error != std::errc() || end != rest.data() + rest.size() || exponent < -30 || exponent > 30) {
      std::string shown(digits);
      std::replace(shown.begin(), shown.end(), '.', ',');
      return shown;
    }
  }
  // "6.43E-4": the mantissa is "643" and the point is at 1, and the exponent moves the point to
  // -3; four leading zeros make "0000643" with the point at 1, giving "0" and "000643", so the
  // result is "0,000643".
  point += exponent;
  while (point <= 0) {
    mantissa.insert(mantissa.begin(), '0');
    ++point;
  }
  while (point > static_cast<int>(mantissa.size())) mantissa += '0';
  std::string integer = mantissa.substr(0, static_cast<std::size_t>(point));
  std::string fraction = mantissa.substr(static_cast<std::size_t>(point));
  while (integer.size() > 1 && integer.front() == '0') integer.erase(integer.begin());
  // A whole number gets no comma: "1.5E1" gives "15".
  return fraction.empty() ? integer : integer + "," + fraction;
}

DayRateFigures DayRateFiguresOf(const FetchedRate& rate, Real6 amount) {
  // The same Convert as the currency page uses, applied to the bank's parsed rate.
  return {RateDigitsText(rate.valueText), Convert(amount, rate.rate)};
}

}  // namespace numora
