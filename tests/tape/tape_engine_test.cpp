// Keys played against the tape engine: the lines they write (exact texts), the rows, the
// balance and the flags; the line limit; the VAT, percentage and constant completions;
// the currency panel's figures.
#include "tape/tape_engine.h"
#include "currency/conversion.h"

#include <gtest/gtest.h>

#include "support/no_break_space.h"
#include "support/test_register.h"
#include "tape/tape_driver.h"

namespace numora {
namespace {

using testing::TapeDriver;
using Lines = std::vector<std::string>;

// Tests that count with VAT rates or the constant start from this driver, so that rate 1 is 25 and
// the constant is -5. The unreadable-entry test below checks that -5 survives.
TapeDriver WithRegisterFigures() {
  TapeDriver d;
  testing::SetTestVatAndConstant(d.reg);
  return d;
}

// 100 with Enter gives balance 100, then 40 with keypad minus gives 60. Each key writes one line
// and one row.
TEST(TapeKeys, AddThenSubtract) {
  TapeDriver d;
  EXPECT_TRUE(d.Key("100", TapeKey::Enter).consumed);
  EXPECT_TRUE(d.Key("40", TapeKey::KeypadMinus).consumed);
  // A line shows the row's code, then the amount without its sign, then the balance after that
  // row. The row itself stores the amount signed, so -40 is stored while the line shows 40.00.
  EXPECT_EQ(d.state.lines, (Lines{"+        100.00   =        100.00", "-         40.00   =         60.00"}));
  EXPECT_EQ(d.state.Row(1).amount.Widen(), 100.0L);
  EXPECT_EQ(d.state.Row(1).code, '+');
  EXPECT_EQ(d.state.Row(2).amount.Widen(), -40.0L);
  EXPECT_EQ(d.state.Row(2).code, '-');
  EXPECT_EQ(d.Balance(), 60.0L);
  EXPECT_EQ(d.state.RowCount, 2);
  EXPECT_EQ(d.state.EntryAmount.Widen(), 0.0L);  // keypad - reads back the emptied field
  // Zero makes the driver empty its field as well.
  EXPECT_EQ(d.last.entry, EntryUpdate::Zero);
  EXPECT_TRUE(d.state.CorrectableTape);
}

// A typed minus turns Enter's row into a '-' row. The amount column stays unsigned and the balance
// column shows -25.00. After Enter, EntryAmount keeps the signed value.
TEST(TapeKeys, NegativeEntryWithEnter) {
  TapeDriver d;
  d.Key("-25", TapeKey::Enter);
  EXPECT_EQ(d.state.lines, (Lines{"-         25.00   =        -25.00"}));
  EXPECT_EQ(d.state.Row(1).amount.Widen(), -25.0L);
  EXPECT_EQ(d.state.Row(1).code, '-');
  EXPECT_EQ(d.state.EntryAmount.Widen(), -25.0L);
}

TEST(TapeKeys, NegativeEntryWithKeypadPlus) {
  TapeDriver d;
  // The field is read with a comma decimal and space grouping. The line shows a point decimal.
  // Keypad plus with a negative amount still writes a '-' row.
  d.Key("-1 234,5", TapeKey::KeypadPlus);
  EXPECT_EQ(d.state.lines, (Lines{"-      1 234.50   =     -1 234.50"}));
}

TEST(TapeKeys, MillionsShowGroupedInBothColumns) {
  TapeDriver d;
  d.Key("1 234 567,89", TapeKey::Enter);
  EXPECT_EQ(d.state.lines, (Lines{"+  1 234 567.89   =  1 234 567.89"}));
}

// 10, then times 3 gives 30, then divided by 4 gives 7.5. Multiply ends corrections, while Enter
// and keypad minus leave them open.
TEST(TapeKeys, MultiplyAndDivide) {
  TapeDriver d;
  d.Key("10", TapeKey::Enter);
  d.Key("3", TapeKey::Multiply);
  EXPECT_FALSE(d.state.CorrectableTape);
  d.Key("4", TapeKey::Divide);
  EXPECT_EQ(d.Balance(), 7.5L);
  EXPECT_EQ(d.state.lines, (Lines{"+         10.00   =         10.00", "x          3.00   =         30.00",
                                  "/          4.00   =          7.50"}));
  EXPECT_EQ(d.state.RowCount, 3);
}

// C with an empty entry writes the separator line and zeroes the balance. The 60 must be held
// somewhere, because recall with an empty entry adds it back as a '+' row. After that,
// ClearedBalance is 0 and the field is kept.
TEST(TapeKeys, ClearThenRecallTheClearedBalance) {
  TapeDriver d;
  d.Key("100", TapeKey::Enter);
  d.Key("40", TapeKey::KeypadMinus);
  d.Key("", TapeKey::Clear);
  EXPECT_EQ(d.state.lines.back(), "---------- Nollställt ----------");
  EXPECT_EQ(d.Balance(), 0.0L);
  EXPECT_FALSE(d.state.CorrectableTape);
  d.Key("", TapeKey::VatOrRecall);
  EXPECT_EQ(d.state.lines.back(), "+         60.00   =         60.00");
  EXPECT_EQ(d.Balance(), 60.0L);
  EXPECT_EQ(d.state.ClearedBalance.Widen(), 0.0L);
  EXPECT_EQ(d.last.entry, EntryUpdate::Keep);
}

// C with an amount in the field drops only that amount. No line is written, the balance stays at
// 100 and corrections stay open.
TEST(TapeKeys, ClearWithAnAmountOnlyEmptiesTheEntry) {
  TapeDriver d;
  d.Key("100", TapeKey::Enter);
  d.Key("5", TapeKey::Clear);
  EXPECT_EQ(d.state.lines.size(), 1u);
  EXPECT_EQ(d.Balance(), 100.0L);
  EXPECT_TRUE(d.state.CorrectableTape);
  EXPECT_EQ(d.last.entry, EntryUpdate::Zero);
}

// With nothing typed, keypad minus is not consumed, so the keystroke is left to the field. No row
// is written.
TEST(TapeKeys, KeypadMinusWithNothingTypedGoesToTheField) {
  TapeDriver d;
  d.Key("100", TapeKey::Enter);
  const TapeOutcome o = d.Key("", TapeKey::KeypadMinus);
  EXPECT_FALSE(o.consumed);
  EXPECT_EQ(d.state.lines.size(), 1u);
  EXPECT_EQ(d.Balance(), 100.0L);
}

// An unreadable entry is modelled by an empty optional in the driver's field. Every key in the
// table reports entryReadFailed and leaves the tape as it was. Only keypad minus goes unconsumed.
TEST(TapeKeys, UnreadableEntryChangesNothing) {
  struct Case {
    TapeKey key;
    bool consumed;
  };
  for (const Case c :
       {Case{TapeKey::Enter, true}, Case{TapeKey::KeypadMinus, false}, Case{TapeKey::Multiply, true},
        Case{TapeKey::Clear, true}, Case{TapeKey::ApplyConstant, true}, Case{TapeKey::StoreConstant, true}}) {
    // Each case starts from a fresh driver, so no key can affect the case after it.
    TapeDriver d = WithRegisterFigures();
    d.Key("80", TapeKey::Enter);
    d.field.reset();  // a text the mask could not read
    const TapeOutcome o = d.Key(c.key);
    // The key's number is streamed so that a failing case can be identified.
    EXPECT_EQ(o.consumed, c.consumed) << static_cast<int>(c.key);
    EXPECT_TRUE(o.entryReadFailed);
    EXPECT_EQ(d.state.lines.size(), 1u);
    EXPECT_EQ(d.Balance(), 80.0L);
    // StoreConstant must not overwrite the register's -5 with an unreadable amount.
    EXPECT_EQ(d.reg.Constant().Widen(), -5.0L);
  }
}

// Only the Typing key asks the page to scroll to the end, and it is not consumed. Print returns
// the PrintTape command without commonEnd.
TEST(TapeKeys, ScrollKeysDoNotScrollToTheEnd) {
  TapeDriver d;
  EXPECT_FALSE(d.Key(TapeKey::ScrollUp).ScrollsToEnd());
  EXPECT_FALSE(d.Key(TapeKey::ScrollDown).ScrollsToEnd());
  EXPECT_TRUE(d.Key(TapeKey::Typing).ScrollsToEnd());
  EXPECT_FALSE(d.last.consumed);
  const TapeOutcome print = d.Key(TapeKey::Print);
  EXPECT_FALSE(print.commonEnd);
  EXPECT_EQ(print.command, TapeCommand::PrintTape);
}

// Besides ending corrections, the ToggleCurrencyPanel command makes the driver flip
// currencyPanelShown.
TEST(TapeKeys, CurrencyKeyEndsCorrections) {
  TapeDriver d;
  d.Key("5", TapeKey::Enter);
  EXPECT_EQ(d.Key(TapeKey::ToggleCurrency).command, TapeCommand::ToggleCurrencyPanel);
  EXPECT_FALSE(d.state.CorrectableTape);
}

// Opening the chooser keeps corrections open. Multiply then ends them, yet Reset leaves an empty
// tape that is correctable again.
TEST(TapeKeys, ChooseCurrencyAndResetLeaveCorrectionsAlone) {
  TapeDriver d;
  d.Key("5", TapeKey::Enter);
  EXPECT_EQ(d.Key(TapeKey::ChooseCurrency).command, TapeCommand::OpenCurrencyChooser);
  EXPECT_TRUE(d.state.CorrectableTape);
  d.Key("2", TapeKey::Multiply);
  d.Key(TapeKey::Reset);
  EXPECT_TRUE(d.state.CorrectableTape);
  EXPECT_TRUE(d.state.lines.empty());
}

// 10 divided by 3 leaves a balance equal to Real6(3.33). The copied text is "3,33", with a comma
// decimal. CopyBalance is not consumed.
TEST(TapeKeys, CopyBalanceTakesTheShownValue) {
  TapeDriver d;
  d.Key("10", TapeKey::Enter);
  d.Key("3", TapeKey::Divide);
  const TapeOutcome o = d.Key(TapeKey::CopyBalance);
  EXPECT_FALSE(o.consumed);
  EXPECT_EQ(o.command, TapeCommand::CopyBalance);
  EXPECT_EQ(o.balanceText, "3,33");
  EXPECT_EQ(d.state.TapeBalance.Widen(), Real6(3.33L).Widen());
}

// A zero balance gives no copy command at all.
TEST(TapeKeys, CopyBalanceWithAnEmptyBalanceCopiesNothing) {
  TapeDriver d;
  EXPECT_EQ(d.Key(TapeKey::CopyBalance).command, TapeCommand::None);
}

// --- VAT, percentages and the constant (VAT rate 1 = 25, constant -5) ---

TEST(TapeVat, RateOneAddedWithEnterThenRecalled) {
  // Typing 1 and pressing the VAT key picks rate 1, which is 25. The driver puts that pending rate
  // into its field. Enter then completes 100 + 25 % = 125 as a starred total and resets the
  // balance to 0. LastTotal keeps 125 and EntryAmount keeps the base, 100.
  TapeDriver d = WithRegisterFigures();
  d.Key("100", TapeKey::Enter);
  const TapeOutcome choose = d.Key("1", TapeKey::VatOrRecall);
  EXPECT_EQ(choose.entry, EntryUpdate::ShowVatRate);
  EXPECT_TRUE(choose.showPlusMinus);
  EXPECT_EQ(d.field->Widen(), 25.0L);
  EXPECT_TRUE(d.state.CorrectableTape);
  // Enter reads the 25 the driver put into the field.
  d.Key(TapeKey::Enter);
  EXPECT_EQ(d.state.lines, (Lines{"+        100.00   =        100.00", "%         25.00   =         25.00",
                                  "=    inkl moms    =        125.00*"}));
  EXPECT_EQ(d.Balance(), 0.0L);
  EXPECT_EQ(d.state.LastTotal.Widen(), 125.0L);
  EXPECT_EQ(d.state.EntryAmount.Widen(), 100.0L);
  EXPECT_EQ(d.state.PendingVatRate.Widen(), 0.0L);
  EXPECT_FALSE(d.state.CorrectableTape);
  // With LastTotal at 125 and ClearedBalance at 0, an empty VAT key recalls the total as a '+'
  // row. The four rows are +100, %25, the total and +125.
  d.Key("", TapeKey::VatOrRecall);
  EXPECT_EQ(d.state.lines.back(), "+        125.00   =        125.00");
  EXPECT_EQ(d.Balance(), 125.0L);
  EXPECT_EQ(d.state.RowCount, 4);
}

// Taking 25 % out of 125 gives 125 / 1.25 = 100 net and 25 of VAT. The % line shows 20.00, which
// is 25 as a share of 125.
TEST(TapeVat, RateOneTakenOutWithKeypadMinus) {
  TapeDriver d = WithRegisterFigures();
  d.Key("125", TapeKey::Enter);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key(TapeKey::KeypadMinus);
  EXPECT_EQ(d.state.lines, (Lines{"+        125.00   =        125.00", "%         20.00   =         25.00",
                                  "=    exkl moms    =        100.00*"}));
  EXPECT_EQ(d.state.LastTotal.Widen(), 100.0L);
  EXPECT_EQ(d.state.EntryAmount.Widen(), 0.0L);
}

// The digits 1 to 3 pick the register's rates (2 gives 12, 3 gives 6). Any other text is taken as
// the rate itself, including decimals and negatives.
TEST(TapeVat, RatesTwoAndThreeAndATypedRate) {
  struct Case {
    const char* typed;
    Extended rate;
  };
  for (const Case c : {Case{"2", 12}, Case{"3", 6}, Case{"12", 12}, Case{"2,5", 2.5L}, Case{"-7", -7}}) {
    TapeDriver d = WithRegisterFigures();
    d.Key(c.typed, TapeKey::VatOrRecall);
    EXPECT_EQ(d.state.PendingVatRate.Widen(), Real6(c.rate).Widen()) << c.typed;
  }
}

// Without register figures, rate 1 reads as 0 and nothing is pending. Enter with that 0 writes no
// line.
TEST(TapeVat, RateOfZeroInTheRegisterLeavesNothingPending) {
  TapeDriver d;
  d.Key("100", TapeKey::Enter);
  d.Key("1", TapeKey::VatOrRecall);
  EXPECT_EQ(d.field->Widen(), 0.0L);
  d.Key(TapeKey::Enter);
  EXPECT_EQ(d.state.lines.size(), 1u);
  EXPECT_EQ(d.Balance(), 100.0L);
}

// With a rate of -100, taking the VAT out divides by 1 + (-100 / 100) = 0. The key throws
// DivisionByZero.
TEST(TapeVat, MinusHundredTakenOutIsAnErrorAndKeepsTheTape) {
  TapeDriver d = WithRegisterFigures();
  d.Key("100", TapeKey::Enter);
  d.Key("-100", TapeKey::VatOrRecall);
  d.Type("50");
  // This copy of the state is compared against afterwards, to show that the failing key changed
  // nothing.
  const TapeState before = d.state;
  try {
    d.Key(TapeKey::KeypadMinus);
    FAIL() << "no error";
  } catch (const ArithmeticError& e) {
    EXPECT_EQ(e.kind(), ArithmeticKind::DivisionByZero);
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  EXPECT_EQ(d.state.lines, before.lines);
  EXPECT_EQ(d.state.RowCount, before.RowCount);
  // Comparing raw bytes catches any change in representation, not only in numeric value.
  EXPECT_EQ(d.state.TapeBalance.bytes(), before.TapeBalance.bytes());
  EXPECT_EQ(d.state.PendingVatRate.bytes(), before.PendingVatRate.bytes());
  EXPECT_EQ(d.state.EntryAmount.bytes(), before.EntryAmount.bytes());
  EXPECT_EQ(d.state.LastTotal.bytes(), before.LastTotal.bytes());
  EXPECT_TRUE(d.state.CorrectableTape);
  // The rate stays pending; added with Enter it works.
  d.Key(TapeKey::Enter);
  EXPECT_EQ(d.state.lines.back(), "=    inkl moms    =          0.00*");
}

// Each factor is about 10^8. A fifth factor, about 10^40, throws ArithmeticError, and the tape
// stays as copied before it.
TEST(TapeVat, OverflowingBalanceKeepsTheTape) {
  TapeDriver d;
  d.Key("99 999 999", TapeKey::Enter);
  for (int i = 0; i < 3; ++i) d.Key("99 999 999", TapeKey::Multiply);  // 10^32
  const TapeState before = d.state;
  EXPECT_THROW(d.Key("99 999 999", TapeKey::Multiply), ArithmeticError);
  EXPECT_EQ(d.state.lines, before.lines);
  EXPECT_EQ(d.state.TapeBalance.bytes(), before.TapeBalance.bytes());
  EXPECT_EQ(d.state.EntryAmount.bytes(), before.EntryAmount.bytes());
}

// Percent with 10 on a balance of 200 makes the percentage pending and ends corrections. Enter
// then writes 10 % of 200 = 20 as the new balance. The percentage stays pending and LastTotal
// holds the base, 200.
TEST(TapePercent, EnterKeepsThePercentagePending) {
  TapeDriver d;
  d.Key("200", TapeKey::Enter);
  const TapeOutcome o = d.Key("10", TapeKey::Percent);
  EXPECT_TRUE(o.showPlusMinus);
  EXPECT_EQ(o.entry, EntryUpdate::Keep);
  EXPECT_FALSE(d.state.CorrectableTape);
  d.Key("10", TapeKey::Enter);
  EXPECT_EQ(d.state.lines.back(), "%         10.00   =         20.00");
  EXPECT_EQ(d.Balance(), 20.0L);
  EXPECT_EQ(d.state.PendingPercent.Widen(), 10.0L);
  EXPECT_EQ(d.state.LastTotal.Widen(), 200.0L);
}

// Keypad plus completes the percentage as a gross total: 200 + 20 = 220. EntryAmount keeps 200 and
// the percentage is cleared.
TEST(TapePercent, KeypadPlusAddsTheGross) {
  TapeDriver d;
  d.Key("200", TapeKey::Enter);
  d.Key("10", TapeKey::Percent);
  d.Key("10", TapeKey::KeypadPlus);
  EXPECT_EQ(d.state.lines, (Lines{"+        200.00   =        200.00", "%         10.00   =         20.00",
                                  "=      brutto     =        220.00*"}));
  EXPECT_EQ(d.state.LastTotal.Widen(), 220.0L);
  EXPECT_EQ(d.state.EntryAmount.Widen(), 200.0L);
  EXPECT_EQ(d.state.PendingPercent.Widen(), 0.0L);
}

// Keypad minus completes the percentage as a net total, 200 - 20 = 180. As after every total, the
// balance returns to 0.
TEST(TapePercent, KeypadMinusDeductsTheNet) {
  TapeDriver d;
  d.Key("200", TapeKey::Enter);
  d.Key("10", TapeKey::Percent);
  d.Key("10", TapeKey::KeypadMinus);
  EXPECT_EQ(d.state.lines.back(), "=       netto     =        180.00*");
  EXPECT_EQ(d.Balance(), 0.0L);
}

// Percent with an empty entry drops the pending figure. The 5 that follows is then added plainly:
// 200 + 5 = 205.
TEST(TapePercent, PWithAnEmptyEntryDropsThePercentage) {
  TapeDriver d;
  d.Key("200", TapeKey::Enter);
  d.Key("10", TapeKey::Percent);
  d.Key("", TapeKey::Percent);
  EXPECT_EQ(d.state.PendingPercent.Widen(), 0.0L);
  d.Key("5", TapeKey::Enter);
  EXPECT_EQ(d.Balance(), 205.0L);
}

// With both a VAT rate and a percentage pending, Enter completes only the VAT: 200 × 1.25 = 250.
// The 10 % stays pending.
TEST(TapePercent, VatRateIsCompletedBeforeThePercentage) {
  TapeDriver d = WithRegisterFigures();
  d.Key("200", TapeKey::Enter);
  d.Key("10", TapeKey::Percent);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key(TapeKey::Enter);
  EXPECT_EQ(d.state.lines.back(), "=    inkl moms    =        250.00*");
  EXPECT_EQ(d.state.PendingPercent.Widen(), 10.0L);
}

// Applying the constant first clears the tape, so the 30 is dropped. It then counts on the typed
// 1000: 5 % gives 50, and a negative constant deducts, giving 950.
TEST(TapeConstant, NegativeConstantDeducts) {
  TapeDriver d = WithRegisterFigures();
  d.Key("30", TapeKey::Enter);
  d.Key("1000", TapeKey::ApplyConstant);
  EXPECT_EQ(d.state.lines, (Lines{"+         30.00   =         30.00", "---------- Nollställt ----------",
                                  "+      1 000.00   =      1 000.00", "%          5.00   =         50.00",
                                  "=       avdrag    =        950.00*"}));
  EXPECT_EQ(d.Balance(), 0.0L);
  EXPECT_EQ(d.state.LastTotal.Widen(), 950.0L);
  EXPECT_EQ(d.state.ClearedBalance.Widen(), 0.0L);  // the dropped balance is not kept
  EXPECT_FALSE(d.state.CorrectableTape);
}

// Storing 7,5 writes the constant into the register and asks for one register save. Corrections
// stay open. Applied to 200, 7.5 % is 15, giving a surcharge total of 215.
TEST(TapeConstant, StoredConstantAddsTheSurcharge) {
  TapeDriver d = WithRegisterFigures();
  d.Key("7,5", TapeKey::StoreConstant);
  EXPECT_EQ(d.reg.Constant().Widen(), Real6(7.5L).Widen());
  EXPECT_EQ(d.registerSaves, 1);
  EXPECT_TRUE(d.state.CorrectableTape);
  d.Key("200", TapeKey::ApplyConstant);
  EXPECT_EQ(d.state.lines.back(), "=      tillägg    =        215.00*");
  EXPECT_EQ(d.state.lines[d.state.lines.size() - 2], "%          7.50   =         15.00");
}

// An empty entry stores nothing and triggers no save.
TEST(TapeConstant, StoringNothingSavesNothing) {
  TapeDriver d = WithRegisterFigures();
  d.Key("", TapeKey::StoreConstant);
  EXPECT_EQ(d.registerSaves, 0);
  EXPECT_EQ(d.reg.Constant().Widen(), -5.0L);
}

// When the register holds no constant, the key only reports it. No line is written, the balance
// stays and corrections end.
TEST(TapeConstant, MissingConstantIsReported) {
  TapeDriver d;
  d.Key("50", TapeKey::Enter);
  d.Key("1000", TapeKey::ApplyConstant);
  EXPECT_EQ(d.messages, (Lines{"Du saknar värde på konstant!"}));
  EXPECT_EQ(d.state.lines.size(), 1u);
  EXPECT_EQ(d.Balance(), 50.0L);
  EXPECT_FALSE(d.state.CorrectableTape);
}

// Applying the constant leaves a pending percentage untouched.
TEST(TapeConstant, KeepsPendingFigures) {
  TapeDriver d = WithRegisterFigures();
  d.Key("10", TapeKey::Percent);
  d.Key("1000", TapeKey::ApplyConstant);
  EXPECT_EQ(d.state.PendingPercent.Widen(), 10.0L);
}

// --- the line limit ---

TapeDriver TapeOfLines(int count) {
  // Each Enter of 1 adds one row, so both the balance and the row count equal count.
  TapeDriver d = WithRegisterFigures();
  for (int i = 0; i < count; ++i) d.Key("1", TapeKey::Enter);
  return d;
}

// At 950 rows, Enter, keypad plus and keypad minus are refused. Each one is left unconsumed,
// reports the limit, and writes nothing. Row 951 stays without a code.
TEST(TapeLimit, EnterAndMinusRefusedAtNineHundredFifty) {
  TapeDriver d = TapeOfLines(950);
  EXPECT_EQ(d.state.Row(950).amount.Widen(), 1.0L);
  for (TapeKey key : {TapeKey::Enter, TapeKey::KeypadPlus, TapeKey::KeypadMinus}) {
    const TapeOutcome o = d.Key("5", key);
    EXPECT_FALSE(o.consumed);
    EXPECT_EQ(o.messages, (Lines{"Max 950 raderi räknaren!"}));
  }
  EXPECT_EQ(d.state.RowCount, 950);
  EXPECT_EQ(d.Balance(), 950.0L);
  EXPECT_EQ(d.state.Row(951).code, 0);
}

TEST(TapeLimit, CompletionReachesNineHundredFiftyOne) {
  TapeDriver d = TapeOfLines(949);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key(TapeKey::Enter);
  EXPECT_EQ(d.state.RowCount, 951);
  EXPECT_EQ(d.state.lines.size(), 951u);
  EXPECT_EQ(d.state.lines.back(), "=    inkl moms    =      1 186.25*");
  EXPECT_EQ(d.state.Row(950).code, 0);
  EXPECT_EQ(d.state.Row(951).code, 0);
}

// At the limit, Enter cannot complete the VAT, so the rate stays pending and one message is shown.
// The other keys still write lines: x2 (951), C (952), recall of 1900 (953), then the constant's
// separator, +100, % line and total (957).
TEST(TapeLimit, PendingRateWaitsAtTheLimitAndOtherKeysStillWork) {
  TapeDriver d = TapeOfLines(950);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key(TapeKey::Enter);
  EXPECT_EQ(d.state.PendingVatRate.Widen(), 25.0L);
  EXPECT_EQ(d.messages.size(), 1u);
  d.Key("2", TapeKey::Multiply);
  EXPECT_EQ(d.state.lines.back(), "x          2.00   =      1 900.00");
  d.Key("", TapeKey::Clear);
  EXPECT_EQ(d.state.lines.back(), "---------- Nollställt ----------");
  d.Key("", TapeKey::VatOrRecall);
  d.Key("100", TapeKey::ApplyConstant);
  EXPECT_EQ(d.state.RowCount, 957);
  EXPECT_EQ(d.state.lines.size(), 957u);
  // Every row after 950, up to the capacity, still has no code.
  for (int row = 951; row <= kTapeRowCapacity; ++row) EXPECT_EQ(d.state.Row(row).code, 0) << row;
}

// --- the balance in a foreign currency ---

CurrencyRegister CurrencyRegisterWithGaps() {
  // Slots 0 and 2 have a code and a rate. Slot 3 has only a country, and slot 5 has a code but no
  // rate.
  CurrencyRegister reg;
  reg.SetCurrencyCode(0, "EUR");
  reg.SetCountryName(0, "Euroland");
  reg.SetRateInSek(0, Real6(10.5L));
  reg.SetCurrencyCode(2, "USD");
  reg.SetCountryName(2, "USA");
  reg.SetRateInSek(2, Real6(9.0L));
  reg.SetCountryName(3, "Norge");  // a slot without code and rate
  reg.SetCurrencyCode(5, "DKK");
  reg.SetCountryName(5, "Danmark");
  return reg;
}

// A balance of 1000 at rate 10.5 gives 1000 / 10.5 = 95.238…, shown as 95,24, and 1000 × 10.5 = 10
// 500,00, grouped with no-break spaces.
TEST(TapeCurrency, BalanceConvertedBothWays) {
  const CurrencyRegister reg = CurrencyRegisterWithGaps();
  TapeState s;
  s.TapeBalance = Real6(1000.0L);
  const CurrencyPanelFigures f = RefreshCurrencyPanel(s, reg, 0);
  EXPECT_FALSE(f.missingRate);
  EXPECT_EQ(f.sekToCurrencyLabel, "SEK blir i EUR =");
  EXPECT_EQ(f.currencyToSekLabel, "EUR blir i SEK =");
  EXPECT_EQ(ShowRealText(f.currencyAmount, formats::Amount14()), "95,24");
  EXPECT_EQ(ShowRealText(f.sekAmount, formats::Amount14()), testing::WithNoBreakSpaces("10 500,00"));
  EXPECT_EQ(f.balance.Widen(), 1000.0L);
}

// A zero balance converts to zero without looking at the rate, so slot 3 is not reported.
TEST(TapeCurrency, EmptyBalanceNeedsNoRate) {
  const CurrencyRegister reg = CurrencyRegisterWithGaps();
  TapeState s;
  const CurrencyPanelFigures f = RefreshCurrencyPanel(s, reg, 3);
  EXPECT_FALSE(f.missingRate);
  EXPECT_EQ(f.currencyAmount.Widen(), 0.0L);
  EXPECT_EQ(f.sekAmount.Widen(), 0.0L);
}

// A nonzero balance on a slot without a rate sets missingRate, and the message names the slot's
// country.
TEST(TapeCurrency, MissingRateNamesTheCountry) {
  const CurrencyRegister reg = CurrencyRegisterWithGaps();
  TapeState s;
  s.TapeBalance = Real6(5.0L);
  const CurrencyPanelFigures f = RefreshCurrencyPanel(s, reg, 3);
  EXPECT_TRUE(f.missingRate);
  EXPECT_EQ(f.message, "Valutaindex saknas på Norge");
}

// A slot outside the register has no country and no code, so both the message and the label are
// left with empty gaps.
TEST(TapeCurrency, SlotOutsideTheRegisterCountsAsMissingRate) {
  const CurrencyRegister reg = CurrencyRegisterWithGaps();
  TapeState s;
  s.TapeBalance = Real6(5.0L);
  for (int slot : {-1, 10, 12345}) {
    const CurrencyPanelFigures f = RefreshCurrencyPanel(s, reg, slot);
    EXPECT_TRUE(f.missingRate);
    EXPECT_EQ(f.message, "Valutaindex saknas på ");
    EXPECT_EQ(f.sekToCurrencyLabel, "SEK blir i  =");
  }
}

// The tape's chooser lists the register as the currency page does (CurrencyLines).
TEST(TapeCurrency, ListHoldsSlotsWithACode) {
  // Only slots with a code are listed, in slot order. Slot 3 has a country but no code, so it is
  // skipped. Each text reads "code - country".
  const CurrencyRegister reg = CurrencyRegisterWithGaps();
  const std::vector<CurrencyLine> lines = CurrencyLines(reg);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].slot, 0);
  EXPECT_EQ(lines[1].slot, 2);
  EXPECT_EQ(lines[2].slot, 5);
  EXPECT_EQ(lines[1].text, "USD - USA");
  EXPECT_EQ(ChosenCurrencyLabel(reg, 5), "Total köpkurs i DKK =");
}

// With every slot coded, the list holds ten lines and line n maps to slot n.
TEST(TapeCurrency, FullRegisterListsLineEqualToSlot) {
  CurrencyRegister reg;
  for (int slot = 0; slot < kCurrencySlots; ++slot) reg.SetCurrencyCode(slot, "C" + std::to_string(slot));
  const std::vector<CurrencyLine> lines = CurrencyLines(reg);
  ASSERT_EQ(lines.size(), 10u);
  for (int line = 0; line < 10; ++line) EXPECT_EQ(LineOfSlot(lines, line), line);
}

}  // namespace
}  // namespace numora
