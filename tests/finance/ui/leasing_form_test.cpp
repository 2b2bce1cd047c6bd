// The leasing page inside the started main window: its menu items and their ticks, the
// keys from the tab strip, and the "&Arkiv" menu's printout.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "support/form_fixture.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "support/shown.h"

namespace numora::testing {
namespace {

class LeasingFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();  // VAT rate 1 at 25 %
    f.Action(MenuItem::AktiveraLeasing)->trigger();
    ASSERT_EQ(f.Form().Shell().CurrentPage, 4);
  }

  // Types each value into the focused field and accepts it with Enter.
  void EnterContract(std::initializer_list<const char*> values) {
    for (const char* v : values) {
      QTest::keyClicks(f.Focused(), QString::fromUtf8(v));
      f.KeyOnFocus(Qt::Key_Return);
    }
  }
  QString Text(const char* name) { return f.Find<QLineEdit>(name)->text(); }

  FormFixture f;
};

TEST_F(LeasingFormTest, StartsWithItsItemsTickedAndEnabledOnItsPage) {
  EXPECT_TRUE(f.Action(MenuItem::LeasingInklMoms)->isChecked());
  EXPECT_FALSE(f.Action(MenuItem::LeasingExklMoms1)->isChecked());
  EXPECT_TRUE(f.Action(MenuItem::LeasingPeriodAvgift)->isChecked());
  EXPECT_FALSE(f.Action(MenuItem::LeasingRanta)->isChecked());
  EXPECT_TRUE(f.Action(MenuItem::LeasingRanta)->isEnabled());
  EXPECT_EQ(f.Find<QLabel>("lblLeasingMoms")->text(), "Angivna priser INKL moms");
  EXPECT_TRUE(f.Find("LeasingKostnadUtan")->isVisible());
}

TEST_F(LeasingFormTest, EnterFromTheTabStripAndTheFeeExample) {
  f.Action(MenuItem::LeasingExklMoms1)->trigger();
  f.Form().FocusTabStrip();
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_EQ(f.FocusedName(), "LeasingObjektPris");
  EnterContract({"100000", "0", "10", "5", "36", "12"});
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 728,00"));
  EXPECT_EQ(Text("LeasingKostnadMed"), Shown("3 410,00"));
  EXPECT_EQ(Text("LeasingEffektivRanta"), "5,12");
  // The other basis computes at once; ticking it again changes nothing.
  f.Action(MenuItem::LeasingInklMoms)->trigger();
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 182,00"));
  f.Action(MenuItem::LeasingInklMoms)->trigger();
  EXPECT_TRUE(f.Action(MenuItem::LeasingInklMoms)->isChecked());
  EXPECT_FALSE(f.Action(MenuItem::LeasingExklMoms1)->isChecked());
}

TEST_F(LeasingFormTest, TheRateSearchThroughTheMenu) {
  f.Action(MenuItem::LeasingRanta)->trigger();
  EXPECT_TRUE(f.Action(MenuItem::LeasingRanta)->isChecked());
  EXPECT_FALSE(f.Action(MenuItem::LeasingPeriodAvgift)->isChecked());
  f.Find("LeasingObjektPris")->setFocus();
  EnterContract({"5000", "500", "10", "96,25", "48", "12"});
  EXPECT_EQ(Text("LeasingEffektivRanta"), "6,43");
  // The printout refuses in this mode, from the page's own key as from the file menu.
  f.dialogs.messages.clear();
  f.Key("LeasingObjektPris", Qt::Key_F5);
  f.Action(MenuItem::Utskrift)->trigger();
  EXPECT_EQ(f.dialogs.messages, QStringList({"Skriver endast avgiftsuträkning", "Skriver endast avgiftsuträkning"}));
}

TEST_F(LeasingFormTest, TheFileMenuPrintsThePageToPdf) {
  f.Action(MenuItem::LeasingExklMoms1)->trigger();
  f.Find("LeasingObjektPris")->setFocus();
  EnterContract({"100000", "0", "10", "5", "36", "12"});
  f.chooser.answers = {kOutputPdf};
  f.Action(MenuItem::Utskrift)->trigger();
  const auto pdf = f.Dir() / "Export" / "Leasing.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Leasingkostnad per period kr"), std::string::npos);
  EXPECT_NE(text.find("2 728.00"), std::string::npos);
  EXPECT_NE(text.find("3 410.00 kr"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(f.Dir() / "RPD" / "leasing.rpd"));
}

}  // namespace
}  // namespace numora::testing
