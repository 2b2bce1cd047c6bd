// A value a field's range or picture refuses says why under the page, in a sentence with
// the bound as the field shows it; the text typed stays to be corrected, the focus stays,
// and nothing else on the page changes. The next key typed takes the sentence away.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <map>

#include "finance/ui/field_ring_pages.h"
#include "support/no_break_space.h"

namespace numora::testing {
namespace {

struct RefusedCase {
  const char* name;
  int page;
  const char* field;
  const char* typed;  // as the user types it
  int key;            // the key that confirms or moves on
  const char* said;   // the status line; '~' a no-break space
  bool feeMode = false;  // the leasing page searching the rate from a fee
};

const RefusedCase kCases[] = {
    {"InterestNoThirteenthMonth", kInterestPage, "RantaStartDag", "20091301", Qt::Key_Return,
     "2009-13-01 är inget datum: skriv år, månad och dag som ÅÅÅÅ-MM-DD."},
    {"InterestTooLate", kInterestPage, "RantaSlutDag", "40000101", Qt::Key_Up,
     "Datumet är för sent: senast 3999-12-31 kan räknas."},
    {"AccrualDateNotWhole", kAccrualPage, "DelaCheckDatum", "200902", Qt::Key_Down,
     "2009-02 är inget datum: skriv år, månad och dag som ÅÅÅÅ-MM-DD."},
    {"AccrualTooEarly", kAccrualPage, "DelaStartDatum", "15991231", Qt::Key_Return,
     "Datumet är för tidigt: tidigast 1600-01-01 kan räknas."},
    {"LeasingResidualAbove99", kLeasingPage, "LeasingRestProcent", "100", Qt::Key_Return,
     "Restvärdet är för högt: högst 99,00 kan räknas."},
    {"LeasingNegativeRate", kLeasingPage, "LeasingRanta", "-1", Qt::Key_Down,
     "Räntesatsen är för låg: lägst 0,00 kan räknas."},
    {"LeasingRateAbove99", kLeasingPage, "LeasingRanta", "120", Qt::Key_Return,
     "Räntesatsen är för hög: högst 99,00 kan räknas."},
    {"LeasingNegativeFee", kLeasingPage, "LeasingRanta", "-2000", Qt::Key_Return,
     "Leasingavgiften är för låg: lägst 0,00 kan räknas.", true},
    {"LeasingPeriodsAbove", kLeasingPage, "LeasingAntalPerioder", "40000", Qt::Key_Return,
     "Antalet avtalsperioder är för stort: högst 32~767 kan räknas."},
    {"LeasingPeriodsAYearBelow", kLeasingPage, "LeasingPerioderYear", "-40000", Qt::Key_Up,
     "Antalet perioder på ett år är för litet: lägst -32~768 kan räknas."},
    {"AnnuityYearsAbove", kAnnuityPage, "AnnuitetData3", "99999", Qt::Key_Return,
     "Löptiden är för lång: högst 32~767 kan räknas."},
    {"AnnuityPerYearAbove", kAnnuityPage, "AnnuitetData4", "40000", Qt::Key_Down,
     "Antalet amorteringar per år är för stort: högst 32~767 kan räknas."},
};

class RefusedValue : public ::testing::TestWithParam<RefusedCase> {
 protected:
  // The page with its worked example confirmed, so that its answers show figures.
  PageWidget* OpenWithExample(const RefusedCase& c) {
    switch (c.page) {
      case kInterestPage: host.Open<InterestPage>(c.page); EnterWorkedExample<InterestPage>(host); break;
      case kAccrualPage: host.Open<AccrualPage>(c.page); EnterWorkedExample<AccrualPage>(host); break;
      case kAnnuityPage: host.Open<AnnuityPage>(c.page); EnterWorkedExample<AnnuityPage>(host); break;
      default:
        Ring<LeasingPage>::Prepare(host);
        host.Open<LeasingPage>(c.page);
        if (c.feeMode) host.MenuAction(MenuItem::LeasingRanta)->trigger();
        EnterWorkedExample<LeasingPage>(host);
    }
    return host.Find<PageWidget>(c.page == kInterestPage   ? "Periodisera"
                                 : c.page == kAccrualPage  ? "Ranta"
                                 : c.page == kAnnuityPage  ? "Annuitet"
                                                           : "Leasing");
  }
  // Every field of the page but the one typed into, by name.
  static std::map<QString, QString> OtherFields(QWidget* page, const char* typedInto) {
    std::map<QString, QString> texts;
    for (const QLineEdit* field : page->findChildren<QLineEdit*>())
      if (field->objectName() != QLatin1String(typedInto)) texts[field->objectName()] = field->text();
    return texts;
  }

  FakeHost host;
};

TEST_P(RefusedValue, SaysWhyAndChangesNothing) {
  const RefusedCase& c = GetParam();
  PageWidget* page = OpenWithExample(c);
  ASSERT_NE(page, nullptr);
  host.dialogs.messages.clear();  // the rate search's own word on the example's fee
  const auto before = OtherFields(page, c.field);
  host.Field(c.field)->setFocus();
  host.Field(c.field)->selectAll();
  host.Type(c.field, QString::fromUtf8(c.typed));
  const QString typed = host.Text(c.field);
  host.Key(c.field, c.key);

  auto* status = page->findChild<QLabel*>(QStringLiteral("lblStatus"));
  ASSERT_NE(status, nullptr) << "nothing said";
  EXPECT_FALSE(status->isHidden());
  EXPECT_EQ(status->text().toStdString(), WithNoBreakSpaces(c.said, '~'));
  EXPECT_EQ(status->textFormat(), Qt::PlainText);
  EXPECT_EQ(host.Text(c.field), typed);
  EXPECT_EQ(host.FocusedName(), c.field);
  EXPECT_EQ(OtherFields(page, c.field), before);
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(u'|').toStdString();

  // Correcting the text takes the sentence away.
  host.Key(c.field, Qt::Key_Backspace);
  EXPECT_TRUE(status->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Pages, RefusedValue, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the rate search the same field takes a fee far above the rate's 99 and says nothing.
TEST(RefusedValueFeeMode, AFeeAbove99IsTakenWithoutAWord) {
  FakeHost host;
  Ring<LeasingPage>::Prepare(host);
  auto& page = host.Open<LeasingPage>(kLeasingPage);
  host.MenuAction(MenuItem::LeasingRanta)->trigger();
  host.Field("LeasingRanta")->setFocus();
  host.Enter("LeasingRanta", QStringLiteral("2399"));
  EXPECT_EQ(host.FocusedName(), "LeasingAntalPerioder");
  EXPECT_EQ(page.Figures().RateEntry, Real6(2399.0L));
  EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("lblStatus")), nullptr);
}

}  // namespace
}  // namespace numora::testing
