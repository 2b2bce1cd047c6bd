// "Visa plan": the plan window of the example loan (1 000 000 kr, 4,5 %, 25 years, 12 a
// year), rounded as a bank's plan by default and exact as the printout on choice; its
// chart, its keys, the choice kept between runs, and Ctrl+E and Ctrl+P following it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "core/csv.h"
#include "core/settings_file.h"
#include "finance/ui/annuity_page.h"
#include "finance/ui/plan_window.h"
#include "report/data_file.h"
#include "report/ui/report_seams.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/pdf_text.h"
#include "support/printed_figure.h"

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

// "1 234,56" in öre.
std::int64_t Ore(const QString& shown) {
  std::int64_t ore = 0;
  for (QChar c : shown)
    if (c.isDigit()) ore = ore * 10 + c.digitValue();
  return shown.startsWith(u'-') ? -ore : ore;
}

class PlanWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();
    TypeLoan("1000000");
  }
  void TypeLoan(const char* amount) {
    f.Action(MenuItem::AktiveraAnnuitet)->trigger();
    f.Find("AnnuitetData1")->setFocus();
    for (const char* v : {amount, "4,5", "25", "12"}) {
      QTest::keyClicks(f.Focused(), QString::fromUtf8(v));
      f.KeyOnFocus(Qt::Key_Return);
    }
  }
  // "Visa plan" from the menu; the window's keys are its own once it is the active window.
  void OpenWindow() {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Form()));
    f.Action(MenuItem::VisaPlan)->trigger();
    ASSERT_NE(Window(), nullptr);
    for (int tries = 0; tries < 50 && QApplication::activeWindow() != Window(); ++tries) {
      Window()->activateWindow();
      QTest::qWait(10);
    }
    ASSERT_EQ(QApplication::activeWindow(), Window());
  }
  AnnuityPage* Page() { return static_cast<AnnuityPage*>(&f.Form().Page(kAnnuityPage)); }
  PlanWindow* Window() { return Page()->PlanWindowMade(); }
  QTreeWidget* Table() { return f.Find<QTreeWidget>("PlanTabell"); }
  QComboBox* Choice() { return f.Find<QComboBox>("PlanVal"); }
  // Chooses a plan with the keyboard: Alt+P (the caption "&Plan:") to the choice, then an
  // arrow key.
  void ChooseWithKeys(Qt::Key arrow) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), Choice());
    QTest::keyClick(Choice(), arrow);
  }
  // The printout's records, left in RPD/ by a cancelled output choice.
  std::vector<std::vector<std::string>> Printed() {
    f.chooser.answers = {kOutputCancel};
    f.Action(MenuItem::UtskriftAnnuitet)->trigger();
    std::vector<std::vector<std::string>> records;
    for (const std::string& line : ReadDataLines(f.Dir() / "RPD" / "annuitet.rpd"))
      records.push_back(SplitTabFields(line));
    return records;
  }
  std::vector<CsvRow> Exported() { return ReadCsvText(FileBytes(f.Dir() / "Export" / "Annuitet.csv")); }

  // Every payment row adds up (rounded plan only), every year is the sum of its payments
  // and the totals row the sum of the years.
  void ExpectSumsAreTheSumsOfTheRows(bool rowsAddUp) {
    const int years = Table()->topLevelItemCount() - 1;
    ASSERT_EQ(years, 25);
    std::int64_t total[4] = {};
    for (int y = 0; y < years; ++y) {
      const QTreeWidgetItem* year = Table()->topLevelItem(y);
      ASSERT_EQ(year->childCount(), 12);
      std::int64_t sum[4] = {};
      for (int k = 0; k < 12; ++k) {
        const QTreeWidgetItem* row = year->child(k);
        for (int c = 1; c <= 3; ++c) sum[c] += Ore(row->text(c));
        if (rowsAddUp) {
          EXPECT_EQ(Ore(row->text(1)) + Ore(row->text(2)), Ore(row->text(3))) << y + 1 << "-" << k + 1;
        }
      }
      for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(Ore(year->text(c)), sum[c]) << "year " << y + 1 << " column " << c;
        total[c] += sum[c];
      }
      EXPECT_EQ(year->text(4), year->child(11)->text(4));
    }
    const QTreeWidgetItem* totals = Table()->topLevelItem(years);
    EXPECT_EQ(totals->text(0), "Summa");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Ore(totals->text(c)), total[c]) << "column " << c;
  }

  FormFixture f;
};

TEST_F(PlanWindowTest, F4ShowsTheRoundedPlanThatAddsUp) {
  f.KeyOnFocus(Qt::Key_F4);
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Window()->windowTitle(), "Amorteringsplan");
  EXPECT_EQ(Choice()->currentText(), "Avrundad som bankens plan");
  EXPECT_EQ(Window()->Kind(), PlanKind::Rounded);
  ExpectSumsAreTheSumsOfTheRows(true);
  const QTreeWidgetItem* first = Table()->topLevelItem(0);
  // The sum of the year's twelve rows; the printout's unrounded sum is 44 546.80.
  EXPECT_EQ(first->text(1), "44 546,79");
  EXPECT_EQ(first->text(3), "66 699,84");
  EXPECT_EQ(first->child(0)->text(3), "5 558,32");
  EXPECT_EQ(Table()->topLevelItem(24)->text(4), "0,00");
  EXPECT_EQ(Table()->topLevelItem(25)->text(2), "1 000 000,00");
  auto* chart = f.Find<PlanChart>("PlanDiagram");
  EXPECT_EQ(chart->BarCount(), 25u);
  EXPECT_EQ(chart->DebtPointCount(), 25u);
  const QString described = chart->accessibleDescription();
  EXPECT_TRUE(described.contains("25 år med 300 betalningar om 5 558,32 kr")) << described.toStdString();
  EXPECT_TRUE(described.contains(Table()->topLevelItem(25)->text(1) + " kr")) << described.toStdString();
  // The year opens to its payments from the keyboard.
  Table()->setFocus();
  Table()->setCurrentItem(Table()->topLevelItem(0));
  QTest::keyClick(Table(), Qt::Key_Right);
  EXPECT_TRUE(Table()->topLevelItem(0)->isExpanded());
  QTest::keyClick(Table(), Qt::Key_Down);
  EXPECT_EQ(Table()->currentItem()->text(0), "Betalning 1");
}

// Exact: every payment's figures are the printout's, the sums those of the rows shown.
TEST_F(PlanWindowTest, TheExactPlanIsThePrintoutsFigures) {
  OpenWindow();
  ChooseWithKeys(Qt::Key_Down);
  EXPECT_EQ(Choice()->currentText(), "Exakt som utskriften");
  EXPECT_EQ(Page()->ChosenPlanKind(), PlanKind::Exact);
  ExpectSumsAreTheSumsOfTheRows(false);
  const auto printed = Printed();
  ASSERT_EQ(printed.size(), 300u);
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const QTreeWidgetItem* row = Table()->topLevelItem(static_cast<int>(i / 12))->child(static_cast<int>(i % 12));
    EXPECT_EQ(AsSheetCell(row->text(1).toStdString()), AsSheetCell(printed[i][2])) << "interest " << i;
    EXPECT_EQ(AsSheetCell(row->text(2).toStdString()), AsSheetCell(printed[i][3])) << "amortisation " << i;
    EXPECT_EQ(AsSheetCell(row->text(4).toStdString()), AsSheetCell(printed[i][5])) << "debt " << i;
  }
  // Back to the bank's plan with the other arrow.
  ChooseWithKeys(Qt::Key_Up);
  EXPECT_EQ(Page()->ChosenPlanKind(), PlanKind::Rounded);
  ExpectSumsAreTheSumsOfTheRows(true);
}

// The page's own printout is the same whichever plan the window shows.
TEST_F(PlanWindowTest, ThePagesPrintoutDoesNotFollowTheChoice) {
  const auto before = Printed();
  OpenWindow();
  ChooseWithKeys(Qt::Key_Down);
  EXPECT_EQ(Printed(), before);
}

TEST_F(PlanWindowTest, CtrlEWritesThePlanChosenAndSaysWhichItIs) {
  OpenWindow();
  QTest::keyClick(Table(), Qt::Key_E, Qt::ControlModifier);
  std::vector<CsvRow> rows = Exported();
  ASSERT_EQ(rows.size(), 300u + 3u);
  EXPECT_EQ(rows[0], CsvRow{"Amorteringsplan avrundad som bankens plan"});
  for (std::size_t i = 2; i < 302; ++i) {
    EXPECT_EQ(Ore(QString::fromStdString(rows[i][2])) + Ore(QString::fromStdString(rows[i][3])),
              Ore(QString::fromStdString(rows[i][4])))
        << "row " << i;
  }
  EXPECT_EQ(rows[2][4], "5558,32");
  EXPECT_EQ(rows[13][6], "44546,79");
  EXPECT_EQ(rows[302][0], "Summa");
  EXPECT_EQ(rows[302][3], "1000000,00");

  ChooseWithKeys(Qt::Key_Down);
  // The page's Ctrl+E follows the window's choice too.
  f.Form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Form()));
  f.Find("AnnuitetData1")->setFocus();
  f.KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
  rows = Exported();
  ASSERT_EQ(rows.size(), 300u + 3u);
  EXPECT_EQ(rows[0], CsvRow{"Amorteringsplan exakt som utskriften"});
  const auto printed = Printed();
  for (std::size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(rows[i + 2][2], AsSheetCell(printed[i][2])) << i;
    EXPECT_EQ(rows[i + 2][3], AsSheetCell(printed[i][3])) << i;
    EXPECT_EQ(rows[i + 2][5], AsSheetCell(printed[i][5])) << i;
  }
}

// Ctrl+P in the window prints the plan chosen, its header stating the whole loan.
TEST_F(PlanWindowTest, CtrlPPrintsThePlanChosenWithTheLoanInItsHeader) {
  OpenWindow();
  f.chooser.answers = {kOutputPdf};
  QTest::keyClick(Table(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(f.chooser.titles.size(), 1);
  const fs::path pdf = f.Dir() / "Export" / "Amorteringsplan.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << f.dialogs.messages.join("|").toStdString();
  const std::vector<std::string> lines = PdfWordLines(pdf, 1);
  EXPECT_TRUE(HasLine(lines, "Amorteringsplan avrundad som bankens plan")) << PdfText(pdf, 1);
  EXPECT_TRUE(HasLine(lines, "Lånebelopp 1 000 000,00")) << PdfText(pdf, 1);
  EXPECT_TRUE(HasLine(lines, "Räntesats i % 4,50")) << PdfText(pdf, 1);
  EXPECT_TRUE(HasLine(lines, "Amorteringstid år 25")) << PdfText(pdf, 1);
  EXPECT_TRUE(HasLine(lines, "Betalningar per år 12")) << PdfText(pdf, 1);
  EXPECT_TRUE(HasLine(lines, "Betalning 5 558,32")) << PdfText(pdf, 1);
  EXPECT_TRUE(HasLine(lines, "Summa för året 44 546,79 22 153,05 66 699,84")) << PdfText(pdf, 1);
  EXPECT_FALSE(fs::exists(f.Dir() / "RPD" / "plan.rpd"));
  EXPECT_FALSE(fs::exists(f.Dir() / "Export" / "Annuitet.pdf"));

  ChooseWithKeys(Qt::Key_Down);
  f.chooser.answers = {kOutputPdf};
  QTest::keyClick(Table(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(HasLine(PdfWordLines(pdf, 1), "Amorteringsplan exakt som utskriften")) << PdfText(pdf, 1);
}

// The choice is the program's next time too, kept in the data directory's settings file;
// the register is not touched.
TEST_F(PlanWindowTest, TheChoiceIsKeptBetweenRuns) {
  const std::string registerBefore = f.RegisterBytesOnDisk();
  OpenWindow();
  ChooseWithKeys(Qt::Key_Down);
  EXPECT_EQ(FileBytes(f.Dir() / kSettingsFileName), "Numora inställningar 1\namorteringsplan=exakt\n");
  f.Restart();
  TypeLoan("1000000");
  EXPECT_EQ(Page()->ChosenPlanKind(), PlanKind::Exact);
  f.Action(MenuItem::VisaPlan)->trigger();
  EXPECT_EQ(Choice()->currentText(), "Exakt som utskriften");
  f.KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(Exported()[0], CsvRow{"Amorteringsplan exakt som utskriften"});
  EXPECT_EQ(f.RegisterBytesOnDisk(), registerBefore);
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
}

// A settings file that cannot be read is left as it is: the program starts with the bank's
// plan, and a choice made then holds for the run and says it cannot be kept.
TEST_F(PlanWindowTest, ADamagedSettingsFileIsNeverOverwritten) {
  const std::string damaged = "Numora inställningar 1\nfärg=blå\namorteringsplan\n";
  std::ofstream(f.Dir() / kSettingsFileName, std::ios::binary) << damaged;
  f.Restart();
  TypeLoan("1000000");
  EXPECT_EQ(Page()->ChosenPlanKind(), PlanKind::Rounded);
  OpenWindow();
  ChooseWithKeys(Qt::Key_Down);
  EXPECT_EQ(Page()->ChosenPlanKind(), PlanKind::Exact);
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_TRUE(f.dialogs.messages[0].startsWith("Valet av plan kan inte sparas till nästa gång"))
      << f.dialogs.messages[0].toStdString();
  EXPECT_TRUE(f.dialogs.messages[0].contains("rad 2")) << f.dialogs.messages[0].toStdString();
  EXPECT_EQ(FileBytes(f.Dir() / kSettingsFileName), damaged);
}

// Other choices in the file stay as they were when the plan's choice is kept.
TEST_F(PlanWindowTest, OtherSettingsAreKept) {
  std::ofstream(f.Dir() / kSettingsFileName, std::ios::binary) << "Numora inställningar 1\nzz.annat=värde\n";
  OpenWindow();
  ChooseWithKeys(Qt::Key_Down);
  EXPECT_EQ(FileBytes(f.Dir() / kSettingsFileName), "Numora inställningar 1\namorteringsplan=exakt\nzz.annat=värde\n");
}

TEST_F(PlanWindowTest, TheOpenWindowFollowsThePage) {
  f.Action(MenuItem::VisaPlan)->trigger();
  const QString firstYear = Table()->topLevelItem(0)->text(1);
  f.Form().activateWindow();
  auto* loan = f.Find<QLineEdit>("AnnuitetData1");
  loan->setFocus();
  loan->selectAll();
  f.Enter("AnnuitetData1", "500000");
  EXPECT_NE(Table()->topLevelItem(0)->text(1), firstYear);
  EXPECT_EQ(Table()->topLevelItem(25)->text(2), "500 000,00");
  ExpectSumsAreTheSumsOfTheRows(true);
  // Figures that make no plan leave the window saying what it needs.
  f.Action(MenuItem::NollaAnnuitet)->trigger();
  EXPECT_EQ(Table()->topLevelItemCount(), 0);
  EXPECT_EQ(f.Find<PlanChart>("PlanDiagram")->BarCount(), 0u);
}

TEST_F(PlanWindowTest, EscClosesTheWindow) {
  OpenWindow();
  QTest::keyClick(Table(), Qt::Key_Escape);
  EXPECT_FALSE(Window()->isVisible());
}

// The program ends with its main window, also when the plan window is open.
TEST_F(PlanWindowTest, ClosingTheMainWindowClosesThePlanWindow) {
  f.Action(MenuItem::VisaPlan)->trigger();
  ASSERT_TRUE(Window()->isVisible());
  f.Form().close();
  EXPECT_FALSE(Window()->isVisible());
}

TEST_F(PlanWindowTest, NoPlanNoWindow) {
  f.Action(MenuItem::NollaAnnuitet)->trigger();
  f.Action(MenuItem::VisaPlan)->trigger();
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(f.dialogs.messages, QStringList{"Uppgifter saknas!"});
}

}  // namespace
}  // namespace numora::testing
