// The interest printout: ranta.rpd byte for byte (left in RPD/ when the output choice is
// cancelled) and the PDF read back through poppler.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "finance/ui/field_ring_pages.h"
#include "report/data_file.h"
#include "support/pdf_text.h"

namespace numora::testing {
namespace {

// The data file and the PDF paths come from the host's shell directories. Expected reads a
// reference file from the test data's finance folder.
class InterestPrintTest : public RingPageTest<InterestPage> {
 protected:
  std::filesystem::path DataFile() const { return host.shell.ReportDir / "ranta.rpd"; }
  std::filesystem::path Pdf() const { return host.shell.ExportDir / "Ranta.pdf"; }
  static std::string Expected(const char* name) {
    return FileBytes(std::filesystem::path(NUMORA_TEST_DATA) / "finance" / name);
  }
};

TEST_F(InterestPrintTest, DataFileHoldsTheConfirmedFiguresAndTheShownDates) {
  EnterWorkedExample<InterestPage>(host);
  // Cancel stops the print at the chooser, so the data file stays and can be compared.
  host.chooser.answers = {kOutputCancel};
  host.Key("RantaLaneBelopp", Qt::Key_U);
  ASSERT_EQ(host.chooser.titles.size(), 1u);
  EXPECT_EQ(host.chooser.titles[0], QString());
  // The prompt has an empty title and offers all three outputs: screen, printer and PDF.
  EXPECT_TRUE(host.chooser.offers[0].screen && host.chooser.offers[0].printer && host.chooser.offers[0].pdf);
  EXPECT_EQ(FileBytes(DataFile()), Expected("interest_full_year.rpd"));
}

TEST_F(InterestPrintTest, AResetPagePrintsZerosAndBlankDates) {
  // The reset is called on the host directly, not through a key.
  host.ResetPage(kInterestPage);
  host.chooser.answers = {kOutputCancel};
  // F5 prints just as U does from the first field.
  host.Key("RantaLaneBelopp", Qt::Key_F5);
  EXPECT_EQ(FileBytes(DataFile()), Expected("interest_reset.rpd"));
}

TEST_F(InterestPrintTest, ADateTypedButNotConfirmedIsPrintedAsTyped) {
  EnterWorkedExample<InterestPage>(host);
  // The typed date is not confirmed, so the stored figures still hold 2009.
  host.Type("RantaStartDag", "20080101");  // no Enter
  host.chooser.answers = {kOutputCancel};
  host.MenuAction(MenuItem::UtskriftRanta)->trigger();
  const std::vector<std::string> lines = ReadDataLines(DataFile());
  // The data file has six tab-separated lines. Amounts use a decimal point and padding, unlike the
  // fields' comma.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "Räkna ränta från\t2008-01-01\t ");
  // The interest is still the confirmed 5 000.00, while the start date above is printed as typed.
  EXPECT_EQ(lines[5], "Ränta för perioden =\t \t      5 000.00 kr");
}

TEST_F(InterestPrintTest, PdfShowsLabelsDatesAndAmountsInTheirColumns) {
  EnterWorkedExample<InterestPage>(host);
  host.chooser.answers = {kOutputPdf};
  host.Key("RantaLaneBelopp", Qt::Key_U);
  ASSERT_TRUE(std::filesystem::exists(Pdf()));
  EXPECT_FALSE(std::filesystem::exists(DataFile()));  // erased after the export
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(u'|').toStdString();

  // Lines are compared word by word, so the column gaps in the PDF do not matter.
  const std::vector<std::string> lines = PdfWordLines(Pdf());
  EXPECT_TRUE(HasLine(lines, "Ränteberäkning på lån")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(HasLine(lines, "Lånebelopp i kronor 100 000.00 kr"));
  EXPECT_TRUE(HasLine(lines, "Räntesats i procent 5.00 %"));
  EXPECT_TRUE(HasLine(lines, "Räkna ränta från 2009-01-01"));
  EXPECT_TRUE(HasLine(lines, "Räkna ränta till 2009-12-31"));
  EXPECT_TRUE(HasLine(lines, "Ränta för perioden = 5 000.00 kr"));
  // The title must come before the first figure line.
  EXPECT_LT(std::find(lines.begin(), lines.end(), "Ränteberäkning på lån"),
            std::find(lines.begin(), lines.end(), "Lånebelopp i kronor 100 000.00 kr"));

  const std::vector<PdfWord> words = PdfWords(Pdf());
  // Labels start in one column, dates end in the next, amounts end in the last.
  const auto loan = WordsNamed(words, "Lånebelopp");
  const auto interest = WordsNamed(words, "Ränta");
  ASSERT_EQ(loan.size(), 1u);
  ASSERT_EQ(interest.size(), 1u);
  // Labels share a left edge, within 0.5 pt.
  EXPECT_NEAR(loan[0].xMin, interest[0].xMin, 0.5);
  const auto from = WordsNamed(words, "2009-01-01");
  const auto to = WordsNamed(words, "2009-12-31");
  ASSERT_EQ(from.size(), 1u);
  ASSERT_EQ(to.size(), 1u);
  // Dates share a right edge, so they are right-aligned in their column.
  EXPECT_NEAR(from[0].xMax, to[0].xMax, 0.5);
  const auto units = WordsNamed(words, "kr");
  const auto percent = WordsNamed(words, "%");
  // One kr is for the loan and one for the interest. All units end at the same x.
  ASSERT_EQ(units.size(), 2u);
  ASSERT_EQ(percent.size(), 1u);
  EXPECT_NEAR(units[0].xMax, units[1].xMax, 0.5);
  EXPECT_NEAR(units[0].xMax, percent[0].xMax, 0.5);
  // Each column ends before the next one starts: labels, then dates, then amounts.
  EXPECT_LT(loan[0].xMax, from[0].xMin);
  EXPECT_LT(from[0].xMax, units[0].xMin);
}

TEST_F(InterestPrintTest, AMissingReportDirectoryIsMadeForThePrintout) {
  std::filesystem::remove_all(host.shell.ReportDir);
  host.Key("RantaLaneBelopp", Qt::Key_U);
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
  EXPECT_EQ(host.chooser.titles.size(), 1);
  // The printout makes the report directory again, and the data file is written into it.
  EXPECT_TRUE(std::filesystem::is_regular_file(host.shell.ReportDir / "ranta.rpd"));  // the choice was cancelled
}

TEST_F(InterestPrintTest, AFileInPlaceOfTheReportDirectoryStopsThePrintoutWithAMessage) {
  std::filesystem::remove_all(host.shell.ReportDir);
  // A plain file now sits where the directory should be.
  std::ofstream(host.shell.ReportDir, std::ios::binary) << "x";
  host.Key("RantaLaneBelopp", Qt::Key_U);
  ASSERT_EQ(host.dialogs.messages.size(), 1);
  EXPECT_TRUE(host.dialogs.messages[0].startsWith("Kan ej skapa mappen "));
  // The printout stops before the output choice is ever offered.
  EXPECT_TRUE(host.chooser.titles.isEmpty());
}

}  // namespace
}  // namespace numora::testing
