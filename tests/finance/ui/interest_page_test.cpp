// The interest page's figures in the fake host: what each confirmed field computes, the
// dates as shown and as days, zero and missing figures, the message on bad dates. The
// keys of its field ring are checked with the other ring pages in field_ring_test.cpp.
#include "finance/ui/interest_page.h"

#include <gtest/gtest.h>

#include "finance/ui/field_ring_pages.h"
#include "support/shown.h"

namespace numora::testing {
namespace {

using InterestPageTest = RingPageTest<InterestPage>;

TEST_F(InterestPageTest, AFullYearKeepsTheDatesAsShownAndAsDays) {
  // The worked example is 100 000 at 5 % over all of 2009: 365 days, giving 5 000,00.
  EnterWorkedExample<InterestPage>(host);
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("5 000,00"));
  // A date typed as 20090101 is shown with dashes and also stored as a day.
  EXPECT_EQ(host.Text("RantaStartDag"), "2009-01-01");
  EXPECT_EQ(host.Text("RantaSlutDag"), "2009-12-31");
  EXPECT_EQ(page->Figures().StartDay, Day(2009, 1, 1));
  EXPECT_EQ(page->Figures().EndDay, Day(2009, 12, 31));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(InterestPageTest, UpInTheLoanAmountIsNotAConfirmation) {
  host.Type("RantaLaneBelopp", "100000");
  host.Key("RantaLaneBelopp", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  // Up in the first field neither moves nor reads the typed amount.
  EXPECT_TRUE(IsZeroAmount(page->Figures().LoanAmount));  // not read
}

TEST_F(InterestPageTest, UpInTheRateComputesBeforeMovingBack) {
  EnterWorkedExample<InterestPage>(host);
  host.Type("RantaProcent", "10");
  host.Key("RantaProcent", Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  // The rate of 10 % is read and the interest recomputed before the focus moves back.
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("10 000,00"));
}

TEST_F(InterestPageTest, ZeroAmountOrRateKeepsTheFocusAndTheShownInterest) {
  EnterWorkedExample<InterestPage>(host);
  // A zero amount is refused: the focus stays and the old result is kept.
  host.Enter("RantaLaneBelopp", "0");
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("5 000,00"));

  host.Field("RantaProcent")->setFocus();
  host.Enter("RantaProcent", "0,00");
  EXPECT_EQ(host.FocusedName(), "RantaProcent");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("5 000,00"));

  // The next date confirmed computes from the zero figures.
  host.Field("RantaStartDag")->setFocus();
  // Return on an unchanged date still confirms it and recomputes, now from the zero figures.
  host.Key("RantaStartDag", Qt::Key_Return);
  EXPECT_EQ(host.FocusedName(), "RantaSlutDag");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("0,00"));
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(InterestPageTest, EmptyEndDateConfirmedGivesZeroWithoutAMessage) {
  EnterWorkedExample<InterestPage>(host);
  host.Field("RantaSlutDag")->setFocus();
  host.Field("RantaSlutDag")->selectAll();
  // Backspace over the selected text leaves the field empty.
  host.Key("RantaSlutDag", Qt::Key_Backspace);
  host.Key("RantaSlutDag", Qt::Key_Return);
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("0,00"));
  // An empty date is stored as kNoDate and yields zero interest without a message.
  EXPECT_EQ(page->Figures().EndDay, kNoDate);
  EXPECT_TRUE(host.dialogs.messages.isEmpty());
}

TEST_F(InterestPageTest, EndNotAfterStartIsReportedAndClearsTheInterest) {
  EnterWorkedExample<InterestPage>(host);
  host.Field("RantaSlutDag")->setFocus();
  // An end equal to the start is reported once, and the interest is cleared.
  host.Enter("RantaSlutDag", "20090101");
  EXPECT_EQ(host.dialogs.messages, QStringList{"Felaktiga datum!"});
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("0,00"));
  EXPECT_EQ(host.FocusedName(), "RantaLaneBelopp");  // the key still moves on

  host.Field("RantaSlutDag")->setFocus();
  host.Enter("RantaSlutDag", "20090102");  // two days
  // Two days counted: 100 000 × 5 % × 2/365 = 27,40. The valid dates add no new message.
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("27,40"));
  EXPECT_EQ(host.dialogs.messages.size(), 1);
}

TEST_F(InterestPageTest, AnImpossibleDateKeepsTheFocusAndTheOldDate) {
  EnterWorkedExample<InterestPage>(host);
  host.Field("RantaStartDag")->setFocus();
  // Month 13 does not parse. Unlike an end before the start, it keeps the focus and raises no
  // message.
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
  // The sign of the loan carries through: −100 000 over the 366 days of 2008 gives −5 013,70.
  EXPECT_EQ(host.Text("RantaBelopp"), Shown("-5 013,70"));
}

}  // namespace
}  // namespace numora::testing
