// Kurser.txt: the reader names the first bad line, the writer writes what the reader
// reads back, and the days the bank was asked about answer the next lookup on their own.
#include "currency/kept_rates.h"

#include <gtest/gtest.h>

#include "currency/day_rate.h"
#include "support/outcome.h"

namespace numora {
namespace {

// A fixed today, so how KeepAnswer treats the current day does not depend on the clock.
constexpr CivilDate kToday{2026, 12, 16};

// The value is parsed from the same digits; the dereference needs RateOfDigits to accept them.
FetchedRate Rate(const char* date, const char* digits) { return {"EUR", date, digits, *RateOfDigits(digits)}; }

// The text is the header line, then one date;series;digits line per kept value, with "-" for a day
// kept without a rate. Reading it back gives the same lines. Empty text reads as an empty set, and
// CRLF line ends are accepted.
TEST(KeptRatesFile, WhatIsWrittenReadsBackLineForLine) {
  KeptRates kept;
  kept.Set("SEKEURPMI", "2025-04-25", "11.0565");
  kept.Set("SEKUSDPMI", "2025-04-25", "9.6E0");
  kept.Set("SEKEURPMI", "2025-04-26", "-");
  const std::string text = KeptRatesText(kept);
  EXPECT_EQ(text,
            "Numora kurser 1\n"
            "2025-04-25;SEKEURPMI;11.0565\n"
            "2025-04-25;SEKUSDPMI;9.6E0\n"
            "2025-04-26;SEKEURPMI;-\n");
  const Result<KeptRates> read = ReadKeptRates(text);
  ASSERT_TRUE(read.ok()) << read.failure().message;
  EXPECT_EQ(read.value().Lines(), kept.Lines());
  EXPECT_TRUE(ReadKeptRates("").ok());
  EXPECT_TRUE(ReadKeptRates("Numora kurser 1\r\n2025-04-25;SEKEURPMI;11.0565\r\n").ok());
}

TEST(KeptRatesFile, ABadLineIsRefusedByNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"Numora kurser 2\n", "Kurser.txt, rad 1: \"Numora kurser 1\" väntades, inte \"Numora kurser 2\"."},
      {"2025-04-25;SEKEURPMI;11\n", "rad 1:"},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI\n", "rad 2: tre fält åtskilda av semikolon"},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI;11;12\n", "rad 2: tre fält"},
      {"Numora kurser 1\n2025-04-31;SEKEURPMI;11\n", "rad 2: datumet \"2025-04-31\" är inget datum"},
      {"Numora kurser 1\n2025-04-25;SEKETT;1\n", "rad 2: \"SEKETT\" är ingen valutaserie"},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI;1,5\n", "rad 2: kursen \"1,5\" är inget positivt tal"},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI;0\n", "rad 2: kursen \"0\""},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI;\n", "rad 2: kursen \"\""},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI;11\n\n2025-04-28;SEKEURPMI;11\n", "rad 3: tre fält"},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI;11\n2025-04-25;SEKEURPMI;-\n",
       "rad 3: SEKEURPMI för 2025-04-25 finns redan"},
      {"Numora kurser 1\n2025-04-25;SEKEURPMI;1\x01\n", "rad 2: kursen \"1?\""},
  };
  for (const auto& [bytes, says] : cases) {
    const Result<KeptRates> read = ReadKeptRates(bytes);
    EXPECT_FALSE(read.ok()) << bytes;
    EXPECT_NE(read.failure().message.find(says), std::string::npos) << bytes << ": " << read.failure().message;
  }
}

// With five days more than kMaxKeptRates starting 2020-01-01, the write-and-read keeps the newest.
// Days up to 2020-01-05 are gone and 2020-01-06 is the oldest left.
TEST(KeptRatesFile, TheOldestDaysGoFirstWhenItIsFull) {
  KeptRates kept;
  const std::int32_t first = DayNumber({2020, 1, 1});
  for (std::size_t i = 0; i < kMaxKeptRates + 5; ++i)
    kept.Set("SEKEURPMI", DateText(DateOfDay(first + static_cast<std::int32_t>(i))), "11");
  const Result<KeptRates> read = ReadKeptRates(KeptRatesText(kept));
  ASSERT_TRUE(read.ok()) << read.failure().message;
  EXPECT_EQ(read.value().Size(), kMaxKeptRates);
  EXPECT_FALSE(read.value().ValueOn("SEKEURPMI", "2020-01-05"));
  EXPECT_TRUE(read.value().ValueOn("SEKEURPMI", "2020-01-06"));
}

// KeepAnswer stores the rates with their digits and marks days without one "-", such as Saturday
// and 2025-04-18. KnownRates then rebuilds an answer, and ChooseDayRate gives the same choice and
// reason as with the bank's own answer.
TEST(KeptRates, AnAnswerKeptAnswersTheSameDaysAgainAndNoOthers) {
  KeptRates kept;
  const DayRateQuestion saturday = AskDayRate("EUR", {2025, 4, 26}, kToday).value();
  KeepAnswer(kept, saturday.series, saturday.from, saturday.to,
             {Rate("2025-04-17", "11.01"), Rate("2025-04-22", "11.02"), Rate("2025-04-25", "11.0565")}, kToday);
  EXPECT_EQ(kept.ValueOn("SEKEURPMI", "2025-04-26"), "-");
  EXPECT_EQ(kept.ValueOn("SEKEURPMI", "2025-04-18"), "-");

  const auto known = KnownRates(kept, saturday.series, saturday.from, saturday.to);
  ASSERT_TRUE(known);
  const Result<DayRate> choice = ChooseDayRate(*known, saturday, kToday);
  ASSERT_TRUE(testing::Succeeded(choice));
  EXPECT_EQ(choice.value().rate.valueText, "11.0565");
  EXPECT_EQ(choice.value().reason, "lördag: kursen från fredag 2025-04-25");

  // Sunday was never asked about, nor Friday's other currency.
  const DayRateQuestion sunday = AskDayRate("EUR", {2025, 4, 27}, kToday).value();
  // The Sunday question asks about 2025-04-27, never kept, so KnownRates gives no answer at all
  // rather than an empty one. The dollar series was never asked about either.
  EXPECT_FALSE(KnownRates(kept, sunday.series, sunday.from, sunday.to));
  const DayRateQuestion dollar = AskDayRate("USD", {2025, 4, 25}, kToday).value();
  EXPECT_FALSE(KnownRates(kept, dollar.series, dollar.from, dollar.to));
}

// Today's own missing rate is not kept as "-", since it may still be published, so a question
// about today stays unknown. Yesterday's question, by contrast, is answered from what was kept.
TEST(KeptRates, TodayWithoutItsRateIsNeverKnown) {
  KeptRates kept;
  const DayRateQuestion today = AskDayRate("EUR", kToday, kToday).value();
  KeepAnswer(kept, today.series, today.from, today.to, {Rate("2026-12-15", "11.061")}, kToday);
  EXPECT_FALSE(kept.ValueOn("SEKEURPMI", "2026-12-16"));
  EXPECT_FALSE(KnownRates(kept, today.series, today.from, today.to));
  // Tomorrow, yesterday's answer holds.
  const DayRateQuestion yesterday = AskDayRate("EUR", {2026, 12, 15}, kToday).value();
  EXPECT_TRUE(KnownRates(kept, yesterday.series, yesterday.from, yesterday.to));
}

// An answer with no rates still marks its days "-". KnownRates then gives an empty list, which is
// a different result from no answer.
TEST(KeptRates, TenDaysWithoutARateAreKnownAsNone) {
  KeptRates kept;
  const DayRateQuestion q = AskDayRate("EUR", {2025, 4, 30}, kToday).value();
  KeepAnswer(kept, q.series, q.from, q.to, {}, kToday);
  const auto known = KnownRates(kept, q.series, q.from, q.to);
  ASSERT_TRUE(known);
  EXPECT_TRUE(known->empty());
}

}  // namespace
}  // namespace numora
