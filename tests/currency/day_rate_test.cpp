// The rate of one day: what is asked of the bank (or why nothing is), the bank's answer
// for one series, which of its days answers the day asked and why, and the figures.
#include "currency/day_rate.h"

#include <gtest/gtest.h>

#include "core/entry_format.h"
#include "support/fixtures.h"
#include "support/outcome.h"

namespace numora {
namespace {

using testing::RiksbankFixture;

// A fixed today keeps every result independent of the clock. Later days are refused against it,
// and the "today" cases use this date.
constexpr CivilDate kToday{2026, 12, 16};  // a Wednesday

// A failed read fails the calling test, and the empty list it returns lets the test go on without
// crashing.
std::vector<FetchedRate> EuroDays() {
  const RatesAnswer answer = ReadSeriesAnswer(RiksbankFixture("series_SEKEURPMI.json"), "SEKEURPMI");
  EXPECT_TRUE(testing::Succeeded(answer));
  return answer.ok() ? answer.value() : std::vector<FetchedRate>();
}

// The bank's answer to the question: its days within from..to, as the bank would send.
std::vector<FetchedRate> Answered(const DayRateQuestion& q) {
  std::vector<FetchedRate> within;
  for (const FetchedRate& r : EuroDays()) {
    const std::int32_t n = DayNumber(*DateOfText(r.date));
    // Both from and to count as within, and rates keep the fixture's order.
    if (n >= DayNumber(q.from) && n <= DayNumber(q.to)) within.push_back(r);
  }
  return within;
}

// The code is trimmed and upper-cased into the series name. The question spans the day and the ten
// days before, so 2025-04-30 asks from 2025-04-20. The URL appends series, from and to to the
// base.
TEST(DayRateQuestion, AsksTheSeriesForTheDayAndTheTenBefore) {
  const Result<DayRateQuestion> asked = AskDayRate(" eur", {2025, 4, 30}, kToday);
  ASSERT_TRUE(testing::Succeeded(asked));
  const DayRateQuestion& q = asked.value();
  EXPECT_EQ(q.series, "SEKEURPMI");
  EXPECT_EQ(DayRateUrl("http://127.0.0.1:8/swea/v1/", q),
            "http://127.0.0.1:8/swea/v1/Observations/SEKEURPMI/2025-04-20/2025-04-30");
}

TEST(DayRateQuestion, RefusesWithoutAskingWhatTheBankCannotAnswer) {
  struct Case {
    const char* name;
    const char* code;
    CivilDate day;
    const char* says;
  };
  // Each case fails before any request is built. Messages are matched by substring, so they may
  // carry more text, such as the series start or the asked date.
  const Case cases[] = {
      {"tomorrow", "EUR", {2026, 12, 17}, "2026-12-17 har inte kommit än"},
      {"far future", "USD", {3999, 12, 31}, "har inte kommit än"},
      {"before the euro", "EUR", {1998, 12, 31}, "för EUR från och med 1999-01-04; för 1998-12-31 finns ingen"},
      {"before the series", "USD", {1992, 6, 1}, "från och med 1993-01-04"},
      {"no such currency", "XAU", {2025, 4, 30}, "ingen kurs för XAU"},
      {"a closed currency", "DEM", {2001, 4, 30}, "ingen kurs för DEM"},
      {"no code", "  ", {2025, 4, 30}, "Ange en valutakod"},
      {"no such day", "EUR", {2025, 2, 29}, "Datumet finns inte"},
  };
  for (const Case& c : cases) {
    const Result<DayRateQuestion> q = AskDayRate(c.code, c.day, kToday);
    ASSERT_FALSE(q.ok()) << c.name;
    EXPECT_NE(q.failure().message.find(c.says), std::string::npos) << c.name << ": " << q.failure().message;
  }
}

// When ten days back would reach before the series start, from is moved up to the start. For
// 1999-01-06, ten days back is 1998-12-27, so from becomes 1999-01-04. Asking about today itself
// is accepted.
TEST(DayRateQuestion, TheFirstDaysAskFromTheSeriesStart) {
  const Result<DayRateQuestion> q = AskDayRate("EUR", {1999, 1, 6}, kToday);
  ASSERT_TRUE(testing::Succeeded(q));
  EXPECT_EQ(DateText(q.value().from), "1999-01-04");
  EXPECT_TRUE(AskDayRate("EUR", kToday, kToday).ok());
}

// The chosen rate is the latest in the answer on or before the asked day. Reason is empty when
// that is the day's own rate. Otherwise it names the weekday or non-banking day and the day the
// rate is from. For today the fixture lacks 2026-12-16, so yesterday's rate is used and called "i
// går".
TEST(DayRateChoice, TheLastRateOnOrBeforeTheDayAndWhyWhenNotItsOwn) {
  struct Case {
    const char* name;
    CivilDate day;
    const char* date;
    const char* value;
    const char* reason;
  };
  const Case cases[] = {
      {"a banking day", {2025, 4, 30}, "2025-04-30", "11.062", ""},
      {"saturday", {2025, 4, 26}, "2025-04-25", "11.064", "lördag: kursen från fredag 2025-04-25"},
      {"sunday", {2025, 4, 27}, "2025-04-25", "11.064", "söndag: kursen från fredag 2025-04-25"},
      {"a holiday",
       {2025, 5, 1},
       "2025-04-30",
       "11.062",
       "torsdag 2025-05-01 är ingen bankdag: kursen från onsdag 2025-04-30"},
      {"christmas week",
       {2025, 12, 26},
       "2025-12-23",
       "11.081",
       "fredag 2025-12-26 är ingen bankdag: kursen från tisdag 2025-12-23"},
      {"today before publication", kToday, "2026-12-15", "11.061",
       "ingen kurs publicerad ännu för i dag: kursen från i går"},
  };
  for (const Case& c : cases) {
    const Result<DayRateQuestion> asked = AskDayRate("EUR", c.day, kToday);
    ASSERT_TRUE(testing::Succeeded(asked)) << c.name;
    const DayRateQuestion& q = asked.value();
    const Result<DayRate> choice = ChooseDayRate(Answered(q), q, kToday);
    ASSERT_TRUE(testing::Succeeded(choice)) << c.name;
    EXPECT_EQ(choice.value().rate.date, c.date) << c.name;
    EXPECT_EQ(choice.value().rate.valueText, c.value) << c.name;
    EXPECT_EQ(choice.value().reason, c.reason) << c.name;
  }
}

// Here the fallback is three days back, so the reason names Friday by weekday and date instead of
// "i går".
TEST(DayRateChoice, TodayOnAMondayMorningSaysFridaysDate) {
  const CivilDate monday{2025, 4, 28};
  const DayRateQuestion q = AskDayRate("EUR", monday, monday).value();
  std::vector<FetchedRate> upToFriday = Answered(q);
  // Answered keeps the fixture's order, so the last rate is Monday's.
  upToFriday.pop_back();  // Monday's own is not out yet
  const Result<DayRate> choice = ChooseDayRate(upToFriday, q, monday);
  ASSERT_TRUE(testing::Succeeded(choice));
  EXPECT_EQ(choice.value().reason, "ingen kurs publicerad ännu för i dag: kursen från fredag 2025-04-25");
}

// An empty answer passes CheckAnswerDays but leaves ChooseDayRate nothing to choose. A rate dated
// outside from..to fails CheckAnswerDays, and ChooseDayRate then refuses with the very same
// message instead of choosing.
TEST(DayRateChoice, NoRateInTheDaysOrOneOutsideThemIsRefused) {
  const DayRateQuestion q = AskDayRate("EUR", {2025, 4, 30}, kToday).value();
  const Result<DayRate> none = ChooseDayRate({}, q, kToday);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.failure().message, "Riksbanken har ingen kurs för EUR från 2025-04-20 till 2025-04-30.");
  EXPECT_TRUE(CheckAnswerDays({}, q).ok());  // eleven days without a rate are an answer
  std::vector<FetchedRate> rates = Answered(q);
  EXPECT_TRUE(CheckAnswerDays(rates, q).ok());
  rates.push_back({"EUR", "2025-05-02", "12", Real6(12.0L)});
  const Outcome answers = CheckAnswerDays(rates, q);  // nothing of such an answer is kept
  ASSERT_FALSE(answers.ok());
  EXPECT_EQ(answers.failure().message,
            "Riksbankens svar har en kurs för 2025-05-02, utanför de dagar som frågades (2025-04-20 till 2025-04-30).");
  const Result<DayRate> outside = ChooseDayRate(rates, q, kToday);
  ASSERT_FALSE(outside.ok());
  EXPECT_EQ(outside.failure().message, answers.failure().message);
}

// The figures show the bank's digits with a comma and reuse Convert, so the amounts match the
// currency page byte for byte. That gives 1000 * 11.0565 = 11 056,50 given and 1000 / 11.0565 ≈
// 90,44 bought, grouped with a no-break space.
TEST(DayRateFigures, TheBanksDigitsAndTheAmountsAsTheCurrencyPageComputesThem) {
  const FetchedRate rate{"EUR", "2025-04-30", "11.0565", *RateOfDigits("11.0565")};
  const DayRateFigures figures = DayRateFiguresOf(rate, Real6(1000.0L));
  EXPECT_EQ(figures.rateText, "11,0565");
  EXPECT_EQ(ShowRealText(figures.amounts.given, formats::Amount14()), "11\u00A0056,50");
  EXPECT_EQ(ShowRealText(figures.amounts.bought, formats::Amount14()), "90,44");
  const Conversion page = Convert(Real6(1000.0L), Real6(11.0565L));
  EXPECT_EQ(figures.amounts.given.bytes(), page.given.bytes());
  EXPECT_EQ(figures.amounts.bought.bytes(), page.bought.bytes());
}

// Exponent forms are written out as plain decimals with a comma, so 6.43E-4 becomes 0,000643 and
// 12.5e-1 becomes 1,25. Either case of E and an explicit plus sign are read.
TEST(DayRateFigures, DigitsWithAnExponentAreWrittenOut) {
  const std::pair<const char*, const char*> cases[] = {{"6.43E-4", "0,000643"}, {"10", "10"},   {"0.059", "0,059"},
                                                       {"1.5e2", "150"},        {"1E+1", "10"}, {"12.5e-1", "1,25"}};
  for (const auto& [digits, shown] : cases) EXPECT_EQ(RateDigitsText(digits), shown) << digits;
}

// Each element needs a date and a value. seriesId is optional but checked when present. The code
// comes back from the series, SEKEURPMI as EUR. 11.0565 and 1.10565E1 narrow to the same bytes
// while valueText keeps the bank's own digits. An empty list is a valid answer.
TEST(SeriesAnswer, ReadsTheBanksDaysAndRefusesAnythingElse) {
  const RatesAnswer good =
      ReadSeriesAnswer(R"([{"date": "2025-04-25", "value": 11.0565}, {"seriesId": "SEKEURPMI", "date": "2025-04-28",
                          "value": 1.10565E1}])",
                       "SEKEURPMI");
  ASSERT_TRUE(good.ok()) << good.failure().message;
  ASSERT_EQ(good.value().size(), 2u);
  EXPECT_EQ(good.value()[0].code, "EUR");
  EXPECT_EQ(good.value()[1].valueText, "1.10565E1");
  EXPECT_EQ(good.value()[0].rate.bytes(), good.value()[1].rate.bytes());
  EXPECT_TRUE(ReadSeriesAnswer("[]", "SEKEURPMI").ok());

  // Every refusal starts with "Riksbankens svar" and contains its cited part. The causes are: not
  // JSON, not a list, value missing or doubled, not a number, not positive, too big for the
  // register, an impossible date, another series, or a date given twice.
  const std::pair<const char*, const char*> bad[] = {
      {"<html>Fel</html>", "inte läsbar JSON"},
      {R"({"date": "2025-04-25", "value": 11.0565})", "en lista av dagars kurser väntades"},
      {R"([{"date": "2025-04-25"}])", "post 1 saknar value"},
      {R"([{"date": "2025-04-25", "value": 1, "value": 2}])", "post 1 har value två gånger"},
      {R"([{"date": "2025-04-25", "value": "11"}])", "som inte är ett tal"},
      {R"([{"date": "2025-04-25", "value": -11}])", "inte är ett positivt tal"},
      {R"([{"date": "2025-04-25", "value": 99999999}])", "större än registret rymmer"},
      {R"([{"date": "2025-02-29", "value": 11}])", "felaktigt datum"},
      {R"([{"seriesId": "SEKUSDPMI", "date": "2025-04-25", "value": 11}])", "gäller en annan serie än SEKEURPMI"},
      {R"([{"date": "2025-04-25", "value": 11}, {"date": "2025-04-25", "value": 12}])", "2025-04-25 finns två gånger"},
  };
  for (const auto& [body, says] : bad) {
    const RatesAnswer answer = ReadSeriesAnswer(body, "SEKEURPMI");
    EXPECT_FALSE(answer.ok()) << body;
    EXPECT_NE(answer.failure().message.find(says), std::string::npos) << body << ": " << answer.failure().message;
    EXPECT_EQ(answer.failure().message.rfind("Riksbankens svar", 0), 0u) << answer.failure().message;
  }
}

}  // namespace
}  // namespace numora
