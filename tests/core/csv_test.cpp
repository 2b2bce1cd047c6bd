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
}

}  // namespace
}  // namespace numora
