// The accrual page's figures in the fake host: the split at the settlement day, zero and
// missing figures, the message on a settlement outside the period. The keys of its field
// ring are checked with the other ring pages in field_ring_test.cpp.
#include "finance/ui/accrual_page.h"

#include <gtest/gtest.h>

#include "finance/ui/field_ring_pages.h"
#include "support/shown.h"

namespace numora::testing {
namespace {

using AccrualPageTest = RingPageTest<AccrualPage>;

TEST_F(AccrualPageTest, ThePremiumIsSplitAtTheSettlementDay) {
  EnterWorkedExample<AccrualPage>(host);
  EXPECT_EQ(host.Text("DelaPeriod1"), Shown("603,30"));
  EXPECT_EQ(host.Text("DelaPeriod2"), Shown("596,70"));
  EXPECT_EQ(page->Figures().SettlementDay, Day(2009, 12, 31));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(AccrualPageTest, ZeroAmountKeepsTheFocusAndTheParts) {
  EnterWorkedExample<AccrualPage>(host);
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
  EnterWorkedExample<AccrualPage>(host);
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
  EnterWorkedExample<AccrualPage>(host);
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

}  // namespace
}  // namespace numora::testing
