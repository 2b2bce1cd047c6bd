#include "finance/ui/interest_page.h"

#include <gtest/gtest.h>

#include "core/amounts.h"
#include "finance/ui/interest_accrual_page_host.h"

namespace numora::testing {
namespace {

std::int32_t Day(int y, int m, int d) { return DayNumber(CivilDate{y, m, d}); }

class InterestPageTest : public ::testing::Test {
 protected:
  void SetUp() override { page = &host.Open<InterestPage>(); }

  OnePageHost host;
  InterestPage* page = nullptr;
};

TEST_F(InterestPageTest, EnterWalksTheFieldsAndWrapsToTheFirst) {
  host.Enter("RantaLaneBelopp", "100000");
  EXPECT_EQ(host.FocusedName(), "RantaProcent");
  host.Enter("RantaProcent", "5");
  EXPECT_EQ(host.FocusedName(), "RantaStartDag");
  host.Enter("RantaStartDag", "20090101");
  EXPECT_EQ(host.FocusedName(), "RantaSlutDag");
  host.Enter("RantaSlutDag", "20091231");
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");

  EXPECT_EQ(host.Text("RantaBelopp"), Shown("5 000,00"));
  EXPECT_EQ(host.Text("RantaStartDag"), "2009-01-01");
  EXPECT_EQ(page->Figures().StartDay, Day(2009, 1, 1));
  EXPECT_EQ(page->Figures().EndDay, Day(2009, 12, 31));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(InterestPageTest, DownMovesLikeEnterAndUpWalksBack) {
  host.Type("RantaLaneBelopp", "1000");
  host.Key("RantaLaneBelopp", Qt::Key_Down);
  EXPECT_EQ(host.FocusedName(), "RantaProcent");
  host.Type("RantaProcent", "12");
  host.Key("RantaProcent", Qt::Key_Down);
  host.Type("RantaStartDag", "20090115");
  host.Key("RantaStartDag", Qt::Key_Down);
  host.Type("RantaSlutDag", "20090214");
  host.Key("RantaSlutDag", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "RantaStartDag");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("10,19"));
  host.Key("RantaStartDag", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "RantaProcent");
  host.Key("RantaProcent", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
}

TEST_F(InterestPageTest, UpInTheLoanAmountIsNotAConfirmation) {
  host.Type("RantaLaneBelopp", "100000");
  host.Key("RantaLaneBelopp", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  EXPECT_TRUE(IsZeroAmount(page->Figures().LoanAmount));  // not read
}

TEST_F(InterestPageTest, UpInTheRateComputesBeforeMovingBack) {
  EnterInterestFullYear(host);
  host.Type("RantaProcent", "10");
  host.Key("RantaProcent", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("10 000,00"));
}

TEST_F(InterestPageTest, ZeroAmountOrRateKeepsTheFocusAndTheShownInterest) {
  EnterInterestFullYear(host);
  host.Enter("RantaLaneBelopp", "0");
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("5 000,00"));

  host.Field("RantaProcent")->setFocus();
  host.Enter("RantaProcent", "0,00");
  EXPECT_EQ(host.FocusedName(), "RantaProcent");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("5 000,00"));

  // The next date confirmed computes from the zero figures.
  host.Field("RantaStartDag")->setFocus();
  host.Key("RantaStartDag", Qt::Key_Return);
  EXPECT_EQ(host.FocusedName(), "RantaSlutDag");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("0,00"));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(InterestPageTest, EmptyEndDateConfirmedGivesZeroWithoutAMessage) {
  EnterInterestFullYear(host);
  host.Field("RantaSlutDag")->setFocus();
  host.Field("RantaSlutDag")->selectAll();
  host.Key("RantaSlutDag", Qt::Key_Backspace);
  host.Key("RantaSlutDag", Qt::Key_Return);
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("0,00"));
  EXPECT_EQ(page->Figures().EndDay, kNoDate);
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(InterestPageTest, EndNotAfterStartIsReportedAndClearsTheInterest) {
  EnterInterestFullYear(host);
  host.Field("RantaSlutDag")->setFocus();
  host.Enter("RantaSlutDag", "20090101");
  EXPECT_EQ(host.dialogs.messages, QStringList{"Felaktiga datum!"});
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("0,00"));
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");  // the key still moves on

  host.Field("RantaSlutDag")->setFocus();
  host.Enter("RantaSlutDag", "20090102");  // two days
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("27,40"));
  EXPECT_EQ(host.dialogs.messages.size(), 1);
}

TEST_F(InterestPageTest, AnImpossibleDateKeepsTheFocusAndTheOldDate) {
  EnterInterestFullYear(host);
  host.Field("RantaStartDag")->setFocus();
  host.Enter("RantaStartDag", "20091301");
  EXPECT_EQ(host.FocusedName(), "RantaStartDag");
  EXPECT_EQ(page->Figures().StartDay, Day(2009, 1, 1));
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("5 000,00"));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(InterestPageTest, NegativeLoanGivesNegativeInterest) {
  host.Enter("RantaLaneBelopp", "-100000");
  host.Enter("RantaProcent", "5");
  host.Enter("RantaStartDag", "20080101");
  host.Enter("RantaSlutDag", "20081231");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("-5 013,70"));
}

TEST_F(InterestPageTest, NResetsThePageOnlyFromTheFirstField) {
  EnterInterestFullYear(host);
  host.Key("RantaStartDag", Qt::Key_N);  // not a command there
  EXPECT_TRUE(host.resets.empty());

  host.Key("RantaLaneBelopp", Qt::Key_N);
  EXPECT_EQ(host.resets, std::vector<int>{kInterestPage});
  for (const char* name : {"RantaLaneBelopp", "RantaProcent", "RantaBelopp"}) EXPECT_EQ(host.Text(name), "0,00") << name;
  EXPECT_EQ(host.Text("RantaStartDag"), "");
  EXPECT_EQ(host.Text("RantaSlutDag"), "");
  EXPECT_EQ(page->Figures().StartDay, 0);
  EXPECT_TRUE(IsZeroAmount(page->Figures().Interest));
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
}

TEST_F(InterestPageTest, EscReturnsToTheTabStripFromEveryField) {
  for (const char* name : {"RantaLaneBelopp", "RantaProcent", "RantaStartDag", "RantaSlutDag"}) {
    host.Field(name)->setFocus();
    host.Key(name, Qt::Key_Escape);
    EXPECT_EQ(host.FocusedName(), "NoteBokTabs") << name;
  }
}

TEST_F(InterestPageTest, InputFieldsFollowTheFocusColours) {
  EXPECT_EQ(host.Field("RantaLaneBelopp")->BackColor(), kActiveBackColor);
  EXPECT_EQ(host.Field("RantaProcent")->BackColor(), kIdleBackColor);
  host.Enter("RantaLaneBelopp", "1");
  EXPECT_EQ(host.Field("RantaLaneBelopp")->BackColor(), kIdleBackColor);
  EXPECT_EQ(host.Field("RantaLaneBelopp")->TextColor(), kIdleTextColor);
  EXPECT_EQ(host.Field("RantaProcent")->BackColor(), kActiveBackColor);
  EXPECT_EQ(host.Field("RantaProcent")->TextColor(), kActiveTextColor);
}

TEST_F(InterestPageTest, TheResultIsReadOnlyAndOutOfTheTabOrder) {
  EntryField* result = host.Field("RantaBelopp");
  EXPECT_TRUE(result->isReadOnly());
  EXPECT_FALSE(result->focusPolicy() & Qt::TabFocus);
}

TEST_F(InterestPageTest, UAndF5AndTheMenuItemPrintFromTheFirstField) {
  host.chooser.defaultAnswer = kOutputCancel;
  host.Key("RantaLaneBelopp", Qt::Key_U);
  host.Key("RantaLaneBelopp", Qt::Key_F5);
  host.MenuAction("mnuUtskriftRanta")->trigger();
  EXPECT_EQ(host.chooser.titles.size(), 3u);
  host.Field("RantaProcent")->setFocus();
  host.Key("RantaProcent", Qt::Key_F5);  // not a command there
  EXPECT_EQ(host.chooser.titles.size(), 3u);
}

}  // namespace
}  // namespace numora::testing
