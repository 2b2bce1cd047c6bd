// The tape's texts and its rows: amount texts, the four kinds of line, the reset and the
// corrections that rewrite the tape from its rows.
#include "tape/tape.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tape/tape_driver.h"

namespace numora {
namespace {

// name becomes the test's name, x is the value, keepSign says whether a negative shows its minus,
// and text is the expected tape text.
struct NumberCase {
  const char* name;
  Extended x;
  bool keepSign;
  const char* text;
};

class TapeNumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TapeNumberTextTest, GivesTheTapeText) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(TapeNumberText(c.x, c.keepSign), c.text);
}

// Values up to 999 999 999.99 are right-aligned in 14 characters, with or without a sign. Wider
// values lengthen the text and are never cut, so a billion takes 16 characters. Rounding goes half
// away from zero (0.125 gives 0.13), and a negative that rounds to 0.00 loses its minus. The
// lambda names each instance after its name field.
INSTANTIATE_TEST_SUITE_P(
    Table, TapeNumberTextTest,
    ::testing::Values(NumberCase{"Millions", 1234567.89L, true, "  1 234 567.89"},
                      NumberCase{"Thousands", 1234.5L, true, "      1 234.50"},
                      NumberCase{"Hundreds", 123.45L, true, "        123.45"},
                      NumberCase{"NegativeThousands", -1234.5L, true, "     -1 234.50"},
                      NumberCase{"NegativeThousandsWithoutSign", -1234.5L, false, "      1 234.50"},
                      NumberCase{"NegativeHundredThousands", -123456.78L, true, "   -123 456.78"},
                      NumberCase{"NegativeHundreds", -123.45L, true, "       -123.45"},
                      NumberCase{"LargestBelowBillion", 999999999.99L, true, "999 999 999.99"},
                      NumberCase{"BillionWrittenInFull", 1000000000.0L, true, "1 000 000 000.00"},
                      NumberCase{"BeyondBillionGroupedByThrees", 12345678901.25L, true, "12 345 678 901.25"},
                      NumberCase{"TenDigitsAfterTwelveEntries", 1099999989.0L, true, "1 099 999 989.00"},
                      NumberCase{"NegativeTenDigits", -1099999989.0L, true, "-1 099 999 989.00"},
                      NumberCase{"NegativeTenDigitsWithoutSign", -1099999989.0L, false, "1 099 999 989.00"},
                      // 99 999 999,99 squared, as the six-byte figures hold it.
                      NumberCase{"ProductOfTwoLargestEntries", 9999999998001152.0L, true, "9 999 999 998 001 152.00"},
                      // The largest six-byte figure, (2 - 2^-39) * 2^126, at 18 significant digits.
                      NumberCase{"LargestFigure", std::ldexp(2.0L - std::ldexp(1.0L, -39), 126), true,
                                 "170 141 183 460 314 489 000 000 000 000 000 000 000.00"},
                      NumberCase{"RoundsUpToTenDigits", 999999999.995L, true, "1 000 000 000.00"},
                      NumberCase{"NegativeNineDigitsGroupedWithSign", -123456789.5L, true, "-123 456 789.50"},
                      NumberCase{"NegativeNineDigitsWithoutSign", -123456789.5L, false, "123 456 789.50"},
                      NumberCase{"NegativeEightDigits", -12345678.9L, true, "-12 345 678.90"},
                      NumberCase{"NegativeEightDigitsWithoutSign", -12345678.9L, false, " 12 345 678.90"},
                      NumberCase{"NegativeLargestInEntry", -99999999.99L, true, "-99 999 999.99"},
                      NumberCase{"NegativeMillions", -1234567.89L, true, " -1 234 567.89"},
                      NumberCase{"Zero", 0.0L, true, "          0.00"},
                      NumberCase{"HalfCentRoundsAway", 0.125L, true, "          0.13"},
                      NumberCase{"TinyNegativeLosesSign", -0.004L, true, "          0.00"},
                      NumberCase{"RoundsUpToNineDigits", 99999999.995L, true, "100 000 000.00"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// An operation line is the operator, the operand in 14 characters, "   =" and the balance in 14
// characters, which makes 1 + 14 + 4 + 14 = 33 characters.
TEST(TapeLines, OperationLineOfTwoAdditions) {
  EXPECT_EQ(OperationLine('+', 12.5L, 12.5L), "+         12.50   =         12.50");
  EXPECT_EQ(OperationLine('+', 7.5L, 20.0L), "+          7.50   =         20.00");
  EXPECT_EQ(OperationLine('+', 12.5L, 12.5L).size(), 33u);
}

// The operand is shown without its sign while the balance keeps its minus.
TEST(TapeLines, OperationLineShowsTheOperandWithoutSign) {
  EXPECT_EQ(OperationLine('-', -1234.5L, -1234.5L), "-      1 234.50   =     -1 234.50");
}

// A total line is 34 characters: the 33 of an operation line plus the trailing "*".
TEST(TapeLines, TotalLineEndsWithTheMark) {
  const std::string line = TotalLine(kLabelInclVat, 25.0L);
  EXPECT_EQ(line, "=    inkl moms    =         25.00*");
  EXPECT_EQ(line.size(), 34u);
}

TEST(TapeLines, TotalLabelsAreFourteenCharacters) {
  for (std::string_view label : {kLabelInclVat, kLabelExclVat, kLabelGross, kLabelNet, kLabelDeduction})
    EXPECT_EQ(label.size(), 14u) << label;
  EXPECT_EQ(kLabelSurcharge.size(), 15u);  // "ä" takes two bytes in UTF-8
}

// Unlike OperationLine, a rebuilt line shows the row's amount with its sign, so a '-' row of -40
// shows as -40.00.
TEST(TapeLines, RebuiltLineKeepsTheAmountsSign) {
  EXPECT_EQ(RebuiltLine(TapeRow{Real6(-40.0L), '-', {}}, 60.0L), "-        -40.00   =         60.00");
  EXPECT_EQ(RebuiltLine(TapeRow{Real6(100.0L), '+', {}}, 100.0L), "+        100.00   =        100.00");
}

// A balance wider than 14 characters follows the "=" directly, so these lines grow to 35 and 36
// characters.
TEST(TapeLines, BalanceOfABillionMakesALongerLine) {
  EXPECT_EQ(OperationLine('x', 10.0L, 1000000000.0L), "x         10.00   =1 000 000 000.00");
  EXPECT_EQ(TotalLine(kLabelInclVat, -1250000000.0L), "=    inkl moms    =-1 250 000 000.00*");
}

// Reset is called on a copy taken after a multiplication. It must bring CorrectableTape back to
// true and zero the rows, which are numbered from 1.
TEST(TapeReset, ClearsEveryFigureAndRow) {
  testing::TapeDriver d;
  d.Key("100", TapeKey::Enter);
  d.Key("3", TapeKey::Multiply);
  TapeState s = d.state;
  s.Reset();
  EXPECT_TRUE(s.lines.empty());
  EXPECT_EQ(s.RowCount, 0);
  EXPECT_TRUE(s.CorrectableTape);
  EXPECT_EQ(s.TapeBalance.Widen(), 0.0L);
  EXPECT_EQ(s.EntryAmount.Widen(), 0.0L);
  EXPECT_EQ(s.Row(1).code, 0);
  EXPECT_EQ(s.Row(1).amount.Widen(), 0.0L);
}

TEST(TapeScroll, TopLineShowsTheLastFourteen) {
  EXPECT_EQ(TopLineForEnd(0), 0);
  EXPECT_EQ(TopLineForEnd(14), 0);
  EXPECT_EQ(TopLineForEnd(15), 1);
  EXPECT_EQ(TopLineForEnd(950), 936);
}

// 100 +, 40 -, 25 +. The tests below correct a copy of the tape the keys left: the
// document's own tape changes only through the document.
testing::TapeDriver ThreeLineTape() {
  testing::TapeDriver d;
  d.Key("100", TapeKey::Enter);
  d.Key("40", TapeKey::KeypadMinus);
  d.Key("25", TapeKey::KeypadPlus);
  return d;
}

// Rows are numbered from 1 to RowCount, while lines and the selections passed to the correction
// functions count from 0.
std::vector<Extended> RowAmounts(const TapeState& s) {
  std::vector<Extended> out;
  for (int i = 1; i <= s.RowCount; ++i) out.push_back(s.Row(i).amount);
  return out;
}

// TakeNewAmount takes a 0-based line and returns the line left selected. With AsTyped the 50 stays
// positive, so the former minus row becomes 50 and the balances become 100, 150 and 175.
TEST(TapeCorrection, NewAmountRewritesEveryBalanceBelow) {
  auto d = ThreeLineTape();
  TapeState s = d.state;
  const int selected = TakeNewAmount(s, 1, Real6(50.0L), AmountSign::AsTyped);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(RowAmounts(s), (std::vector<Extended>{100, 50, 25}));
  EXPECT_EQ(s.lines, (std::vector<std::string>{"+        100.00   =        100.00", "+         50.00   =        150.00",
                                               "+         25.00   =        175.00"}));
  EXPECT_EQ(s.TapeBalance.Widen(), 175.0L);
  EXPECT_TRUE(s.CorrectableTape);
}

// Negative stores the row as -50 with code '-'. The rebuilt line shows the signed amount, and the
// balances become 100, 50 and 75.
TEST(TapeCorrection, KeypadMinusMakesTheAmountNegative) {
  auto d = ThreeLineTape();
  TapeState s = d.state;
  TakeNewAmount(s, 1, Real6(50.0L), AmountSign::Negative);
  EXPECT_EQ(s.Row(2).amount.Widen(), -50.0L);
  EXPECT_EQ(s.Row(2).code, '-');
  EXPECT_EQ(s.lines, (std::vector<std::string>{"+        100.00   =        100.00", "-        -50.00   =         50.00",
                                               "+         25.00   =         75.00"}));
}

// Positive turns the -40 into 40, so the balance becomes 100 + 40 + 25 = 165.
TEST(TapeCorrection, KeypadPlusMakesANegativeAmountPositive) {
  auto d = ThreeLineTape();
  TapeState s = d.state;
  TakeNewAmount(s, 1, Real6(-40.0L), AmountSign::Positive);
  EXPECT_EQ(s.Row(2).amount.Widen(), 40.0L);
  EXPECT_EQ(s.Row(2).code, '+');
  EXPECT_EQ(s.TapeBalance.Widen(), 165.0L);
}

// RemoveTapeLine returns the line selected after the removal. Deleting the last line selects the
// one above it and leaves 100 - 40 = 60.
TEST(TapeCorrection, DeleteOfTheThirdLineSelectsTheSecond) {
  auto d = ThreeLineTape();
  TapeState s = d.state;
  EXPECT_EQ(RemoveTapeLine(s, 2), 1);
  EXPECT_EQ(s.RowCount, 2);
  EXPECT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.TapeBalance.Widen(), 60.0L);
}

// With the first row gone, the balances are recomputed from zero, giving -40 and then -15.
TEST(TapeCorrection, DeleteOfTheFirstLineMovesTheRowsUp) {
  auto d = ThreeLineTape();
  TapeState s = d.state;
  EXPECT_EQ(RemoveTapeLine(s, 0), 0);
  EXPECT_EQ(RowAmounts(s), (std::vector<Extended>{-40, 25}));
  EXPECT_EQ(s.lines[0], "-        -40.00   =        -40.00");
  EXPECT_EQ(s.TapeBalance.Widen(), -15.0L);
}

TEST(TapeCorrection, UnchangedAmountStillRewritesTheTape) {
  auto d = ThreeLineTape();
  EXPECT_EQ(d.state.lines[1], "-         40.00   =         60.00");
  TapeState s = d.state;
  TakeNewAmount(s, 1, Real6(-40.005L), AmountSign::AsTyped);
  EXPECT_EQ(s.Row(2).amount.Widen(), -40.0L);  // within 0.009: the row stays
  EXPECT_EQ(s.lines[1], "-        -40.00   =         60.00");
}

TEST(TapeCorrection, ZeroRemovesTheLineAndKeepsTheSelection) {
  auto d = ThreeLineTape();
  TapeState s = d.state;
  EXPECT_EQ(TakeNewAmount(s, 0, Real6(0.0L), AmountSign::AsTyped), 0);
  EXPECT_EQ(RowAmounts(s), (std::vector<Extended>{-40, 25}));
  EXPECT_EQ(s.TapeBalance.Widen(), -15.0L);
}

// Delete keeps the one remaining line, but a correction to zero removes it, which leaves an empty
// tape with a balance of 0.
TEST(TapeCorrection, ZeroRemovesEvenTheOnlyLine) {
  testing::TapeDriver d;
  d.Key("100", TapeKey::Enter);
  TapeState s = d.state;
  EXPECT_EQ(RemoveTapeLine(s, 0), 0);  // Delete leaves a one-line tape alone
  EXPECT_EQ(s.RowCount, 1);
  TakeNewAmount(s, 0, Real6(0.0L), AmountSign::AsTyped);
  EXPECT_TRUE(s.lines.empty());
  EXPECT_EQ(s.RowCount, 0);
  EXPECT_EQ(s.TapeBalance.Widen(), 0.0L);
}

// Once the tape has a multiplication, neither a removal nor a new amount changes the copy: the
// lines stay the same and the balance stays 85 × 2 = 170.
TEST(TapeCorrection, NothingChangesOnATapeWithAMultiplication) {
  auto d = ThreeLineTape();
  d.Key("2", TapeKey::Multiply);
  const auto lines = d.state.lines;
  TapeState s = d.state;
  RemoveTapeLine(s, 1);
  TakeNewAmount(s, 1, Real6(50.0L), AmountSign::AsTyped);
  EXPECT_EQ(s.lines, lines);
  EXPECT_EQ(s.TapeBalance.Widen(), 170.0L);
}

// The correction rebuilds the balance as 10 - 40 + 25 = -5, but leaves the waiting VAT rate of 12
// as it was.
TEST(TapeCorrection, KeepsPendingFiguresAndTheLastTotal) {
  auto d = ThreeLineTape();
  d.Key("12", TapeKey::VatOrRecall);  // a VAT rate waits; the tape stays correctable
  ASSERT_TRUE(d.state.CorrectableTape);
  TapeState s = d.state;
  TakeNewAmount(s, 0, Real6(10.0L), AmountSign::AsTyped);
  EXPECT_EQ(s.PendingVatRate.Widen(), 12.0L);
  EXPECT_EQ(s.TapeBalance.Widen(), -5.0L);
}

}  // namespace
}  // namespace numora
