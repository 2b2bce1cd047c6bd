// The accrual printout: period.rpd byte for byte (left in RPD/ when the output choice is
// cancelled) and the PDF read back through poppler.
#include <gtest/gtest.h>

#include "finance/ui/field_ring_pages.h"
#include "support/pdf_text.h"

namespace numora::testing {
namespace {

// Fixture on the accrual ring page in the fake host, with the worked example available through
// EnterWorkedExample; it adds the paths of the report's data file and PDF in the shell's
// directories.
class AccrualPrintTest : public RingPageTest<AccrualPage> {
 protected:
  std::filesystem::path DataFile() const { return host.shell.ReportDir / "period.rpd"; }
  std::filesystem::path Pdf() const { return host.shell.ExportDir / "Periodisera.pdf"; }
  // Reads a reference file from the finance folder under NUMORA_TEST_DATA, for a byte-for-byte
  // comparison with the data file.
  static std::string Expected(const char* name) {
    return FileBytes(std::filesystem::path(NUMORA_TEST_DATA) / "finance" / name);
  }
};

TEST_F(AccrualPrintTest, DataFileHoldsTheSplitAndTheShownDates) {
  EnterWorkedExample<AccrualPage>(host);
  // A cancelled output choice leaves period.rpd in the report directory, so its bytes can be read.
  host.chooser.answers = {kOutputCancel};
  host.Key("DelaBelopp", Qt::Key_U);
  // Exactly one output choice was offered, so U printed once.
  ASSERT_EQ(host.chooser.titles.size(), 1u);
  EXPECT_EQ(FileBytes(DataFile()), Expected("accrual_premium.rpd"));
}

TEST_F(AccrualPrintTest, AResetPagePrintsZerosAndBlankDates) {
  // Nothing is entered before printing, so the page prints as opened: zero amounts and blank
  // dates.
  host.chooser.answers = {kOutputCancel};
  host.Key("DelaBelopp", Qt::Key_F5);
  EXPECT_EQ(FileBytes(DataFile()), Expected("accrual_reset.rpd"));
}

TEST_F(AccrualPrintTest, TheMenuItemPrintsToo) {
  EnterWorkedExample<AccrualPage>(host);
  host.chooser.answers = {kOutputCancel};
  // The menu item writes the same bytes as U in the amount field.
  host.MenuAction(MenuItem::UtskriftPeriodisera)->trigger();
  EXPECT_EQ(FileBytes(DataFile()), Expected("accrual_premium.rpd"));
}

TEST_F(AccrualPrintTest, PdfShowsLabelsDatesAndAmountsInTheirColumns) {
  EnterWorkedExample<AccrualPage>(host);
  host.chooser.answers = {kOutputPdf};
  host.Key("DelaBelopp", Qt::Key_U);
  ASSERT_TRUE(std::filesystem::exists(Pdf()));
  // Once the PDF is written, the data file is gone.
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(u'|').toStdString();

  const std::vector<std::string> lines = PdfWordLines(Pdf());
  EXPECT_TRUE(HasLine(lines, "Periodisering")) << ::testing::PrintToString(lines);
  // The PDF writes amounts with a point decimal and a space between thousands, so "1 200.00"
  // differs from the page's own comma form.
  EXPECT_TRUE(HasLine(lines, "Belopp att fördela i kronor 1 200.00 kr"));
  EXPECT_TRUE(HasLine(lines, "Belopp gäller från 2009-07-01"));
  EXPECT_TRUE(HasLine(lines, "Belopp gäller till 2010-06-30"));
  EXPECT_TRUE(HasLine(lines, "Visa avräkning per 2009-12-31"));
  EXPECT_TRUE(HasLine(lines, "Belopp för perioden före 2009-12-31 603.30 kr"));
  EXPECT_TRUE(HasLine(lines, "Belopp för perioden efter 2009-12-31 596.70 kr"));

  const std::vector<PdfWord> words = PdfWords(Pdf());
  // Dates start in one column (left-aligned), amounts end in the last (right-aligned).
  const auto settlement = WordsNamed(words, "2009-12-31");
  // The settlement date appears on three lines: its own and the two part labels. The start date
  // appears once, so each date's left edge must match within half a point.
  const auto start = WordsNamed(words, "2009-07-01");
  ASSERT_EQ(settlement.size(), 3u);
  ASSERT_EQ(start.size(), 1u);
  for (const PdfWord& date : settlement) EXPECT_NEAR(date.xMin, start[0].xMin, 0.5);
  // The three "kr" units share a right edge. The start date ends before the first unit begins, so
  // the date column lies left of the amounts.
  const auto units = WordsNamed(words, "kr");
  ASSERT_EQ(units.size(), 3u);
  EXPECT_NEAR(units[0].xMax, units[1].xMax, 0.5);
  EXPECT_NEAR(units[0].xMax, units[2].xMax, 0.5);
  EXPECT_LT(start[0].xMax, units[0].xMin);
}

TEST_F(AccrualPrintTest, ScreenPreviewShowsOnePageAndErasesTheDataFile) {
  EnterWorkedExample<AccrualPage>(host);
  host.chooser.answers = {kOutputScreen};
  host.Key("DelaBelopp", Qt::Key_U);
  // The screen choice gives one preview of one page, and the data file is erased afterwards.
  ASSERT_EQ(host.printer.previews.size(), 1u);
  EXPECT_EQ(host.printer.previews[0].pages, 1);
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

}  // namespace
}  // namespace numora::testing
