/*
 * Tests the currency page's pure helpers, each called with fixed input and its result compared.
 * They cover converting an amount at a rate, the label and message texts, and the list of slots
 * that carry a code. Also covered are the remembered slot index, Windows-1252 field limits,
 * reading and showing rate cells, the rates page address and today's date. The only shared code is
 * RegisterWithCodes, which builds a register from a list of codes.
 */
#include "currency/conversion.h"

#include <gtest/gtest.h>

#include "core/amounts.h"
#include "core/cp1252.h"
#include "core/entry_format.h"

namespace numora {
namespace {

// At amount 100 and rate 8.5, bought is 100 / 8.5 ≈ 11.7647 and given is 100 * 8.5 = 850. Shown in
// Amount14, bought becomes 11,76: two decimals with a comma.
TEST(Convert, RateOfEightAndAHalfOnAHundred) {
  const Conversion c = Convert(Real6(100.0L), Real6(8.5L));
  EXPECT_NEAR(static_cast<double>(c.bought.Widen()), 11.764705882, 1e-9);
  EXPECT_EQ(c.given.Widen(), 850.0L);
  EXPECT_EQ(ShowRealText(c.bought, formats::Amount14()), "11,76");
}

// Both results pass through Real6, so bought equals 1/3 narrowed the same way and not the
// full-precision long double quotient.
TEST(Convert, ResultsAreNarrowedToRealSix) {
  const Conversion c = Convert(Real6(1.0L), Real6(3.0L));
  EXPECT_EQ(c.bought.Widen(), Real6(1.0L / 3.0L).Widen());
  EXPECT_NE(c.bought.Widen(), 1.0L / 3.0L);  // 40 significant bits, not 64
}

// The rate's sign is not checked: 10 / -2 gives -5 and 10 * -2 gives -20.
TEST(Convert, NegativeRateGivesNegativeResults) {
  const Conversion c = Convert(Real6(10.0L), Real6(-2.0L));
  EXPECT_EQ(c.bought.Widen(), -5.0L);
  EXPECT_EQ(c.given.Widen(), -20.0L);
}

// AfterReset puts two blanks after "För" and words the out lines with "köper du". In both moods
// the SEK lines name Sverige whatever country is passed.
TEST(LabelTexts, ResetHasTwoBlanksAfterForAndBuys) {
  const ConversionLabels l = LabelTexts("EUR", "Euroland", LabelMood::AfterReset);
  EXPECT_EQ(l.inSek, "För  SEK - Sverige");
  EXPECT_EQ(l.outCurrency, "köper du EUR - Euroland");
  EXPECT_EQ(l.inCurrency, "För  EUR - Euroland");
  EXPECT_EQ(l.outSek, "köper du SEK - Sverige");
}

// Against AfterReset, these four texts differ only in one blank after "För" and "får du" in place
// of "köper du".
TEST(LabelTexts, ChoiceHasOneBlankAndGets) {
  const ConversionLabels l = LabelTexts("NOK", "Norge", LabelMood::AfterChoice);
  EXPECT_EQ(l.inSek, "För SEK - Sverige");
  EXPECT_EQ(l.outCurrency, "får du NOK - Norge");
  EXPECT_EQ(l.inCurrency, "För NOK - Norge");
  EXPECT_EQ(l.outSek, "får du SEK - Sverige");
}

TEST(PageTexts, NoteMessageAndUpdateLabel) {
  EXPECT_EQ(ReverseNoteText("USD"),
            "OBS! Omvänd beräkning gjord med KÖP-kursen för USD Beloppet blir lägre med en korrekt SÄLJ-kurs!");
  EXPECT_EQ(MissingRateText("Norge"), "Valutaindex saknas på Norge");
  EXPECT_EQ(UpdateLabelText("2026-12-16"), "Växelkurser uppdaterade 2026-12-16");
}

// Slots are filled from index 0 in list order, and country names are "Land <index>", so a line's
// text shows which slot it came from.
CurrencyRegister RegisterWithCodes(const std::vector<const char*>& codes) {
  CurrencyRegister r;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    r.SetCurrencyCode(static_cast<int>(i), codes[i]);
    r.SetCountryName(static_cast<int>(i), std::string("Land ") + std::to_string(i));
  }
  return r;
}

TEST(CurrencyLines, SlotsWithoutCodeGetNoLineAndLinesKeepTheirSlot) {
  const auto lines = CurrencyLines(RegisterWithCodes({"EUR", "", "USD", "", "GBP"}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].slot, 0);
  EXPECT_EQ(lines[0].text, "EUR - Land 0");
  EXPECT_EQ(lines[1].slot, 2);
  EXPECT_EQ(lines[1].text, "USD - Land 2");
  EXPECT_EQ(lines[2].slot, 4);
  EXPECT_EQ(LineOfSlot(lines, 4), 2);
  EXPECT_EQ(LineOfSlot(lines, 2), 1);
  EXPECT_EQ(LineOfSlot(lines, 1), -1);  // a slot without a code has no line
  EXPECT_EQ(LineOfSlot(lines, 9), -1);
}

// Clearing a code after it was set drops its slot from the list just as never setting it does: 10
// - 2 = 8.
TEST(CurrencyLines, TwoEmptyCodesGiveEightLines) {
  CurrencyRegister r = RegisterWithCodes({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
  r.SetCurrencyCode(3, "");
  r.SetCurrencyCode(7, "");
  EXPECT_EQ(CurrencyLines(r).size(), 8u);
}

TEST(CurrencyLines, AllZeroRegisterGivesNone) { EXPECT_TRUE(CurrencyLines(CurrencyRegister()).empty()); }

TEST(IsSlot, OnlyZeroToNine) {
  EXPECT_TRUE(IsSlot(0));
  EXPECT_TRUE(IsSlot(9));
  EXPECT_FALSE(IsSlot(-1));
  EXPECT_FALSE(IsSlot(10));
}

// The stored int32 comes from saved state. Any value outside 0..9, including both int32 extremes,
// reads as slot 0 rather than the nearest end, as 10 and 57 show.
TEST(RememberedSlot, AnIndexOutsideTheSlotsReadsAsSlotZero) {
  struct Case {
    std::int32_t stored;
    int slot;
  };
  for (const Case c : {Case{0, 0}, Case{4, 4}, Case{9, 9}, Case{10, 0}, Case{-1, 0}, Case{-3, 0}, Case{57, 0},
                       Case{INT32_MIN, 0}, Case{INT32_MAX, 0}})
    EXPECT_EQ(RememberedSlot(c.stored), c.slot) << c.stored;
}

struct CapacityCase {
  const char* name;
  const char* text;
  int capacity;
  bool fits;
};

class Capacity : public ::testing::TestWithParam<CapacityCase> {};

// Characters are counted as Windows-1252 stores them, so each two-byte UTF-8 å, ä or ö counts
// once. Thus 22 Swedish letters fit a capacity of 22 and 23 do not.
TEST_P(Capacity, CountsWindows1252Characters) {
  EXPECT_EQ(FitsCapacity(GetParam().text, GetParam().capacity), GetParam().fits);
}

// Each limit is tested just at and one past its size, for 3-character codes and 22-character
// names. The lambda makes each case's name the test name.
INSTANTIATE_TEST_SUITE_P(EditorLimits, Capacity,
                         ::testing::Values(CapacityCase{"code3", "EUR", 3, true},
                                           CapacityCase{"code4", "EURO", 3, false}, CapacityCase{"empty", "", 3, true},
                                           CapacityCase{"name22", "Förenade Arabemiraten!", 22,
                                                        true},  // ö is one character
                                           CapacityCase{"name23", "Förenade Arabemiraten!!", 22, false},
                                           CapacityCase{"swedish22", "åäöÅÄÖåäöÅÄÖåäöÅÄÖåäöÅ", 22, true},
                                           CapacityCase{"swedish23", "åäöÅÄÖåäöÅÄÖåäöÅÄÖåäöÅÄ", 22, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
  const char* name;
  const char* text;
  bool accepted;
  Extended value;
};

class RateCell : public ::testing::TestWithParam<RateCase> {};

// The comparison is on widened values, so an accepted text must read to exactly the Real6
// narrowing of the expected value.
TEST_P(RateCell, ReadsOrRefuses) {
  const auto rate = ReadRateCell(GetParam().text);
  ASSERT_EQ(rate.has_value(), GetParam().accepted);
  if (rate) {
    EXPECT_EQ(rate->Widen(), Real6(GetParam().value).Widen());
  }
}

// The cell takes up to seven integer digits and five decimals, with a comma as decimal sign. Empty
// or blank text reads as zero. A full stop, letters, an eighth digit or a sixth decimal is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Mask7And5, RateCell,
    ::testing::Values(RateCase{"plain", "8,5", true, 8.5L}, RateCase{"fiveDecimals", "0,06812", true, 0.06812L},
                      RateCase{"sevenDigits", "1234567,12345", true, 1234567.12345L}, RateCase{"zero", "0", true, 0.0L},
                      RateCase{"emptiedReadsAsZero", "", true, 0.0L}, RateCase{"blanksReadAsZero", "   ", true, 0.0L},
                      RateCase{"letters", "8,5x", false, 0}, RateCase{"onlyLetters", "abc", false, 0},
                      RateCase{"eightDigits", "12345678", false, 0}, RateCase{"sixDecimals", "1,123456", false, 0},
                      RateCase{"fullStop", "8.5", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Five decimals always, and unlike Amount14 no thousands grouping.
TEST(RateCellText, ShowsFiveDecimalsWithoutGroups) {
  EXPECT_EQ(RateCellText(Real6(8.5L)), "8,50000");
  EXPECT_EQ(RateCellText(Real6(1234567.0L)), "1234567,00000");
}

TEST(RatesPageAddress, ElevenCharactersAreTakenTenAreNot) {
  EXPECT_FALSE(AcceptedRatesPageAddress("http://a.s").has_value());
  EXPECT_EQ(AcceptedRatesPageAddress("http://a.se").value_or(""), "http://a.se");
  EXPECT_FALSE(AcceptedRatesPageAddress("").has_value());
}

// The cut is at 50 Windows-1252 characters, not bytes. The 24-character prefix plus 26 x ends
// exactly before the å letters. With 49 a's, the whole two-byte å is kept and b dropped.
TEST(RatesPageAddress, KeptToFiftyCharactersWithoutSplittingALetter) {
  const std::string longAddress = "https://www.example.com/" + std::string(26, 'x') + "ååå";
  const auto kept = AcceptedRatesPageAddress(longAddress);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(Cp1252Length(*kept), 50u);
  EXPECT_EQ(*kept, longAddress.substr(0, 50));
  const std::string withLetters = std::string(49, 'a') + "åb";
  EXPECT_EQ(AcceptedRatesPageAddress(withLetters).value_or(""), std::string(49, 'a') + "å");
}

// TodayUpdateDate must give the same text TodayText(2, ...) writes, ten characters with dashes at
// 4 and 7, such as 2026-12-16.
TEST(TodayUpdateDate, IsTodayAsYearMonthDay) {
  std::string full;
  TodayText(2, full);
  EXPECT_EQ(TodayUpdateDate(), full);
  ASSERT_EQ(full.size(), 10u);
  EXPECT_EQ(full[4], '-');
  EXPECT_EQ(full[7], '-');
}

}  // namespace
}  // namespace numora
