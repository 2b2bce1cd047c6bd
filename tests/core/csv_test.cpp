// Files for a spreadsheet: the bytes a Swedish spreadsheet opens without asking, and the
// reader the tests use to read them back.
#include "core/csv.h"

#include <gtest/gtest.h>

#include "core/amounts.h"

namespace numora {
namespace {

TEST(CsvText, BomSemicolonsAndCrLf) {
  EXPECT_EQ(CsvText({{"a", "b"}, {"1,50", ""}}),
            "\xEF\xBB\xBF"
            "a;b\r\n1,50;\r\n");
  EXPECT_EQ(CsvText({}), "\xEF\xBB\xBF");
}

TEST(CsvText, QuotesWhatWouldSplitOrLoseAField) {
  struct Case {
    const char* field;
    const char* written;
  } cases[] = {
      {"plain", "plain"},
      {"a;b", "\"a;b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {" padded ", "\" padded \""},
      {"inner space", "inner space"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvText({{c.field}}), std::string(kUtf8Bom) + c.written + "\r\n") << c.field;
    EXPECT_EQ(ReadCsvText(CsvText({{c.field, "x"}})), (std::vector<CsvRow>{{c.field, "x"}})) << c.field;
  }
}

// A cell a spreadsheet could run as a formula is written as text with an apostrophe in
// front; the numbers CsvNumber writes, and everything else, stay as they are.
TEST(CsvText, WritesNoCellThatASpreadsheetWouldRun) {
  struct Case {
    const char* field;
    const char* written;
  } cases[] = {
      {"=1+1", "'=1+1"},
      {"=HYPERLINK(\"http://x\";\"klicka\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"klicka\"\")\""},
      {"+46 8 123", "'+46 8 123"},
      {"+5", "'+5"},
      {"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
      {"- 5", "'- 5"},
      {"-", "'-"},
      {"-rabatt", "'-rabatt"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1+1", "'\t=1+1"},
      {"\r=1+1", "\"'\r=1+1\""},
      {"-200,00", "-200,00"},
      {"-5", "-5"},
      {"0,00", "0,00"},
      {"1250,00", "1250,00"},
      {"-,5", "'-,5"},
      {"-5,", "'-5,"},
      {"-1,5E3", "'-1,5E3"},
      {"2026-12-16", "2026-12-16"},
      {"Summa brutto", "Summa brutto"},
      {"a=1", "a=1"},
      {" =1+1", "\" =1+1\""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvText({{c.field}}), std::string(kUtf8Bom) + c.written + "\r\n") << c.field;
    EXPECT_EQ(StartsAsFormula(c.field), c.written[0] == '\'' || std::string_view(c.written).starts_with("\"'"))
        << c.field;
  }
}

TEST(CsvText, ANeutralisedCellIsNeverOneToNeutraliseAgain) {
  for (const char* field : {"=1+1", "+5", "-x", "@a", "\tb", "\rc"}) {
    EXPECT_FALSE(StartsAsFormula(SheetField(field))) << field;
    EXPECT_EQ(SheetField(SheetField(field)), SheetField(field)) << field;
  }
}

TEST(CsvNumber, RoundsAsThePrintoutsAndUsesADecimalComma) {
  struct Case {
    Extended x;
    int decimals;
    const char* text;
  } cases[] = {
      {1234567.891L, 2, "1234567,89"},  {-0.005L, 2, "-0,01"}, {2.675L, 2, "2,68"}, {0.0L, 2, "0,00"}, {5.0L, 0, "5"},
      {99999999.99L, 2, "99999999,99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvNumber(c.x, c.decimals), c.text) << static_cast<double>(c.x);
    std::string printed = RoundedFixed(c.x, c.decimals);
    for (char& ch : printed)
      if (ch == '.') ch = ',';
    EXPECT_EQ(CsvNumber(c.x, c.decimals), printed);
  }
}

TEST(CsvDate, IsoDatesAndAbsentOnes) {
  EXPECT_EQ(CsvDate(DayNumber(CivilDate{2008, 1, 1})), "2008-01-01");
  EXPECT_EQ(CsvDate(DayNumber(CivilDate{3999, 12, 31})), "3999-12-31");
  EXPECT_EQ(CsvDate(0), "");
  EXPECT_EQ(CsvDate(-5), "");
}

TEST(ReadCsvText, ReadsBackWhatWasWritten) {
  const std::vector<CsvRow> rows{{"Uppgift", "Värde"}, {"Lånebelopp; i kronor", "100000,00"}, {"", ""}};
  EXPECT_EQ(ReadCsvText(CsvText(rows)), rows);
  // The cells as written: a note that would be a formula comes back with its apostrophe.
  EXPECT_EQ(ReadCsvText(CsvText({{"=A1;B1", "-200,00"}})), (std::vector<CsvRow>{{"'=A1;B1", "-200,00"}}));
}

// Rows for the clipboard: a cell a TAB, a row a line; nothing a spreadsheet would run,
// and no TAB or line end inside a cell to open another.
TEST(TabSeparatedText, OneCellATabOneRowALine) {
  EXPECT_EQ(TabSeparatedText({{"Betalning 1", "937,50", "6 500,00"}, {"Summa", "", "-12,00"}}),
            "Betalning 1\t937,50\t6 500,00\nSumma\t\t-12,00\n");
  EXPECT_EQ(TabSeparatedText({{"=1+1", "a\tb", "c\r\nd"}}), "'=1+1\ta b\tc  d\n");
  EXPECT_EQ(TabSeparatedText({}), "");
}

}  // namespace
}  // namespace numora
