// Why a field refuses what was typed: every kind of refusal of the pages' fields, said with
// the bound as the field shows it, and nothing for a text the field reads.
#include "core/entry_refusal.h"

#include <gtest/gtest.h>

#include <string>

#include "core/amounts.h"

#include "support/no_break_space.h"

namespace numora {
namespace {

// The bounds' groups are no-break spaces, written '~' here.
std::string Nbsp(const char* text) { return testing::WithNoBreakSpaces(text, '~'); }

// kRate's fourth word is empty and kTape's is " på remsan": the tape cases show that word placed
// after "kan räknas" and before the closing period, while the rate messages end with "kan räknas."
// directly.
const EntryWords kRate{"Räntesatsen", "för hög", "för låg", ""};
const EntryWords kTape{"Beloppet", "för stort", "för litet", " på remsan"};

// Both the typed text and the expected message go through Nbsp, so a '~' means a no-break space on
// either side of the comparison.
struct RefusalCase {
  const char* name;
  EntryFormat format;
  EntryWords words;
  const char* typed;  // '~' a no-break space
  const char* said;   // "" for a text the field reads
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, SaysWhyOrNothing) {
  const RefusalCase& c = GetParam();
  // The streamed *said is evaluated only when EXPECT_FALSE fails, that is, when a refusal came
  // back, so the dereference always has a message to show.
  const auto said = RefusalText(Nbsp(c.typed), c.format, c.words);
  if (*c.said == '\0') {
    EXPECT_FALSE(said) << *said;
  } else {
    // ASSERT rather than EXPECT, so the comparison below never dereferences an empty result.
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, Nbsp(c.said));
  }
}

// The bound is shown with the field's decimals, so RateJustAbove's 99,01 is refused with "99,00".
// Integer fields show none: -32768 is accepted and -40000 is refused with "-32~768". A date that
// cannot be read (month 13, February 30, no day) gets the format hint, while a readable date
// outside 1600-01-01..3999-12-31 gets the bound instead.
const RefusalCase kCases[] = {
    {"RateWithin", formats::Amount13(0.0L, 99.0L), kRate, "99", ""},
    {"RateAbove", formats::Amount13(0.0L, 99.0L), kRate, "100", "Räntesatsen är för hög: högst 99,00 kan räknas."},
    {"RateJustAbove", formats::Amount13(0.0L, 99.0L), kRate, "99,01",
     "Räntesatsen är för hög: högst 99,00 kan räknas."},
    {"RateNegative", formats::Amount13(0.0L, 99.0L), kRate, "-5", "Räntesatsen är för låg: lägst 0,00 kan räknas."},
    {"TapeNineDigits", formats::Amount14(-99999999.99L, 99999999.99L), kTape, "123~456~789",
     "Beloppet är för stort: högst 99~999~999,99 kan räknas på remsan."},
    {"TapeNegativeNineDigits", formats::Amount14(-99999999.99L, 99999999.99L), kTape, "-123~456~789",
     "Beloppet är för litet: lägst -99~999~999,99 kan räknas på remsan."},
    // The picture bounds a field whose range is wider: eight digits on the leasing page.
    {"PictureBoundsTheRange", formats::Amount13(-999999999.99L, 999999999.99L), DefaultWords(EntryKind::Real),
     "123456789", "Beloppet är för stort: högst 99~999~999,99 kan räknas."},
    {"CountAbove", formats::Count6(), DefaultWords(EntryKind::Integer), "40000",
     "Talet är för stort: högst 32~767 kan räknas."},
    {"CountBelow", formats::Count6(), DefaultWords(EntryKind::Integer), "-40000",
     "Talet är för litet: lägst -32~768 kan räknas."},
    {"CountWithin", formats::Count6(), DefaultWords(EntryKind::Integer), "-32768", ""},
    {"EmptyAmount", formats::Amount14(), DefaultWords(EntryKind::Real), "", ""},
    {"NoNumber", formats::Amount14(), DefaultWords(EntryKind::Real), "12a", "12a kan inte läsas som ett tal."},
    {"DateWithin", formats::Date10(), DefaultWords(EntryKind::Date), "2009-12-31", ""},
    {"DateEmpty", formats::Date10(), DefaultWords(EntryKind::Date), "", ""},
    {"NoThirteenthMonth", formats::Date10(), DefaultWords(EntryKind::Date), "2009-13-01",
     "2009-13-01 är inget datum: skriv år, månad och dag som ÅÅÅÅ-MM-DD."},
    {"NoThirtiethOfFebruary", formats::Date10(), DefaultWords(EntryKind::Date), "2009-02-30",
     "2009-02-30 är inget datum: skriv år, månad och dag som ÅÅÅÅ-MM-DD."},
    {"DateNotWhole", formats::Date10(), DefaultWords(EntryKind::Date), "2009-02",
     "2009-02 är inget datum: skriv år, månad och dag som ÅÅÅÅ-MM-DD."},
    {"DateTooLate", formats::Date10(), DefaultWords(EntryKind::Date), "4000-01-01",
     "Datumet är för sent: senast 3999-12-31 kan räknas."},
    {"DateTooEarly", formats::Date10(), DefaultWords(EntryKind::Date), "1599-12-31",
     "Datumet är för tidigt: tidigast 1600-01-01 kan räknas."},
    {"TextNeverRefused", formats::Text50(), DefaultWords(EntryKind::Text), "x", ""},
};

// Each row is reported under its own name, so the names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Fields, Refusal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 999999999.99 cannot be held exactly in a double or a long double, so the Amount14 bounds are
// compared with a tolerance; the other bounds are exact.
TEST(RefusalBounds, AreTheRangeWithinThePicture) {
  EXPECT_NEAR(static_cast<double>(HighestEntry(formats::Amount14())), 999999999.99, 1e-6);
  EXPECT_NEAR(static_cast<double>(LowestEntry(formats::Amount14())), -999999999.99, 1e-6);
  EXPECT_EQ(HighestEntry(formats::Amount13(0.0L, 99.0L)), 99.0L);
  EXPECT_EQ(LowestEntry(formats::Amount13(0.0L, 99.0L)), 0.0L);
  EXPECT_EQ(HighestEntry(formats::Count6()), 32767.0L);
  // The date field's bounds are numbers, 0 and kLastDay, even though the messages above show them
  // as dates.
  EXPECT_EQ(HighestEntry(formats::Date10()), kLastDay);
  EXPECT_EQ(LowestEntry(formats::Date10()), 0.0L);
}

}  // namespace
}  // namespace numora
