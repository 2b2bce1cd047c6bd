// What the bank's rates change in the register, slot by slot, and the register once the
// plan is taken: the rates and the update date, every other byte as it was.
#include "currency/rates_plan.h"

#include <gtest/gtest.h>

#include "core/amounts.h"
#include "currency/conversion.h"
#include "support/fixtures.h"

namespace numora {
namespace {

// Every byte first gets a varying pattern, so any byte ApplyRatesPlan must leave alone can be told
// from a cleared one. Then each slot gets code, country and rate, with an empty code and rate 0
// past the list, plus a fixed old update date.
CurrencyRegister Slots(const std::vector<std::pair<const char*, Extended>>& slots) {
  CurrencyRegister reg;
  for (std::size_t i = 0; i < reg.bytes().size(); ++i) reg.bytes()[i] = static_cast<std::uint8_t>(i * 7 + 3);
  for (int slot = 0; slot < kCurrencySlots; ++slot) {
    const bool given = slot < static_cast<int>(slots.size());
    reg.SetCurrencyCode(slot, given ? slots[static_cast<std::size_t>(slot)].first : "");
    reg.SetCountryName(slot, "Land " + std::to_string(slot));
    reg.SetRateInSek(slot, given ? slots[static_cast<std::size_t>(slot)].second : 0.0L);
  }
  reg.SetUpdateDate("2026-10-01");
  return reg;
}

FetchedRate Rate(const char* code, Extended rate, const char* date = "2026-12-15") {
  return {code, date, "", Real6(rate)};
}

// Every register code has a rate, so all ten rows are NewRate with the register's old rate and the
// rate's date. Rows follow slot order, as JPY in row 6 shows. AUD, in no slot, makes no row.
TEST(RatesPlan, EverySlotPublishedGetsItsNewRateAndTheRatesDate) {
  const CurrencyRegister reg = Slots({{"EUR", 10.85L},
                                      {"USD", 9.5L},
                                      {"GBP", 12.6L},
                                      {"NOK", 0.98L},
                                      {"DKK", 1.455L},
                                      {"CHF", 11.2L},
                                      {"JPY", 0.068L},
                                      {"PLN", 2.5L},
                                      {"ISK", 0.077L},
                                      {"CAD", 7.1L}});
  const std::vector<FetchedRate> rates = {Rate("AUD", 6.98L),    Rate("CAD", 7.6392L), Rate("CHF", 11.7425L),
                                          Rate("DKK", 1.4594L),  Rate("EUR", 10.888L), Rate("GBP", 12.7131L),
                                          Rate("ISK", 0.07532L), Rate("JPY", 0.059L),  Rate("NOK", 0.9312L),
                                          Rate("PLN", 2.5541L),  Rate("USD", 10.4167L)};
  const RatesPlan plan = MakeRatesPlan(reg, rates);
  ASSERT_EQ(plan.rows.size(), 10u);
  for (const RateRow& row : plan.rows) {
    EXPECT_EQ(row.status, PlanStatus::NewRate) << row.code;
    EXPECT_FALSE(row.suspect) << row.code;
    EXPECT_EQ(row.date, "2026-12-15");
    EXPECT_EQ(row.oldRate.bytes(), reg.RateInSek(row.slot).bytes());
  }
  EXPECT_EQ(plan.rows[6].code, "JPY");
  EXPECT_EQ(plan.rows[6].newRate.bytes(), Real6(0.059L).bytes());
  EXPECT_EQ(plan.Date(), "2026-12-15");
  EXPECT_TRUE(plan.AnyTaken());
  EXPECT_FALSE(plan.AnySuspect());

  // The update date written is the newest date among the taken rates.
  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  EXPECT_EQ(after.UpdateDate(), "2026-12-15");
  EXPECT_EQ(after.RateInSek(0).bytes(), Real6(10.888L).bytes());
  EXPECT_EQ(after.RateInSek(9).bytes(), Real6(7.6392L).bytes());
  // Nothing but the rates and the date text: reserved bytes, names, codes, VAT as they were.
  for (std::size_t i = 0; i < kRegisterSize; ++i) {
    // Rates lie from reg::kRatesInSek up to reg::kSlotsEnd and the date text in the first 11
    // bytes; every other byte must be unchanged.
    const bool rate = i >= reg::kRatesInSek && i < reg::kSlotsEnd;
    const bool date = i < 11;
    if (!rate && !date) {
      EXPECT_EQ(after.bytes()[i], reg.bytes()[i]) << "byte " << i;
    }
  }
}

// Codes are matched regardless of case. A rate too small for the register is TooSmall and not
// written. A change of more than ten times is flagged but still NewRate. Slots without a code in
// the helper are NoCode.
TEST(RatesPlan, SlotsTheBankDoesNotPublishStayAsTheyAre) {
  const CurrencyRegister reg = Slots({{"EUR", 10.85L}, {"", 3.0L}, {"XAU", 700.0L}, {"IDR", 0.0007L}, {"eur", 1.0L}});
  const RatesPlan plan = MakeRatesPlan(reg, {Rate("EUR", 10.888L), Rate("IDR", 0.000643L)});
  ASSERT_EQ(plan.rows.size(), 10u);
  EXPECT_EQ(plan.rows[0].status, PlanStatus::NewRate);
  EXPECT_EQ(plan.rows[1].status, PlanStatus::NoCode);
  EXPECT_EQ(plan.rows[2].status, PlanStatus::NotInAnswer);
  EXPECT_EQ(plan.rows[3].status, PlanStatus::TooSmall);  // the register would read it as no rate
  EXPECT_EQ(plan.rows[4].status, PlanStatus::NewRate);   // a code typed in lower case
  EXPECT_TRUE(plan.rows[4].suspect);                     // 1 SEK became 10.888
  for (int slot = 5; slot < kCurrencySlots; ++slot)
    EXPECT_EQ(plan.rows[static_cast<std::size_t>(slot)].status, PlanStatus::NoCode);

  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  for (int slot : {1, 2, 3}) EXPECT_EQ(after.RateInSek(slot).bytes(), reg.RateInSek(slot).bytes()) << slot;
  // Taking a rate never rewrites the code text, even when it matched in another case.
  EXPECT_EQ(after.CurrencyCode(4), "eur");  // the code as the user typed it
}

// Only taken rows count toward the date, and IDR's 2026-12-16 is ignored because IDR is TooSmall.
// The newest taken is EUR's 2026-12-14. Once EUR is toggled out it is USD's 2026-12-13, since a
// SameRate row still counts as taken.
TEST(RatesPlan, TheUpdateDateIsTheNewestDateOfTheRatesTaken) {
  const CurrencyRegister reg = Slots({{"EUR", 10.85L}, {"GBP", 12.6L}, {"IDR", 0.0007L}, {"USD", 9.5L}});
  RatesPlan plan = MakeRatesPlan(reg, {Rate("EUR", 10.888L, "2026-12-14"), Rate("GBP", 12.7L, "2026-12-11"),
                                       Rate("IDR", 0.0006L, "2026-12-16"), Rate("USD", 9.5L, "2026-12-13")});
  EXPECT_EQ(plan.rows[3].status, PlanStatus::SameRate);
  EXPECT_EQ(plan.Date(), "2026-12-14");  // the IDR rate is not taken, so its date does not count
  ASSERT_TRUE(plan.Toggle(0));           // EUR left out
  EXPECT_EQ(plan.Date(), "2026-12-13");
}

// The bank's group as it answers: today's currencies, closed ones with their last dates,
// SEKETT. A closed currency in the register is shown as closed and keeps its rate; the
// date is today's, never the closed one's.
TEST(RatesPlan, ClosedSeriesAreShownAndNeverTaken) {
  // Against the stored group answer, a stopped series makes its slot Closed with its last date,
  // and the slot keeps its old rate. A code the group lacks is NotInAnswer. Only NewRate rows are
  // taken, so closed dates never reach the update date.
  const CurrencyRegister reg =
      Slots({{"EUR", 10.85L}, {"RUB", 0.11L}, {"DEM", 4.7L}, {"USD", 9.5L}, {"TRY", 0.25L}, {"MAD", 1.0L},
             {"EEK", 0.57L}, {"LTL", 2.7L}, {"XAU", 700.0L}, {"SAR", 2.8L}});
  const RatesAnswer answer = ReadRatesAnswer(testing::RiksbankFixture("latest_group130.json"));
  ASSERT_TRUE(answer.ok()) << answer.failure().message;
  // The answer is checked against the day the fixture stands for before a plan is made from it.
  ASSERT_TRUE(CheckAnswerDates(answer.value(), {2026, 12, 16}).ok());
  const RatesPlan plan = MakeRatesPlan(reg, answer.value());
  struct Expected {
    PlanStatus status;
    const char* note;
  };
  const Expected expected[kCurrencySlots] = {
      {PlanStatus::NewRate, "ny kurs"},
      {PlanStatus::Closed, "stängd sedan 2022-03-25"},
      {PlanStatus::Closed, "stängd sedan 2002-02-28"},
      {PlanStatus::NewRate, "ny kurs"},
      {PlanStatus::NewRate, "ny kurs"},  // three days older than the rest: still today's
      {PlanStatus::Closed, "stängd sedan 2023-11-24"},
      {PlanStatus::Closed, "stängd sedan 2010-12-30"},
      {PlanStatus::Closed, "stängd sedan 2014-12-30"},
      {PlanStatus::NotInAnswer, "saknas i svaret"},
      {PlanStatus::Closed, "stängd sedan 2023-11-24"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(plan.rows[i].status, expected[i].status) << plan.rows[i].code;
    EXPECT_EQ(RowTexts(plan.rows[i]).note, expected[i].note) << plan.rows[i].code;
    EXPECT_EQ(plan.rows[i].Taken(), expected[i].status == PlanStatus::NewRate) << plan.rows[i].code;
  }
  // A closed row shows no new rate, and its date column shows the closing date.
  EXPECT_EQ(RowTexts(plan.rows[1]).newRate, "");
  EXPECT_EQ(RowTexts(plan.rows[1]).date, "2022-03-25");
  EXPECT_EQ(plan.rows[4].date, "2026-12-12");
  EXPECT_EQ(plan.Date(), "2026-12-15");
  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  for (int slot : {1, 2, 5, 6, 7, 8, 9}) EXPECT_EQ(after.RateInSek(slot).bytes(), reg.RateInSek(slot).bytes()) << slot;
  EXPECT_EQ(after.RateInSek(4).bytes(), Real6(0.2431L).bytes());
  EXPECT_EQ(after.UpdateDate(), "2026-12-15");
}

// A rate within seven days of the answer's newest date, 2026-12-15, still counts as today's.
// 2026-12-08 is NewRate and 2026-12-07 is Closed. The plan's date stays EUR's in every case.
TEST(RatesPlan, TodaysRatesAreTheNewestDaysOfTheAnswer) {
  struct Case {
    const char* date;
    PlanStatus status;
  };
  const Case cases[] = {{"2026-12-15", PlanStatus::NewRate},
                        {"2026-12-08", PlanStatus::NewRate},
                        {"2026-12-07", PlanStatus::Closed},
                        {"2025-12-15", PlanStatus::Closed}};
  for (const Case& c : cases) {
    const RatesPlan plan =
        MakeRatesPlan(Slots({{"EUR", 10.85L}, {"USD", 9.5L}}), {Rate("EUR", 10.888L), Rate("USD", 10.4L, c.date)});
    EXPECT_EQ(plan.rows[1].status, c.status) << c.date;
    EXPECT_EQ(plan.Date(), "2026-12-15") << c.date;
  }
}

// Dates that are to come, or an answer whose newest rate is long gone, are no answer of
// the bank's latest rates: the whole answer is refused.
TEST(RatesPlan, DatesThatMakeNoSenseRefuseTheAnswer) {
  // A date one day past today is let through, but two or more days ahead refuses the answer and
  // names the series. When the newest date is more than 30 days old there are no current rates:
  // 2026-11-16 is 30 days back and passes, 2026-11-15 fails.
  const CivilDate today{2026, 12, 16};
  struct Case {
    std::vector<const char*> dates;
    const char* says;  // empty: the dates make sense
  };
  const Case cases[] = {
      {{"2026-12-15"}, ""},
      {{"2026-12-17"}, ""},  // tomorrow: a clock a little behind the bank's
      {{"2026-11-16"}, ""},
      {{"2026-11-15"}, "Riksbankens svar har inga aktuella kurser: den senaste är från 2026-11-15."},
      {{"2026-12-18"}, "Riksbankens svar har ett datum som inte har kommit än för SEKEURPMI: 2026-12-18."},
      {{"9999-12-31"}, "Riksbankens svar har ett datum som inte har kommit än för SEKEURPMI: 9999-12-31."},
      {{"0001-01-01"}, "Riksbankens svar har inga aktuella kurser: den senaste är från 0001-01-01."},
      {{"1900-01-01"}, "Riksbankens svar har inga aktuella kurser: den senaste är från 1900-01-01."},
      {{"2026-12-15", "9999-12-31"}, "inte har kommit än för SEKUSDPMI: 9999-12-31"},
      {{"2026-12-15", "1900-01-01"}, ""},  // an old series among today's is a closed one
  };
  for (const Case& c : cases) {
    std::vector<FetchedRate> rates;
    const char* codes[] = {"EUR", "USD"};
    // EUR takes the first date and USD the second, so a message naming SEKUSDPMI comes from the
    // second date.
    for (std::size_t i = 0; i < c.dates.size(); ++i) rates.push_back(Rate(codes[i], 10.0L, c.dates[i]));
    const Outcome dates = CheckAnswerDates(rates, today);
    // When a refusal is expected but the dates pass, npos stands in for the search so the
    // expectation fails.
    if (std::string(c.says).empty())
      EXPECT_TRUE(dates.ok()) << c.dates.back() << ": " << dates.failure().message;
    else
      EXPECT_NE(dates.ok() ? std::string::npos : dates.failure().message.find(c.says), std::string::npos)
          << c.dates.back();
  }
}

// Only rows with a rate to take start marked and can be toggled. Toggle gives false for rows with
// nothing offered and for an index past the rows, and a second toggle marks a row again. With
// nothing taken, applying leaves every byte as it was, update date included.
TEST(RatesPlan, AnyRowTheBankOffersCanBeLeftOut) {
  const CurrencyRegister reg = Slots({{"EUR", 10.85L}, {"USD", 9.5L}, {"XAU", 700.0L}, {"", 0.0L}});
  RatesPlan plan = MakeRatesPlan(reg, {Rate("EUR", 10.888L), Rate("USD", 9.5L)});
  EXPECT_TRUE(plan.rows[0].marked && plan.rows[1].marked);
  EXPECT_FALSE(plan.Toggle(2));  // nothing offered
  EXPECT_FALSE(plan.Toggle(3));
  EXPECT_FALSE(plan.Toggle(99));
  ASSERT_TRUE(plan.Toggle(0));
  EXPECT_FALSE(plan.rows[0].Taken());
  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  EXPECT_EQ(after.RateInSek(0).bytes(), reg.RateInSek(0).bytes());
  EXPECT_EQ(after.UpdateDate(), "2026-12-15");  // USD, unchanged, is still taken
  ASSERT_TRUE(plan.Toggle(1));
  EXPECT_FALSE(plan.AnyTaken());
  after = reg;
  ApplyRatesPlan(plan, after);
  EXPECT_EQ(after.bytes(), reg.bytes());
  ASSERT_TRUE(plan.Toggle(0));
  EXPECT_TRUE(plan.rows[0].Taken());
}

TEST(RatesPlan, RatesMoreThanTenTimesFromTheOldAreSuspect) {
  struct Case {
    Extended oldRate;
    Extended newRate;
    bool suspect;
  };
  const Case cases[] = {
      {0.068L, 0.059L, false}, {0.068L, 6.8L, true},   {10.0L, 100.0L, false}, {10.0L, 100.01L, true},
      {10.0L, 1.0L, false},    {10.0L, 0.99L, true},   {0.0L, 1000.0L, false}, {0.005L, 10.0L, false},
      {-10.0L, 10.5L, false},  {-10.0L, 200.0L, true},
  };
  for (const Case& c : cases) {
    const RatesPlan plan = MakeRatesPlan(Slots({{"EUR", c.oldRate}}), {Rate("EUR", c.newRate)});
    EXPECT_EQ(plan.rows[0].suspect, c.suspect)
        << static_cast<double>(c.oldRate) << " -> " << static_cast<double>(c.newRate);
    EXPECT_EQ(plan.AnySuspect(), c.suspect);
    EXPECT_TRUE(plan.rows[0].Taken());  // a warning to confirm, never a refusal
  }
}

// No slot matches the answer, so the plan has no date and applying it leaves the register as it
// was.
TEST(RatesPlan, NothingPublishedChangesNothing) {
  const CurrencyRegister reg = Slots({{"XAU", 700.0L}});
  const RatesPlan plan = MakeRatesPlan(reg, {Rate("EUR", 10.888L)});
  EXPECT_FALSE(plan.AnyTaken());
  EXPECT_EQ(plan.Date(), "");
  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  EXPECT_EQ(after.bytes(), reg.bytes());
}

// Rates show with five decimals and a comma, and rows without a new rate leave new rate and date
// empty. The note follows the status, so 0,68 to 0,059 gets the over-ten-times warning. The
// suspect question quotes both rates in the same format.
TEST(RatesPlan, RowsAsTheListShowsThem) {
  const CurrencyRegister reg = Slots({{"EUR", 10.85L}, {"JPY", 0.68L}, {"XAU", 700.0L}, {"USD", 9.5L}});
  const RatesPlan plan =
      MakeRatesPlan(reg, {Rate("EUR", 10.888L), Rate("JPY", 0.059L, "2026-12-14"), Rate("USD", 9.5L)});
  struct Expected {
    const char* code;
    const char* oldRate;
    const char* newRate;
    const char* date;
    const char* note;
  };
  const Expected expected[] = {
      {"EUR", "10,85000", "10,88800", "2026-12-15", "ny kurs"},
      {"JPY", "0,68000", "0,05900", "2026-12-14", "OBS! över 10 gånger"},
      {"XAU", "700,00000", "", "", "saknas i svaret"},
      {"USD", "9,50000", "9,50000", "2026-12-15", "oförändrad"},
      {"", "0,00000", "", "", "tom rad"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const RateRowTexts texts = RowTexts(plan.rows[i]);
    EXPECT_EQ(texts.code, expected[i].code);
    EXPECT_EQ(texts.oldRate, expected[i].oldRate) << i;
    EXPECT_EQ(texts.newRate, expected[i].newRate) << i;
    EXPECT_EQ(texts.date, expected[i].date) << i;
    EXPECT_EQ(texts.note, expected[i].note) << i;
  }
  EXPECT_EQ(SuspectQuestion(plan.rows[1]),
            "Kursen för JPY (0,68000 blir 0,05900) skiljer sig mer än 10 gånger från registrets. "
            "Ta in Riksbankens kurs för JPY ändå?");
}

}  // namespace
}  // namespace numora
