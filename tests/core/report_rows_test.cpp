// The typed cells of a printout: one figure written as the printout and its data file
// show it and as a spreadsheet gets it, and rows meant for one side only.
#include <gtest/gtest.h>

#include "core/report_rows.h"

namespace numora {
namespace {

TEST(ReportCell, EachKindPrintedAndInASheet) {
  const struct {
    ReportCell cell;
    const char* printed;
    const char* sheet;
  } cases[] = {
      {WordsCell("Ränta för perioden =", "Ränta för perioden"), "Ränta för perioden =", "Ränta för perioden"},
      {WordsCell("  "), "  ", "  "},
      {AmountCell(Real6(1234567.891L), " kr"), "  1 234 567.89 kr", "1234567,89"},
      {AmountCell(Real6(-7.25L), " %", 5, 2), "-7.25 %", "-7,25"},
      {OreCell(-123456789), "-1 234 567,89", "-1234567,89"},
      {OreCell(5), "0,05", "0,05"},
      {CountCell(7), "  7", "7"},
      {CountCell(1234, 0), "1234", "1234"},
      {DateCell(0, ""), " ", ""},
      {DateCell(0, "2009-01"), "2009-01", ""},  // typed, not yet a date: printed as shown
      {BlankCell(), " ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrintedText(c.cell), c.printed) << c.printed;
    EXPECT_EQ(SheetText(c.cell), c.sheet) << c.printed;
  }
}

TEST(ReportRows, EachSideTakesItsOwnRowsAndCells) {
  const ReportRows rows = {
      SheetOnlyRow({WordsCell("Uppgift"), WordsCell("Värde")}),
      LabelledFigure(WordsCell("Lånebelopp"), AmountCell(Real6(100.0L))),
      PrintOnlyRow({WordsCell("  ")}),
      {{PrintOnly(WordsCell("+ 1")), SheetOnly(WordsCell("Plus")), WordsCell("a\tb", "a b")}},
  };
  EXPECT_EQ(DataLines(rows), (std::vector<std::string>{"Lånebelopp\t \t        100.00", "  ", "+ 1\ta\tb"}));
  EXPECT_EQ(PrintedRecords(rows), (std::vector<std::vector<std::string>>{
                                      {"Lånebelopp", " ", "        100.00"}, {"  "}, {"+ 1", "a\tb"}}));
  EXPECT_EQ(SheetRows(rows),
            (std::vector<CsvRow>{{"Uppgift", "Värde"}, {"Lånebelopp", "100,00"}, {"Plus", "a b"}}));
}

}  // namespace
}  // namespace numora
