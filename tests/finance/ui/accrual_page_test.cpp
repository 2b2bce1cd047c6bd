#include "finance/ui/accrual_page.h"

#include <gtest/gtest.h>

#include "core/amounts.h"
#include "finance/ui/interest_accrual_page_host.h"

namespace numora::testing {
namespace {

std::int32_t Day(int y, int m, int d) { return DayNumber(CivilDate{y, m, d}); }

class AccrualPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    page = &host.Open<AccrualPage>();
    host.ResetPage(kAccrualPage);  // as at start-up
    host.resets.clear();
  }

  OnePageHost host;
  AccrualPage* page = nullptr;
};

TEST_F(AccrualPageTest, EnterWalksTheFieldsAndWrapsToTheAmount) {
  host.Enter("DelaBelopp", "1200");
  EXPECT_EQ(host.FocusedName(), "DelaStartDatum");
  host.Enter("DelaStartDatum", "20090701");
  EXPECT_EQ(host.FocusedName(), "DelaSlutDatum");
  host.Enter("DelaSlutDatum", "20100630");
  EXPECT_EQ(host.FocusedName(), "DelaCheckDatum");
  host.Enter("DelaCheckDatum", "20091231");
  EXPECT_EQ(host.FocusedName(), "DelaBelopp");

  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("603,30"));
  EXPECT_EQ(host.Text("DelaPeriod2"), Shown("596,70"));
  EXPECT_EQ(page->Figures().SettlementDay, Day(2009, 12, 31));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(AccrualPageTest, UpWalksBackAndWrapsFromTheAmountToTheSettlementDate) {
  host.Type("DelaBelopp", "12000");
  host.Key("DelaBelopp", Qt::Key_Down);
  host.Type("DelaStartDatum", "20090101");
  host.Key("DelaStartDatum", Qt::Key_Down);
  host.Type("DelaSlutDatum", "20091231");
  host.Key("DelaSlutDatum", Qt::Key_Down);
  host.Type("DelaCheckDatum", "20090630");
  host.Key("DelaCheckDatum", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "DelaSlutDatum");
  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("5 934,07"));
  EXPECT_EQ(host.Text("DelaPeriod2"), Shown("6 065,93"));
  host.Key("DelaSlutDatum", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "DelaStartDatum");
  host.Key("DelaStartDatum", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "DelaBelopp");
  host.Key("DelaBelopp", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "DelaCheckDatum");
}

TEST_F(AccrualPageTest, ZeroAmountKeepsTheFocusAndTheParts) {
  EnterAccrualPremium(host);
  host.Enter("DelaBelopp", "0");
  EXPECT_EQ(host.FocusedName(), "DelaBelopp");
  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("603,30"));
  // Later confirmations split nothing while the amount is zero.
  host.Field("DelaCheckDatum")->setFocus();
  host.Key("DelaCheckDatum", Qt::Key_Return);
  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("603,30"));
  EXPECT_EQ(host.Text("DelaPeriod2"), Shown("596,70"));
}

TEST_F(AccrualPageTest, EmptySettlementDateConfirmedKeepsThePartsAndWraps) {
  EnterAccrualPremium(host);
  host.Field("DelaCheckDatum")->setFocus();
  host.Field("DelaCheckDatum")->selectAll();
  host.Key("DelaCheckDatum", Qt::Key_Delete);
  host.Key("DelaCheckDatum", Qt::Key_Return);
  EXPECT_EQ(host.FocusedName(), "DelaBelopp");
  EXPECT_EQ(page->Figures().SettlementDay, kNoDate);
  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("603,30"));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(AccrualPageTest, SettlementOutsideThePeriodIsReportedAndTheOldPartsStay) {
  EnterAccrualPremium(host);
  host.Field("DelaCheckDatum")->setFocus();
  host.Enter("DelaCheckDatum", "20100701");
  EXPECT_EQ(host.dialogs.messages, QStringList{"Felaktiga datum!"});
  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("603,30"));
  EXPECT_EQ(host.Text("DelaPeriod2"), Shown("596,70"));
  EXPECT_EQ(host.FocusedName(), "DelaBelopp");
}

TEST_F(AccrualPageTest, NegativeAmountGivesTwoNegativeParts) {
  host.Enter("DelaBelopp", "-1200");
  host.Enter("DelaStartDatum", "20090701");
  host.Enter("DelaSlutDatum", "20100630");
  host.Enter("DelaCheckDatum", "20091231");
  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("-603,30"));
  EXPECT_EQ(host.Text("DelaPeriod2"), Shown("-596,70"));
}

TEST_F(AccrualPageTest, NResetsThePageOnlyFromTheAmount) {
  EnterAccrualPremium(host);
  host.Field("DelaSlutDatum")->setFocus();
  host.Key("DelaSlutDatum", Qt::Key_N);
  EXPECT_TRUE(host.resets.empty());

  host.Field("DelaBelopp")->setFocus();
  host.Key("DelaBelopp", Qt::Key_N);
  EXPECT_EQ(host.resets, std::vector<int>{kAccrualPage});
  for (const char* name : {"DelaBelopp", "DelaPeriod1", "DelaPeriod2"}) EXPECT_EQ(host.Text(name), "0,00") << name;
  for (const char* name : {"DelaStartDatum", "DelaSlutDatum", "DelaCheckDatum"}) EXPECT_EQ(host.Text(name), "") << name;
  EXPECT_EQ(page->Figures().SettlementDay, 0);
  EXPECT_TRUE(IsZeroAmount(page->Figures().PartBefore));
  EXPECT_EQ(host.FocusedName(), "DelaBelopp");
}

TEST_F(AccrualPageTest, EscReturnsToTheTabStripFromEveryField) {
  for (const char* name : {"DelaBelopp", "DelaStartDatum", "DelaSlutDatum", "DelaCheckDatum"}) {
    host.Field(name)->setFocus();
    host.Key(name, Qt::Key_Escape);
    EXPECT_EQ(host.FocusedName(), "NoteBokTabs") << name;
  }
}

TEST_F(AccrualPageTest, InputFieldsFollowTheFocusColours) {
  host.Enter("DelaBelopp", "1");
  EXPECT_EQ(host.Field("DelaBelopp")->BackColor(), kIdleBackColor);
  EXPECT_EQ(host.Field("DelaStartDatum")->BackColor(), kActiveBackColor);
  EXPECT_EQ(host.Field("DelaStartDatum")->TextColor(), kActiveTextColor);
  EXPECT_EQ(host.Field("DelaCheckDatum")->BackColor(), kIdleBackColor);
}

TEST_F(AccrualPageTest, TheResultsAreReadOnlyAndOutOfTheTabOrder) {
  for (const char* name : {"DelaPeriod1", "DelaPeriod2"}) {
    EXPECT_TRUE(host.Field(name)->isReadOnly()) << name;
    EXPECT_FALSE(host.Field(name)->focusPolicy() & Qt::TabFocus) << name;
  }
}

TEST_F(AccrualPageTest, UAndF5AndTheMenuItemPrintFromTheAmount) {
  host.Key("DelaBelopp", Qt::Key_U);
  host.Key("DelaBelopp", Qt::Key_F5);
  host.MenuAction("mnuUtskriftPeriodisera")->trigger();
  EXPECT_EQ(host.chooser.titles.size(), 3u);
  host.Field("DelaCheckDatum")->setFocus();
  host.Key("DelaCheckDatum", Qt::Key_U);
  EXPECT_EQ(host.chooser.titles.size(), 3u);
}

}  // namespace
}  // namespace numora::testing
