// The printing sequence with the tape printout: data file, output choice, the three
// outputs and the messages when a directory is missing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"
#include "support/rows_of_lines.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "tape/tape_print.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::FileBytes;
using testing::PdfPageCount;

const std::vector<std::string> kTape = {
    "+         12.50   =         12.50",
    "+          7.50   =         20.00",
    "=    inkl moms    =         25.00*",
    "---------- Nollställt ----------",
};

const char* kTapeBytes =
    "+         12.50   =         12.50 \r\n"
    "+          7.50   =         20.00 \r\n"
    "=    inkl moms    =         25.00*\r\n"
    "---------- Nollst\xE4llt ---------- \r\n";

std::vector<std::string> TapeOf(int lines) {
  std::vector<std::string> tape;
  for (int i = 1; i <= lines; ++i)
    tape.push_back("+          1.00   =" + std::string(10, ' ') + std::to_string(i) + ".00");
  return tape;
}

class PrintTapeTest : public ::testing::Test {
 protected:
  // The tape page's printout (it refuses fewer than two lines before it gets here).
  bool PrintTape(const std::vector<std::string>& lines) {
    return PrintReport(host.Reports(), ReportId::Tape, TapeRows(lines));
  }
  fs::path DataFile() const { return host.shell.ReportDir / "counter.rpd"; }
  fs::path Pdf() const { return host.shell.ExportDir / "Remsa.pdf"; }
  FakeHost host;
};

TEST_F(PrintTapeTest, CancelLeavesTheDataFileAsWritten) {
  EXPECT_TRUE(PrintTape(kTape));  // the data file was written, whatever the choice
  ASSERT_EQ(host.chooser.titles.size(), 1);
  EXPECT_EQ(host.chooser.titles[0], QString());
  const OutputFlags& offered = host.chooser.offers[0];
  EXPECT_TRUE(offered.screen && offered.printer && offered.pdf);
  EXPECT_EQ(FileBytes(DataFile()), kTapeBytes);
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
  EXPECT_TRUE(host.printer.previews.empty());
  EXPECT_FALSE(fs::exists(Pdf()));
}

TEST_F(PrintTapeTest, TheNextRunEmptiesAndRewritesALeftFile) {
  PrintTape(TapeOf(30));
  PrintTape({"+          1.00   =          1.00", "+          2.00   =          3.00"});
  EXPECT_EQ(FileBytes(DataFile()),
            "+          1.00   =          1.00 \r\n"
            "+          2.00   =          3.00 \r\n");
}

TEST_F(PrintTapeTest, AMissingReportDirectoryIsMade) {
  fs::remove_all(host.shell.ReportDir);
  EXPECT_TRUE(PrintTape(kTape));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
  EXPECT_EQ(FileBytes(DataFile()), kTapeBytes);
  EXPECT_EQ(host.chooser.titles.size(), 1);
}

// A file where the folder should be is the user's: it is named, kept as it was, and the
// printout stops before the output choice.
TEST_F(PrintTapeTest, AReportDirectoryThatIsAFileIsSaidAndLeftAlone) {
  fs::remove_all(host.shell.ReportDir);
  std::ofstream(host.shell.ReportDir, std::ios::binary) << "mina rapporter";
  EXPECT_FALSE(PrintTape(kTape));
  EXPECT_EQ(host.dialogs.messages,
            QStringList{QString::fromStdString("Kan ej skapa mappen " + host.shell.ReportDir.string() +
                                               ": det finns redan en fil med det namnet.")});
  EXPECT_TRUE(host.chooser.titles.isEmpty());
  EXPECT_EQ(FileBytes(host.shell.ReportDir), "mina rapporter");
}

TEST_F(PrintTapeTest, PdfGoesToExportAndTheDataFileIsErased) {
  host.chooser.answers = {kOutputPdf};
  PrintTape(kTape);
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
  EXPECT_FALSE(fs::exists(DataFile()));
  EXPECT_EQ(FileBytes(Pdf()).substr(0, 5), "%PDF-");
  EXPECT_EQ(PdfPageCount(Pdf()), 1);
  EXPECT_TRUE(host.printer.previews.empty());
  EXPECT_TRUE(host.printer.prints.empty());
}

TEST_F(PrintTapeTest, AMissingExportDirectoryIsMadeForThePdf) {
  fs::remove_all(host.shell.ExportDir);
  host.chooser.answers = {kOutputPdf};
  PrintTape(kTape);
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
  EXPECT_FALSE(fs::exists(DataFile()));
  EXPECT_EQ(PdfPageCount(Pdf()), 1);
  const std::vector<std::string> lines = testing::PdfWordLines(Pdf(), 1);
  EXPECT_TRUE(testing::HasLine(lines, "+ 12.50 = 12.50"));
  EXPECT_TRUE(testing::HasLine(lines, "= inkl moms = 25.00*"));
}

TEST_F(PrintTapeTest, AnExportDirectoryThatIsAFileIsSaidAndNoPdfIsMade) {
  fs::remove_all(host.shell.ExportDir);
  std::ofstream(host.shell.ExportDir, std::ios::binary) << "inte en mapp";
  host.chooser.answers = {kOutputPdf};
  PrintTape(kTape);
  EXPECT_EQ(host.dialogs.messages,
            QStringList{QString::fromStdString("Kan ej skapa mappen " + host.shell.ExportDir.string() +
                                               ": det finns redan en fil med det namnet.")});
  EXPECT_EQ(FileBytes(host.shell.ExportDir), "inte en mapp");
  EXPECT_TRUE(host.progress.texts.isEmpty());  // nothing painted for a file that cannot be written
  EXPECT_FALSE(fs::exists(DataFile()));
}

// A disk that fills up while the PDF is written (the file size limit stands in for it, as
// real as a full disk to write(2)) is said, and the PDF written before stays whole.
TEST_F(PrintTapeTest, NUMORA_POSIX_ONLY(AFailedPdfWriteLeavesTheEarlierPdfWhole)) {
  const std::string earlier = "%PDF-1.4 the earlier printout";
  {
    std::ofstream out(Pdf(), std::ios::binary);
    out << earlier;
  }
  {
    testing::FileSizeLimit limit(1024);  // room for the data file, not for the PDF
    ASSERT_TRUE(limit.Set());
    host.chooser.answers = {kOutputPdf};
    PrintTape(kTape);
  }

  ASSERT_EQ(host.dialogs.messages.size(), 1);
  EXPECT_EQ(host.dialogs.messages[0],
            QString::fromStdString("Kan ej skapa PDF-fil " + Pdf().string() + ", fel nr " + std::to_string(EFBIG)));
  EXPECT_EQ(FileBytes(Pdf()), earlier);
  for (const auto& entry : fs::directory_iterator(host.shell.ExportDir))
    EXPECT_EQ(entry.path().filename(), "Remsa.pdf") << "no temporary file is left behind";
}

// --- long printouts: their progress, and Avbryt ---

// A tape of 100 lines prints on 4 pages.
constexpr int kLongTapeLines = 100;
constexpr int kLongTapePages = 4;

QString StepText(const char* what, int done, int steps) {
  return QStringLiteral("%1 … sida %2 av %3").arg(QString::fromUtf8(what)).arg(done).arg(steps);
}

class LongPrintoutTest : public PrintTapeTest {
 protected:
  // The printout with its status line caught.
  void PrintLongTape() {
    ReportHost reports = host.Reports();
    reports.showStatus = [this](const QString& text) { statuses << text; };
    PrintReport(reports, ReportId::Tape, TapeRows(TapeOf(kLongTapeLines)));
  }
  // Nothing in Export/ but the PDF: no temporary file is left of a stopped export.
  void ExpectOnlyThePdfInExport() const {
    for (const auto& entry : fs::directory_iterator(host.shell.ExportDir))
      EXPECT_EQ(entry.path().filename(), "Remsa.pdf") << "left behind: " << entry.path();
  }
  QStringList statuses;
};

TEST_F(LongPrintoutTest, ThePdfTellsItsProgressPageByPage) {
  host.chooser.answers = {kOutputPdf};
  PrintLongTape();
  QStringList expected;
  for (int page = 0; page <= kLongTapePages; ++page) expected << StepText("Skapar Remsa.pdf", page, kLongTapePages);
  EXPECT_EQ(host.progress.texts, expected);
  EXPECT_EQ(host.progress.jobs, 1);
  EXPECT_FALSE(host.progress.running);  // ended: the dialog is gone
  EXPECT_EQ(PdfPageCount(Pdf()), kLongTapePages);
  EXPECT_TRUE(testing::HasLine(testing::PdfWordLines(Pdf(), kLongTapePages), "+ 1.00 = 100.00"));
  EXPECT_TRUE(statuses.isEmpty());
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(LongPrintoutTest, AvbrytLeavesTheEarlierPdfWholeAndNoTemporaryFile) {
  const std::string earlier = "%PDF-1.4 the earlier printout";
  std::ofstream(Pdf(), std::ios::binary) << earlier;
  host.progress.cancelAfter = 2;
  host.chooser.answers = {kOutputPdf};
  PrintLongTape();
  EXPECT_EQ(FileBytes(Pdf()), earlier);
  ExpectOnlyThePdfInExport();
  EXPECT_EQ(host.progress.texts.last(), StepText("Skapar Remsa.pdf", 2, kLongTapePages));
  EXPECT_FALSE(host.progress.running);
  // Windows names the folder with either separator: the path is compared, not its spelling.
  QStringList shown = statuses;
  for (QString& status : shown) status.replace(u'\\', u'/');
  EXPECT_EQ(shown, QStringList{"Avbrutet: inget skrevs till " + QString::fromStdString(Pdf().generic_string()) + "."});
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
  EXPECT_FALSE(fs::exists(DataFile()));  // the printout ended, as a cancelled print dialog ends it
}

TEST_F(LongPrintoutTest, AvbrytWithNoEarlierPdfLeavesNone) {
  host.progress.cancelAfter = 1;
  host.chooser.answers = {kOutputPdf};
  PrintLongTape();
  EXPECT_FALSE(fs::exists(Pdf()));
  EXPECT_TRUE(fs::is_empty(host.shell.ExportDir));
}

// The next printout after a stopped one runs whole: the stop was that job's only.
TEST_F(LongPrintoutTest, TheNextPdfAfterAStoppedOneIsWhole) {
  host.progress.cancelAfter = 1;
  host.chooser.answers = {kOutputPdf};
  PrintLongTape();
  host.progress.cancelAfter = -1;
  host.chooser.answers = {kOutputPdf};
  PrintLongTape();
  EXPECT_EQ(host.progress.jobs, 2);
  EXPECT_EQ(PdfPageCount(Pdf()), kLongTapePages);
  ExpectOnlyThePdfInExport();
}

// The printer stops after the page that was painting; the status line says so.
TEST_F(LongPrintoutTest, AvbrytStopsThePrinter) {
  host.progress.cancelAfter = 1;
  host.chooser.answers = {kOutputPrinter};
  PrintLongTape();
  EXPECT_EQ(host.progress.texts.first(), StepText("Skriver ut remsan", 0, kLongTapePages));
  EXPECT_EQ(host.progress.texts.size(), 2);
  EXPECT_EQ(statuses, QStringList{"Utskriften avbröts."});
  EXPECT_FALSE(fs::exists(DataFile()));
}

TEST_F(LongPrintoutTest, AvbrytClosesThePreview) {
  host.progress.cancelAfter = 1;
  host.chooser.answers = {kOutputScreen};
  PrintLongTape();
  ASSERT_EQ(host.printer.previews.size(), 1u);
  EXPECT_TRUE(host.printer.previews[0].closedByItself);
  EXPECT_EQ(host.progress.texts.last(), StepText("Förbereder förhandsvisningen av remsan", 1, kLongTapePages));
}

TEST_F(LongPrintoutTest, AWholePreviewStaysOpen) {
  host.chooser.answers = {kOutputScreen};
  PrintLongTape();
  ASSERT_EQ(host.printer.previews.size(), 1u);
  EXPECT_FALSE(host.printer.previews[0].closedByItself);
  EXPECT_EQ(host.printer.previews[0].pages, kLongTapePages);
  EXPECT_FALSE(host.progress.running);  // the progress is gone while the user reads the preview
}

TEST_F(PrintTapeTest, ScreenShowsAMaximisedPreviewFitToWidth) {
  host.chooser.answers = {kOutputScreen};
  PrintTape(TapeOf(40));
  ASSERT_EQ(host.printer.previews.size(), 1u);
  EXPECT_TRUE(host.printer.previews[0].maximised);
  EXPECT_TRUE(host.printer.previews[0].fitToWidth);
  EXPECT_EQ(host.printer.previews[0].pages, 2);
  EXPECT_FALSE(fs::exists(DataFile()));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

// Where the desktop does not maximise it, the preview still opens big enough to show a page
// width, and once it is up it shows the top of page 1.
TEST_F(PrintTapeTest, ThePreviewOpensLargeAtTheTopOfTheFirstPage) {
  host.chooser.answers = {kOutputScreen};
  host.printer.showPreviewWindow = true;
  PrintTape(TapeOf(60));
  ASSERT_EQ(host.printer.previews.size(), 1u);
  const auto& seen = host.printer.previews[0];
  EXPECT_GE(seen.pages, 2);
  EXPECT_GE(seen.size.width(), 800);
  EXPECT_GE(seen.size.height(), 600);
  EXPECT_TRUE(seen.atTopOfFirstPage);
}

TEST_F(PrintTapeTest, PrinterAlwaysStartsFromOneCopy) {
  host.printer.copiesChosen = 3;
  host.chooser.answers = {kOutputPrinter, kOutputPrinter};
  PrintTape(TapeOf(40));
  PrintTape(TapeOf(40));
  ASSERT_EQ(host.printer.prints.size(), 2u);
  EXPECT_EQ(host.printer.prints[0].copiesShown, 1);
  EXPECT_EQ(host.printer.prints[1].copiesShown, 1);
  EXPECT_EQ(PdfPageCount(host.printer.printedFile), 2);
  EXPECT_FALSE(fs::exists(DataFile()));
}

TEST_F(PrintTapeTest, CancelledPrintDialogStillErasesTheDataFile) {
  host.printer.acceptPrintDialog = false;
  host.chooser.answers = {kOutputPrinter};
  PrintTape(kTape);
  EXPECT_EQ(host.printer.prints.size(), 1u);
  EXPECT_FALSE(fs::exists(host.printer.printedFile));
  EXPECT_FALSE(fs::exists(DataFile()));
}

// The accrual and leasing reports keep the copy count of the print before; the others
// start from one each time.
TEST(RunReport, CopiesResetOnlyWhereTheReportSaysSo) {
  const struct {
    ReportId id;
    int secondCopies;
  } cases[] = {{ReportId::Tape, 1},    {ReportId::Interest, 1}, {ReportId::Accrual, 3},
               {ReportId::Leasing, 3}, {ReportId::Annuity, 1},  {ReportId::AnnuityPlan, 1}};
  for (const auto& c : cases) {
    FakeHost host;
    host.printer.copiesChosen = 3;
    host.chooser.answers = {kOutputPrinter, kOutputPrinter};
    for (int run = 0; run < 2; ++run) {
      ReportFile file;
      ASSERT_TRUE(CreateReportFile(host.Reports(), InfoOf(c.id).dataFile, file));
      file.WriteRecord({"1", "2", "3"});
      ASSERT_TRUE(CloseReportFile(host.Reports(), file));
      RunReport(host.Reports(), c.id, {{"1", "2", "3"}});
    }
    ASSERT_EQ(host.printer.prints.size(), 2u) << InfoOf(c.id).dataFile;
    EXPECT_EQ(host.printer.prints[0].copiesShown, 1);
    EXPECT_EQ(host.printer.prints[1].copiesShown, c.secondCopies) << InfoOf(c.id).dataFile;
  }
}

// The preview is titled after what it shows, and a printout is queued under the same name.
TEST(RunReport, PreviewAndPrintJobAreNamedAfterTheReport) {
  const struct {
    ReportId id;
    const char* name;
  } cases[] = {
      {ReportId::Tape, "Remsa"},      {ReportId::Interest, "Ränta"},   {ReportId::Accrual, "Periodisering"},
      {ReportId::Leasing, "Leasing"}, {ReportId::Annuity, "Annuitet"}, {ReportId::AnnuityPlan, "Amorteringsplan"}};
  for (const auto& c : cases) {
    FakeHost host;
    host.chooser.answers = {kOutputScreen, kOutputPrinter};
    for (int run = 0; run < 2; ++run) {
      ASSERT_TRUE(PrintReport(host.Reports(), c.id, RowsOfLines({"1\t2\t3"})));
    }
    ASSERT_EQ(host.printer.previews.size(), 1u) << c.name;
    ASSERT_EQ(host.printer.prints.size(), 1u) << c.name;
    EXPECT_EQ(host.printer.previews[0].title, QString::fromUtf8(c.name));
    EXPECT_EQ(host.printer.prints[0].jobName, QString::fromUtf8(c.name));
  }
}

TEST(RunReport, EachReportExportsUnderItsOwnNameAndErasesItsOwnFile) {
  for (ReportId id : {ReportId::Tape, ReportId::Interest, ReportId::Accrual, ReportId::Leasing, ReportId::Annuity,
                      ReportId::AnnuityPlan}) {
    FakeHost host;
    host.chooser.answers = {kOutputPdf};
    ReportFile file;
    ASSERT_TRUE(CreateReportFile(host.Reports(), InfoOf(id).dataFile, file));
    file.WriteRecord({"1", "1", "2", "3"});
    ASSERT_TRUE(CloseReportFile(host.Reports(), file));
    RunReport(host.Reports(), id, {{"1", "1", "2", "3"}});
    EXPECT_TRUE(fs::exists(host.shell.ExportDir / InfoOf(id).pdfFile)) << InfoOf(id).pdfFile;
    EXPECT_FALSE(fs::exists(host.shell.ReportDir / InfoOf(id).dataFile));
    EXPECT_TRUE(host.dialogs.messages.isEmpty());
  }
}

TEST(RunReport, EraseFailureIsReportedWithTheCode) {
  FakeHost host;
  EraseReportFile(host.Reports(), "ranta.rpd");
  EXPECT_EQ(host.dialogs.messages, QStringList{"Kan ej radera rapportfil, fel nr 2"});
}

TEST(RunReport, NUMORA_POSIX_ONLY(AFailedCloseStopsThePrintoutWithTheCode)) {
  // The file is made, but its bytes are refused when they are flushed, as on a full disk.
  FakeHost host;
  ReportFile file;
  ASSERT_TRUE(CreateReportFile(host.Reports(), "counter.rpd", file));
  file.WriteLine("a line");
  bool closed = true;
  {
    testing::FileSizeLimit limit(0);
    ASSERT_TRUE(limit.Set());
    closed = CloseReportFile(host.Reports(), file);
  }
  EXPECT_FALSE(closed);
  EXPECT_EQ(host.dialogs.messages, QStringList{"Kan ej skapa rapportfil, fel nr " + QString::number(EFBIG)});
}

// A FIFO where a printout writes would hold the open until a reader came (the ctest
// timeout of NotAFile* suites fails the test then); a directory is no file. Either is named
// with what it is, and nothing is written: not the data file, not the PDF, not the
// spreadsheet.
TEST(NotAFileReport, WhereAPrintoutOrExportWritesItIsNamed) {
  struct Target {
    const char* name;
    fs::path (*path)(const FakeHost& host);
    const char* says;  // the message up to the path
  };
  const Target targets[] = {
      {"data file", [](const FakeHost& h) { return h.shell.ReportDir / "counter.rpd"; }, "Kan ej skapa rapportfil "},
      {"PDF", [](const FakeHost& h) { return h.shell.ExportDir / "Remsa.pdf"; }, "Kan ej skapa PDF-fil "},
      {"spreadsheet", [](const FakeHost& h) { return h.shell.ExportDir / "Remsa.csv"; }, "Kan ej skapa filen "},
  };
  for (const Target& target : targets) {
    for (const testing::NotAFile& thing : testing::kFifoAndDirectory) {
      SCOPED_TRACE(std::string(target.name) + " " + thing.name);
      FakeHost host;
      const fs::path path = target.path(host);
      ASSERT_TRUE(thing.make(path));
      host.chooser.answers = {kOutputPdf};
      if (std::string(target.name) == "spreadsheet")
        EXPECT_FALSE(ExportSpreadsheet(host.Reports(), ReportId::Tape, ReportRows{ReportRow{}}));
      else
        PrintReport(host.Reports(), ReportId::Tape, TapeRows(kTape));
      ASSERT_EQ(host.dialogs.messages.size(), 1);
      EXPECT_TRUE(host.dialogs.messages[0].startsWith(
          QString::fromStdString(target.says + path.string() + ": det " + thing.says)))
          << host.dialogs.messages[0].toStdString();
      EXPECT_FALSE(fs::is_regular_file(path));
    }
  }
}

}  // namespace
}  // namespace numora
