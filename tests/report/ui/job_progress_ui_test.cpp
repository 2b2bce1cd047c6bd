// The progress of a long printout or export: the texts it tells, the program's dialog (not
// before half a second, then modal with "Avbryt", the window painting meanwhile), and a
// long spreadsheet export stopped half-way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/csv.h"
#include "report/ui/export_sheet.h"
#include "report/ui/job_progress.h"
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

const QString kNbsp(QChar(0x00A0));

TEST(GroupedCount, GroupsByThreesWithNoBreakSpaces) {
  const struct {
    int n;
    const char* text;  // with '_' for the no-break space
  } cases[] = {{0, "0"},        {12, "12"},          {999, "999"},           {1000, "1_000"},
               {7143, "7_143"}, {200000, "200_000"}, {1234567, "1_234_567"}, {-4500, "-4_500"}};
  for (const auto& c : cases)
    EXPECT_EQ(GroupedCount(c.n), QString::fromLatin1(c.text).replace(QLatin1Char('_'), kNbsp)) << c.n;
}

TEST(ProgressText, SaysTheJobAndWhereItIs) {
  EXPECT_EQ(ProgressText(QStringLiteral("Skriver ut remsan"), QStringLiteral("sida"), 12, 7143),
            QStringLiteral("Skriver ut remsan … sida 12 av 7") + kNbsp + QStringLiteral("143"));
}

// Every dialog of the program that is shown, counted as it shows.
class ShownProgressDialogs : public QObject {
 public:
  ShownProgressDialogs() { qApp->installEventFilter(this); }
  ~ShownProgressDialogs() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched)) ++count;
    return false;
  }
};

// A window that counts its paints.
class PaintedWindow : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

class QtJobProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override { progress.End(); }
  QProgressDialog* Dialog() const { return window.findChild<QProgressDialog*>(); }
  // A job's first step, then past the half second.
  void StepPastHalfASecond() {
    EXPECT_TRUE(progress.Step(QStringLiteral("Skapar Remsa.pdf … sida 0 av 9"), 0, 9));
    QTest::qSleep(static_cast<int>(QtJobProgress::kShowAfter.count()) + 100);
    EXPECT_TRUE(progress.Step(QStringLiteral("Skapar Remsa.pdf … sida 1 av 9"), 1, 9));
  }

  PaintedWindow window;
  QtJobProgress progress{&window};
  ShownProgressDialogs shown;
};

TEST_F(QtJobProgressTest, AShortJobShowsNothing) {
  for (int step = 0; step <= 200; ++step) ASSERT_TRUE(progress.Step(QStringLiteral("Skapar"), step, 200));
  progress.End();
  EXPECT_EQ(shown.count, 0);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(QtJobProgressTest, ALongJobShowsItsStepAndAvbrytOverTheWindow) {
  StepPastHalfASecond();
  QProgressDialog* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(shown.count, 1);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(dialog->labelText(), QStringLiteral("Skapar Remsa.pdf … sida 1 av 9"));
  EXPECT_EQ(dialog->value(), 1);
  EXPECT_EQ(dialog->maximum(), 9);
  auto* avbryt = dialog->findChild<QPushButton*>();
  ASSERT_NE(avbryt, nullptr);
  EXPECT_EQ(avbryt->text(), QStringLiteral("Avbryt"));
  EXPECT_TRUE(progress.Step(QStringLiteral("Skapar Remsa.pdf … sida 2 av 9"), 2, 9));
  EXPECT_EQ(dialog->labelText(), QStringLiteral("Skapar Remsa.pdf … sida 2 av 9"));
  progress.End();
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(QtJobProgressTest, AvbrytStopsTheJob) {
  StepPastHalfASecond();
  ASSERT_NE(Dialog(), nullptr);
  QTest::mouseClick(Dialog()->findChild<QPushButton*>(), Qt::LeftButton);
  EXPECT_FALSE(progress.Step(QStringLiteral("Skapar"), 2, 9));
}

TEST_F(QtJobProgressTest, EscInTheDialogStopsTheJob) {
  StepPastHalfASecond();
  ASSERT_NE(Dialog(), nullptr);
  QTest::keyClick(Dialog(), Qt::Key_Escape);
  EXPECT_FALSE(progress.Step(QStringLiteral("Skapar"), 2, 9));
}

// Until the dialog shows, the job has the program to itself; from then on every step lets
// the window paint and the program's timers run.
TEST_F(QtJobProgressTest, TheWindowPaintsWhileTheDialogShows) {
  bool timerRan = false;
  QTimer::singleShot(0, &window, [&] { timerRan = true; });
  EXPECT_TRUE(progress.Step(QStringLiteral("Skapar"), 0, 9));
  EXPECT_FALSE(timerRan);
  QTest::qSleep(static_cast<int>(QtJobProgress::kShowAfter.count()) + 100);
  EXPECT_TRUE(progress.Step(QStringLiteral("Skapar"), 1, 9));
  EXPECT_TRUE(timerRan);
  window.paints = 0;
  window.update();
  EXPECT_TRUE(progress.Step(QStringLiteral("Skapar"), 2, 9));
  EXPECT_GT(window.paints, 0);
}

TEST_F(QtJobProgressTest, TheNextJobStartsItsClockAnew) {
  StepPastHalfASecond();
  progress.End();
  EXPECT_TRUE(progress.Step(QStringLiteral("Exporterar"), 0, 5));
  EXPECT_TRUE(progress.Step(QStringLiteral("Exporterar"), 1, 5));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(shown.count, 1);
}

// The whole printout of a short tape with the program's own progress: no dialog flashes.
TEST(ShortPrintout, ShowsNoProgress) {
  FakeHost host;
  QtJobProgress progress;
  ShownProgressDialogs shown;
  ReportHost reports = host.Reports();
  reports.progress = &progress;
  host.chooser.answers = {kOutputPdf};
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back("+          1.00   =          " + std::to_string(i) + ".00");
  ASSERT_TRUE(PrintReport(reports, ReportId::Tape, TapeRows(lines)));
  EXPECT_EQ(testing::PdfPageCount(host.shell.ExportDir / "Remsa.pdf"), 2);
  EXPECT_EQ(shown.count, 0);
}

// --- a long spreadsheet export ---

ReportRows ManyRows(int count) {
  ReportRows rows{{{WordsCell("Operation"), WordsCell("Belopp"), WordsCell("Saldo"), WordsCell("Anteckning")}}};
  for (int i = 1; i < count; ++i)
    rows.push_back({{WordsCell("Plus"), WordsCell("1,00"), WordsCell(std::to_string(i) + ",00"), WordsCell("")}});
  return rows;
}

class LongExportTest : public ::testing::Test {
 protected:
  bool Export() {
    ReportHost reports = host.Reports();
    reports.showStatus = [this](const QString& text) { statuses << text; };
    return ExportSpreadsheet(reports, ReportId::Tape, rows);
  }
  fs::path Csv() const { return host.shell.ExportDir / "Remsa.csv"; }
  FakeHost host;
  ReportRows rows = ManyRows(5000);
  QStringList statuses;
};

TEST_F(LongExportTest, TellsItsRowsAndWritesTheWholeFile) {
  ASSERT_TRUE(Export());
  const QString of = QStringLiteral(" av 5") + kNbsp + QStringLiteral("000");
  EXPECT_EQ(host.progress.texts, (QStringList{"Exporterar till Remsa.csv … rad 0" + of,
                                              "Exporterar till Remsa.csv … rad 2" + kNbsp + "000" + of,
                                              "Exporterar till Remsa.csv … rad 4" + kNbsp + "000" + of,
                                              "Exporterar till Remsa.csv … rad 5" + kNbsp + "000" + of}));
  EXPECT_FALSE(host.progress.running);
  EXPECT_EQ(FileBytes(Csv()), CsvText(SheetRows(rows)));
}

TEST_F(LongExportTest, AvbrytKeepsTheEarlierFileAndLeavesNoTemporary) {
  std::ofstream(Csv(), std::ios::binary) << "the earlier export";
  host.progress.cancelAfter = 2000;
  EXPECT_FALSE(Export());
  EXPECT_EQ(FileBytes(Csv()), "the earlier export");
  for (const auto& entry : fs::directory_iterator(host.shell.ExportDir))
    EXPECT_EQ(entry.path().filename(), "Remsa.csv") << "left behind: " << entry.path();
  // Windows names the folder with either separator: the path is compared, not its spelling.
  QStringList shown = statuses;
  for (QString& status : shown) status.replace(u'\\', u'/');
  EXPECT_EQ(shown, QStringList{"Avbrutet: inget skrevs till " + QString::fromStdString(Csv().generic_string()) + "."});
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(LongExportTest, AMissingExportFolderIsMade) {
  fs::remove_all(host.shell.ExportDir);
  ASSERT_TRUE(Export());
  EXPECT_EQ(FileBytes(Csv()), CsvText(SheetRows(rows)));
  EXPECT_EQ(statuses.size(), 1);
}

}  // namespace
}  // namespace numora
