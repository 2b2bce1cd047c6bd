// The interest and accrual pages inside the started main window: their place in the
// notebook, the menus that reach them and the file menu's "Utskrift" on each.
#include <gtest/gtest.h>

#include <QAction>
#include <QTabWidget>

#include "finance/ui/accrual_page.h"
#include "finance/ui/interest_page.h"
#include "kit/entry_field.h"
#include "support/form_fixture.h"
#include "support/shown.h"

namespace numora::testing {
namespace {

// Runs against the full main window, which FormFixture::Start brings up before each test.
class InterestAccrualFormTest : public ::testing::Test {
 protected:
  void SetUp() override { f.Start(); }

  QString Text(const char* field) { return f.Find<EntryField>(field)->text(); }
  // Report data files go under RPD and exported PDFs under Export in the fixture's directory.
  std::filesystem::path ReportFile(const char* name) { return f.Dir() / "RPD" / name; }
  std::filesystem::path ExportFile(const char* name) { return f.Dir() / "Export" / name; }

  FormFixture f;
};

// The page objects' names are crossed with their tab texts, and this test pins exactly that
// pairing.
TEST_F(InterestAccrualFormTest, PagesTwoAndThreeCarryTheirCrossedNames) {
  auto* noteBok = f.Find<QTabWidget>("NoteBok");
  ASSERT_NE(noteBok, nullptr);
  EXPECT_EQ(noteBok->widget(kInterestPage)->objectName(), "Periodisera");
  EXPECT_EQ(noteBok->tabText(kInterestPage), "Räntor");
  EXPECT_EQ(noteBok->widget(kAccrualPage)->objectName(), "Ranta");
  EXPECT_EQ(noteBok->tabText(kAccrualPage), "Periodisering");
}

TEST_F(InterestAccrualFormTest, StartUpGivesTheFirstFieldsTheActiveColours) {
  // Each page's first field starts active, even though only one page is visible.
  EXPECT_EQ(f.Find<EntryField>("RantaLaneBelopp")->BackColor(), kActiveBackColor);
  EXPECT_EQ(f.Find<EntryField>("DelaBelopp")->BackColor(), kActiveBackColor);
  for (const char* name :
       {"RantaProcent", "RantaStartDag", "RantaSlutDag", "DelaStartDatum", "DelaSlutDatum", "DelaCheckDatum"}) {
    EXPECT_EQ(f.Find<EntryField>(name)->BackColor(), kIdleBackColor) << name;
    EXPECT_EQ(f.Find<EntryField>(name)->TextColor(), kIdleTextColor) << name;
  }
  // The answer fields show zero before anything is entered.
  EXPECT_EQ(Text("RantaBelopp"), "0,00");
  EXPECT_EQ(Text("DelaPeriod1"), "0,00");
  EXPECT_EQ(Text("DelaPeriod2"), "0,00");
}

TEST_F(InterestAccrualFormTest, InterestFromTheMenuToAPdf) {
  f.Action(MenuItem::AktiveraRanta)->trigger();
  EXPECT_EQ(f.FocusedName(), "RantaLaneBelopp");
  f.Enter("RantaLaneBelopp", "100000");
  f.Enter("RantaProcent", "5");
  f.Enter("RantaStartDag", "20080101");
  f.Enter("RantaSlutDag", "20081231");
  // Four Enters go round the ring and end back in the first field.
  EXPECT_EQ(f.FocusedName(), "RantaLaneBelopp");
  // 2008 is a leap year: counting both end dates gives 366 days, and 100 000 × 5 % × 366/365 = 5
  // 013,70.
  EXPECT_EQ(Text("RantaBelopp"), Shown("5 013,70"));

  // The single answer picks PDF, so a second prompt would find no scripted answer.
  f.chooser.answers = {kOutputPdf};
  f.Action(MenuItem::Utskrift)->trigger();
  EXPECT_EQ(f.chooser.titles.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(ExportFile("Ranta.pdf")));
  // The data file is removed once the PDF has been written.
  EXPECT_FALSE(std::filesystem::exists(ReportFile("ranta.rpd")));
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

TEST_F(InterestAccrualFormTest, EscAndEnterOnTheTabStripComeBackToTheFirstField) {
  f.Action(MenuItem::AktiveraPeriodisera)->trigger();
  EXPECT_EQ(f.FocusedName(), "DelaBelopp");
  f.Key("DelaBelopp", Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "NoteBokTabs");
  // Return on the tab strip hands the focus back to the current page's first field.
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(f.FocusedName(), "DelaBelopp");
}

TEST_F(InterestAccrualFormTest, AccrualPrintsOnceFromItsMenuAndFromTheFileMenu) {
  f.Action(MenuItem::AktiveraPeriodisera)->trigger();
  f.Enter("DelaBelopp", "12000");
  f.Enter("DelaStartDatum", "20090101");
  f.Enter("DelaSlutDatum", "20091231");
  f.Enter("DelaCheckDatum", "20090630");
  // The results match 12 000 × 180/364 and 12 000 × 184/364: the day differences from the start to
  // the check date and from the check date to the end, over 364 days in all.
  EXPECT_EQ(Text("DelaPeriod1"), Shown("5 934,07"));
  EXPECT_EQ(Text("DelaPeriod2"), Shown("6 065,93"));

  // The first print is cancelled and the second exports a PDF.
  f.chooser.answers = {kOutputCancel, kOutputPdf};
  ASSERT_TRUE(f.Action(MenuItem::UtskriftPeriodisera)->isEnabled());
  f.Action(MenuItem::UtskriftPeriodisera)->trigger();
  EXPECT_EQ(f.chooser.titles.size(), 1u);
  // The cancelled choice leaves the data file behind, and the next print removes it.
  EXPECT_TRUE(std::filesystem::exists(ReportFile("period.rpd")));  // left by the cancelled choice
  f.Action(MenuItem::Utskrift)->trigger();
  EXPECT_EQ(f.chooser.titles.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(ExportFile("Periodisera.pdf")));
  EXPECT_FALSE(std::filesystem::exists(ReportFile("period.rpd")));
}

TEST_F(InterestAccrualFormTest, NInTheFirstFieldResetsOnlyThatPage) {
  f.Action(MenuItem::AktiveraPeriodisera)->trigger();
  f.Enter("DelaBelopp", "1200");
  f.Enter("DelaStartDatum", "20090701");
  f.Action(MenuItem::AktiveraRanta)->trigger();
  f.Enter("RantaLaneBelopp", "1000");
  f.Type("RantaProcent", "5");
  // Up in the rate confirms the 5 and moves back to the first field, where N applies.
  f.Key("RantaProcent", Qt::Key_Up);
  EXPECT_EQ(f.FocusedName(), "RantaLaneBelopp");
  f.Key("RantaLaneBelopp", Qt::Key_N);
  EXPECT_EQ(Text("RantaLaneBelopp"), "0,00");
  // The accrual page's confirmed start date is untouched by the interest page's reset.
  EXPECT_EQ(Text("DelaStartDatum"), "2009-07-01");
}

}  // namespace
}  // namespace numora::testing
