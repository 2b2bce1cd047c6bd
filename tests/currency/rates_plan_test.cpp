// What the bank's rates change in the register, slot by slot, and the register once the
// plan is taken: the rates and the update date, every other byte as it was.
#include "currency/rates_plan.h"

#include <gtest/gtest.h>

#include "core/amounts.h"
#include "currency/conversion.h"

namespace numora {
namespace {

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
  EXPECT_EQ(plan.date, "2026-12-15");
  EXPECT_TRUE(plan.AnyTaken());
  EXPECT_FALSE(plan.AnySuspect());

  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  EXPECT_EQ(after.UpdateDate(), "2026-12-15");
  EXPECT_EQ(after.RateInSek(0).bytes(), Real6(10.888L).bytes());
  EXPECT_EQ(after.RateInSek(9).bytes(), Real6(7.6392L).bytes());
  // Nothing but the rates and the date text: reserved bytes, names, codes, VAT as they were.
  for (std::size_t i = 0; i < kRegisterSize; ++i) {
    const bool rate = i >= reg::kRatesInSek && i < reg::kSlotsEnd;
    const bool date = i < 11;
    if (!rate && !date) {
      EXPECT_EQ(after.bytes()[i], reg.bytes()[i]) << "byte " << i;
    }
  }
}

TEST(RatesPlan, SlotsTheBankDoesNotPublishStayAsTheyAre) {
  const CurrencyRegister reg = Slots({{"EUR", 10.85L}, {"", 3.0L}, {"XAU", 700.0L}, {"IDR", 0.0007L}, {"eur", 1.0L}});
  const RatesPlan plan = MakeRatesPlan(reg, {Rate("EUR", 10.888L), Rate("IDR", 0.000643L)});
  ASSERT_EQ(plan.rows.size(), 10u);
  EXPECT_EQ(plan.rows[0].status, PlanStatus::NewRate);
  EXPECT_EQ(plan.rows[1].status, PlanStatus::NoCode);
  EXPECT_EQ(plan.rows[2].status, PlanStatus::NotPublished);
  EXPECT_EQ(plan.rows[3].status, PlanStatus::TooSmall);  // the register would read it as no rate
  EXPECT_EQ(plan.rows[4].status, PlanStatus::NewRate);   // a code typed in lower case
  EXPECT_TRUE(plan.rows[4].suspect);                     // 1 SEK became 10.888
  for (int slot = 5; slot < kCurrencySlots; ++slot)
    EXPECT_EQ(plan.rows[static_cast<std::size_t>(slot)].status, PlanStatus::NoCode);

  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  for (int slot : {1, 2, 3}) EXPECT_EQ(after.RateInSek(slot).bytes(), reg.RateInSek(slot).bytes()) << slot;
  EXPECT_EQ(after.CurrencyCode(4), "eur");  // the code as the user typed it
}

TEST(RatesPlan, TheUpdateDateIsTheOldestDateOfTheRatesTaken) {
  const CurrencyRegister reg = Slots({{"EUR", 10.85L}, {"GBP", 12.6L}, {"IDR", 0.0007L}, {"USD", 9.5L}});
  const RatesPlan plan = MakeRatesPlan(reg, {Rate("EUR", 10.888L, "2026-12-15"), Rate("GBP", 12.7L, "2026-12-14"),
                                             Rate("IDR", 0.0006L, "2026-11-01"), Rate("USD", 9.5L, "2026-12-15")});
  EXPECT_EQ(plan.rows[3].status, PlanStatus::SameRate);
  EXPECT_EQ(plan.date, "2026-12-14");  // the IDR rate is not taken, so its date does not count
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

TEST(RatesPlan, NothingPublishedChangesNothing) {
  const CurrencyRegister reg = Slots({{"XAU", 700.0L}});
  const RatesPlan plan = MakeRatesPlan(reg, {Rate("EUR", 10.888L)});
  EXPECT_FALSE(plan.AnyTaken());
  EXPECT_EQ(plan.date, "");
  CurrencyRegister after = reg;
  ApplyRatesPlan(plan, after);
  EXPECT_EQ(after.bytes(), reg.bytes());
}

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
      {"XAU", "700,00000", "", "", "publiceras ej"},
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
  EXPECT_EQ(SuspectQuestion(plan),
            "Kursen för JPY (0,68000 blir 0,05900) skiljer sig mer än 10 gånger från registrets. "
            "Ta in Riksbankens kurser ändå?");
}

}  // namespace
}  // namespace numora
