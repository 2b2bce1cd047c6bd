// "Visa plan": the plan window of a 25-year monthly loan against the printout's own data
// file, its chart's series, its keys, and the window following the page.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "finance/ui/annuity_page.h"
#include "finance/ui/plan_window.h"
#include "report/data_file.h"
#include "report/ui/report_seams.h"
#include "support/form_fixture.h"
#include "support/printed_figure.h"

namespace numora::testing {
namespace {

class PlanWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();
    f.Action("mnuAktiveraAnnuitet")->trigger();
    Loan("1000000");
  }
  void Loan(const char* amount) {
    for (const char* v : {amount, "4", "25", "12"}) {
      QTest::keyClicks(f.Focused(), QString::fromUtf8(v));
      f.KeyOnFocus(Qt::Key_Return);
    }
  }
  AnnuityPage* Page() { return static_cast<AnnuityPage*>(f.Form().Page(kAnnuityPage)); }
  QTreeWidget* Table() { return f.Find<QTreeWidget>("PlanTabell"); }
  // The year-end records of annuitet.rpd, left by a cancelled output choice.
  std::vector<std::vector<std::string>> PrintedYearEnds() {
    f.chooser.answers = {kOutputCancel};
    f.Action("mnuUtskriftAnnuitet")->trigger();
    std::vector<std::vector<std::string>> yearEnds;
    for (const std::string& line : ReadDataLines(f.Dir() / "RPD" / "annuitet.rpd")) {
      auto fields = SplitTabFields(line);
      if (fields.size() == 8 && fields[6] != " ") yearEnds.push_back(fields);
    }
    return yearEnds;
  }
  void ExpectTableIsThePrintout() {
    const auto yearEnds = PrintedYearEnds();
    ASSERT_EQ(Table()->topLevelItemCount(), static_cast<int>(yearEnds.size()));
    for (int y = 0; y < Table()->topLevelItemCount(); ++y) {
      const QTreeWidgetItem* row = Table()->topLevelItem(y);
      EXPECT_EQ(AsSheetCell(row->text(1).toStdString()), AsSheetCell(yearEnds[y][6])) << "interest, year " << y + 1;
      EXPECT_EQ(AsSheetCell(row->text(2).toStdString()), AsSheetCell(yearEnds[y][7])) << "amortisation, year " << y + 1;
      EXPECT_EQ(AsSheetCell(row->text(4).toStdString()), AsSheetCell(yearEnds[y][5])) << "debt, year " << y + 1;
      EXPECT_EQ(row->childCount(), 12);
    }
  }

  FormFixture f;
};

TEST_F(PlanWindowTest, F4ShowsThePlanTheDataFileHolds) {
  f.KeyOnFocus(Qt::Key_F4);
  ASSERT_NE(Page()->PlanWindowMade(), nullptr);
  EXPECT_TRUE(Page()->PlanWindowMade()->isVisible());
  EXPECT_EQ(Page()->PlanWindowMade()->windowTitle(), "Amorteringsplan");
  ExpectTableIsThePrintout();
  EXPECT_EQ(Table()->topLevelItem(24)->text(4), "0,00");
  auto* chart = f.Find<PlanChart>("PlanDiagram");
  EXPECT_EQ(chart->BarCount(), 25u);
  EXPECT_EQ(chart->DebtPointCount(), 25u);
  EXPECT_TRUE(chart->accessibleDescription().contains("25 år med 300 betalningar"))
      << chart->accessibleDescription().toStdString();
  // The year opens to its payments from the keyboard.
  Table()->setFocus();
  Table()->setCurrentItem(Table()->topLevelItem(0));
  QTest::keyClick(Table(), Qt::Key_Right);
  EXPECT_TRUE(Table()->topLevelItem(0)->isExpanded());
  QTest::keyClick(Table(), Qt::Key_Down);
  EXPECT_EQ(Table()->currentItem()->text(0), "Betalning 1");
}

TEST_F(PlanWindowTest, TheOpenWindowFollowsThePage) {
  f.Action("mnuVisaPlan")->trigger();
  const QString firstYear = Table()->topLevelItem(0)->text(1);
  f.Form().activateWindow();
  f.Find("AnnuitetData1")->setFocus();
  f.Enter("AnnuitetData1", "500000");
  EXPECT_NE(Table()->topLevelItem(0)->text(1), firstYear);
  ExpectTableIsThePrintout();
  // Figures that make no plan leave the window saying what it needs.
  f.Action("mnuNollaAnnuitet")->trigger();
  EXPECT_EQ(Table()->topLevelItemCount(), 0);
  EXPECT_EQ(f.Find<PlanChart>("PlanDiagram")->BarCount(), 0u);
}

TEST_F(PlanWindowTest, CtrlPCtrlEAndEscFromTheWindow) {
  f.Action("mnuVisaPlan")->trigger();
  PlanWindow* window = Page()->PlanWindowMade();
  f.chooser.answers = {kOutputCancel};
  QTest::keyClick(Table(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(f.chooser.titles.size(), 1);
  QTest::keyClick(Table(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_TRUE(std::filesystem::exists(f.Dir() / "Export" / "Annuitet.csv"));
  QTest::keyClick(Table(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

// The program ends with its main window, also when the plan window is open.
TEST_F(PlanWindowTest, ClosingTheMainWindowClosesThePlanWindow) {
  f.Action("mnuVisaPlan")->trigger();
  ASSERT_TRUE(Page()->PlanWindowMade()->isVisible());
  f.Form().close();
  EXPECT_FALSE(Page()->PlanWindowMade()->isVisible());
}

TEST_F(PlanWindowTest, NoPlanNoWindow) {
  f.Action("mnuNollaAnnuitet")->trigger();
  f.Action("mnuVisaPlan")->trigger();
  EXPECT_EQ(Page()->PlanWindowMade(), nullptr);
  EXPECT_EQ(f.dialogs.messages, QStringList{"Uppgifter saknas!"});
}

}  // namespace
}  // namespace numora::testing
