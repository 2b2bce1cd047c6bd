// The tape for a spreadsheet: an amount carries the sign of what its line did to the
// balance, whether the line is shown as typed, rewritten by a correction or replayed from
// the log; every label is a word that a spreadsheet takes as text.
#include <gtest/gtest.h>

#include "support/test_register.h"
#include "tape/tape_driver.h"
#include "tape/tape_print.h"

namespace numora {
namespace {

using testing::TapeDriver;

// With an empty list of notes, each row has the three columns Operation, Belopp and Saldo, as the
// expected rows in the tests below show.
std::vector<CsvRow> Sheet(const TapeState& tape) { return SheetRows(TapeReportRows(tape.lines, {})); }

// The sum of the Belopp column, in cents.
long long AmountCents(const std::vector<CsvRow>& rows) {
  // Row 0 is the header and is skipped. Dropping the comma turns "1000,00" into 100000 cents, and
  // std::stoll keeps a leading minus. Amounts left empty, as on totals and separators, add
  // nothing. For the first test this gives 100000 - 20000 + 5000 = 85000.
  long long sum = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::string digits = rows[i][1];
    std::erase(digits, ',');
    if (!digits.empty()) sum += std::stoll(digits);
  }
  return sum;
}

TEST(TapeSheet, AMinusKeepsItsSignWhenAnotherLineIsCorrected) {
  TapeDriver d;
  d.Key("1000", TapeKey::Enter);
  d.Key("200", TapeKey::KeypadMinus);
  d.Key("50", TapeKey::Enter);
  EXPECT_EQ(Sheet(d.state), (std::vector<CsvRow>{{"Operation", "Belopp", "Saldo"},
                                                 {"Plus", "1000,00", "1000,00"},
                                                 {"Minus", "-200,00", "800,00"},
                                                 {"Plus", "50,00", "850,00"}}));
  EXPECT_EQ(AmountCents(Sheet(d.state)), 85000);

  d.doc.Correct(0, Real6(1100.0L), AmountSign::AsTyped);
  ASSERT_EQ(d.state.lines[1], "-       -200.00   =        900.00");  // the tape as it always showed it
  const std::vector<CsvRow> corrected{{"Operation", "Belopp", "Saldo"},
                                      {"Plus", "1100,00", "1100,00"},
                                      {"Minus", "-200,00", "900,00"},
                                      {"Plus", "50,00", "950,00"}};
  EXPECT_EQ(Sheet(d.state), corrected);
  EXPECT_EQ(AmountCents(Sheet(d.state)), 95000);
  // The tape rebuilt by replaying the logged actions must give the same sheet as the corrected
  // document.
  EXPECT_EQ(Sheet(ReplayLog(d.doc.Actions())), corrected);
}

// Each way a + or - line gets its sign, after 1000 Enter: the line as typed, and again once
// line 1 is corrected to 1100 and every line is rewritten from the rows.
TEST(TapeSheet, EveryWayOfSigningAnAmountGivesItsEffectTypedAndCorrected) {
  // typed is the entry text, key is the key that takes it, and operation and amount are the
  // expected Operation and Belopp cells. Subtracting -250 adds to the balance, so its row stays
  // Minus with a positive 250,00 and the balance becomes 1250.
  struct Case {
    const char* typed;
    TapeKey key;
    const char* operation;
    const char* amount;
  } cases[] = {
      {"250", TapeKey::Enter, "Plus", "250,00"},         {"250", TapeKey::KeypadPlus, "Plus", "250,00"},
      {"-250", TapeKey::Enter, "Minus", "-250,00"},      {"-250", TapeKey::KeypadPlus, "Minus", "-250,00"},
      {"250", TapeKey::KeypadMinus, "Minus", "-250,00"}, {"-250", TapeKey::KeypadMinus, "Minus", "250,00"},
      {"0,01", TapeKey::KeypadMinus, "Minus", "-0,01"},
  };
  for (const Case& c : cases) {
    TapeDriver d;
    d.Key("1000", TapeKey::Enter);
    d.Key(c.typed, c.key);
    // Index 2 is the second tape line, since row 0 is the header.
    const CsvRow typed = Sheet(d.state).at(2);
    EXPECT_EQ(typed[0], c.operation) << d.state.lines[1];
    EXPECT_EQ(typed[1], c.amount) << d.state.lines[1];
    // The amounts sum to the Saldo shown on that row. For 1000 then -250 with Enter, the sum is
    // 75000 cents, and "750,00" with its comma removed is also 75000.
    EXPECT_EQ(AmountCents(Sheet(d.state)), std::stoll(std::string(typed[2]).erase(typed[2].find(','), 1)));

    d.doc.Correct(0, Real6(1100.0L), AmountSign::AsTyped);
    const CsvRow corrected = Sheet(d.state).at(2);
    EXPECT_EQ(corrected[0], c.operation) << d.state.lines[1];
    EXPECT_EQ(corrected[1], c.amount) << d.state.lines[1];
    // The corrected balance is 100 higher in every case, so the sum is checked against a replay of
    // the log rather than a fixed number.
    EXPECT_EQ(AmountCents(Sheet(d.state)), AmountCents(Sheet(ReplayLog(d.doc.Actions()))));
  }
}

TEST(TapeSheet, ACorrectionWithAKeypadSignSignsTheNewAmount) {
  // A keypad sign on the correction decides the sign of the new amount, whatever key the line was
  // first typed with: Negative gives -300,00 and Positive gives 300,00 on the former minus line.
  for (const auto& [sign, amount] : {std::pair{AmountSign::Negative, "-300,00"}, {AmountSign::Positive, "300,00"}}) {
    TapeDriver d;
    d.Key("1000", TapeKey::Enter);
    d.Key("200", TapeKey::KeypadMinus);
    d.doc.Correct(1, Real6(300.0L), sign);
    EXPECT_EQ(Sheet(d.state).at(2)[1], amount);
  }
}

TEST(TapeSheet, TotalsVatPartsFactorsAndTheSeparatorAreWords) {
  TapeDriver d;
  testing::SetTestVatAndConstant(d.reg);
  d.Key("100", TapeKey::Enter);
  d.Key("2", TapeKey::Multiply);
  d.Key("4", TapeKey::Divide);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key("1", TapeKey::Enter);  // inkl moms
  d.Key("100", TapeKey::Enter);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key("1", TapeKey::KeypadMinus);  // exkl moms
  d.Key("200", TapeKey::Enter);
  d.Key("10", TapeKey::Percent);
  d.Key("1", TapeKey::KeypadPlus);  // brutto
  d.Key("200", TapeKey::Enter);
  d.Key("10", TapeKey::Percent);
  d.Key("1", TapeKey::KeypadMinus);       // netto
  d.Key("-100", TapeKey::ApplyConstant);  // avdrag, after a separator
  d.reg.SetConstant(Real6(5.0L));
  d.Key("100", TapeKey::ApplyConstant);  // tillägg
  const std::vector<CsvRow> rows = Sheet(d.state);
  // Total rows leave Belopp empty. A Procent row shows the rate as its amount and the part as its
  // Saldo, so 25,00 of 50,00 gives 12,50 and the total is 62,50. Separator rows carry no figures.
  const std::vector<CsvRow> expected{
      {"Operation", "Belopp", "Saldo"}, {"Plus", "100,00", "100,00"},    {"Gånger", "2,00", "200,00"},
      {"Delat med", "4,00", "50,00"},   {"Procent", "25,00", "12,50"},   {"Summa inkl moms", "", "62,50"},
      {"Plus", "100,00", "100,00"},     {"Procent", "20,00", "20,00"},   {"Summa exkl moms", "", "80,00"},
      {"Plus", "200,00", "200,00"},     {"Procent", "10,00", "20,00"},   {"Summa brutto", "", "220,00"},
      {"Plus", "200,00", "200,00"},     {"Procent", "10,00", "20,00"},   {"Summa netto", "", "180,00"},
      {"Nollställt", "", ""},           {"Plus", "-100,00", "-100,00"},  {"Procent", "5,00", "-5,00"},
      {"Summa avdrag", "", "-95,00"},   {"Nollställt", "", ""},          {"Plus", "100,00", "100,00"},
      {"Procent", "5,00", "5,00"},      {"Summa tillägg", "", "105,00"},
  };
  EXPECT_EQ(rows, expected);
  // Every cell must pass StartsAsFormula as false, including the amounts that begin with a minus
  // sign.
  for (const CsvRow& row : rows)
    for (const std::string& field : row) EXPECT_FALSE(StartsAsFormula(field)) << field;
}

TEST(TapeSheet, AnAmountAfterATotalOrTheSeparatorCountsFromZero) {
  TapeDriver d;
  d.reg.SetVatRate(1, Real6(25.0L));
  d.Key("100", TapeKey::Enter);
  d.Key("1", TapeKey::VatOrRecall);
  d.Key("1", TapeKey::Enter);
  d.Key("30", TapeKey::KeypadMinus);  // the balance after a total is 0
  d.Key(TapeKey::Clear);
  d.Key("-40", TapeKey::KeypadMinus);
  const std::vector<CsvRow> rows = Sheet(d.state);
  // The seven rows are the header, the 100, the VAT part, the total and the three rows checked
  // below.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[4], (CsvRow{"Minus", "-30,00", "-30,00"}));
  EXPECT_EQ(rows[5], (CsvRow{"Nollställt", "", ""}));
  // After the separator the balance starts from 0 again, so subtracting -40 gives an amount of
  // 40,00 and a balance of 40,00.
  EXPECT_EQ(rows[6], (CsvRow{"Minus", "40,00", "40,00"}));
}

// The second argument holds one note per line. A non-empty note adds a fourth column, Anteckning,
// while notes that are all empty leave three columns.
TEST(TapeSheet, NotesAreTheirOwnColumnAsTyped) {
  const std::vector<CsvRow> rows =
      SheetRows(TapeReportRows({"+        100.00   =        100.00", "+         50.00   =        150.00"}, {"", "=1+1"}));
  EXPECT_EQ(rows.front(), (CsvRow{"Operation", "Belopp", "Saldo", "Anteckning"}));
  EXPECT_EQ(rows[2], (CsvRow{"Plus", "50,00", "150,00", "=1+1"}));  // CsvText makes it text
  EXPECT_EQ(SheetRows(TapeReportRows({"+        100.00   =        100.00"}, {""})).front().size(), 3u);
}

}  // namespace
}  // namespace numora
