// The leasing page driven by real keys: the focus cycle, remembered values, the
// acceptability of entries, the VAT basis and mode items, the rate search with its
// messages and bound, and the printout's data file and PDF.
#include "finance/ui/leasing_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "core/amounts.h"
#include "finance/ui/field_ring_pages.h"
#include "kit/entry_field.h"
#include "support/fake_host.h"
#include "support/pdf_text.h"
#include "support/shown.h"

namespace numora {
namespace {

using testing::FakeHost;
using testing::FileBytes;
using testing::Shown;

// The part of TCalcForm the leasing page sees, as the field ring's tests give it.
class LeasingPageTest : public ::testing::Test {
 protected:
  // Prepare sets the host up for a LeasingPage before Open builds it at kLeasingPage. The pointer
  // kept here is what Mode() and Figures() are read through.
  void SetUp() override {
    testing::Ring<LeasingPage>::Prepare(host);
    page = &host.Open<LeasingPage>(kLeasingPage);
  }

  EntryField* Field(const char* name) { return host.Field(name); }
  QString Text(const char* name) { return host.Text(name); }
  QString Label(const char* name) { return host.Find<QLabel>(name)->text(); }
  QString Focused() { return host.FocusedName(); }

  // Types into the focused field (replacing what the program put there) and presses a key.
  void Type(const char* text, Qt::Key key = Qt::Key_Return) {
    // Keys go to whatever widget holds the focus, so each test must place the focus first or rely
    // on the page's own cycle. A null focus fails the test here instead of sending keys nowhere.
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    auto* field = qobject_cast<EntryField*>(w);
    // selectAll makes the typed keys overwrite the old text instead of being added to it, so
    // "0,00" becomes "125000". A widget that is not an EntryField, or a field reporting
    // FreshlySet, gets no selection.
    if (field != nullptr && !field->FreshlySet()) field->selectAll();
    QTest::keyClicks(w, QString::fromUtf8(text));
    QTest::keyClick(w, key);
  }

  // The six fields in cycle order, each accepted with Enter.
  void EnterContract(const char* price, const char* firstRent, const char* residual, const char* rate,
                     const char* periods, const char* perYear) {
    // This relies on the page moving the focus on after each accepted Enter. A refused entry keeps
    // the focus, so the values after it would all land in that same field.
    for (const char* v : {price, firstRent, residual, rate, periods, perYear}) Type(v);
  }

  // Going through the host's menu action runs the real tick handling, so re-triggering an item
  // that is already ticked is tested too.
  void Trigger(MenuItem item) { host.MenuAction(item)->trigger(); }

  FakeHost host;
  // Stays null until SetUp opens the page.
  LeasingPage* page = nullptr;
};

TEST_F(LeasingPageTest, StartsInFeeModeWithPricesIncludingVat) {
  EXPECT_EQ(page->Mode(), LeasingMode::Fee);
  EXPECT_EQ(Label("lblLeasingMoms"), "Angivna priser INKL moms");
  EXPECT_EQ(Label("lblLeasing1"), "Räkna ut leasingavgift efter nedanstående");
  EXPECT_EQ(Label("lblLeasing6"), "Räntesats i %");
  EXPECT_EQ(Label("lblLeasing15"), "Effektiv ränta i %");
  EXPECT_TRUE(Field("LeasingKostnadUtan")->isVisible());
  EXPECT_EQ(Text("LeasingObjektPris"), "0,00");
  EXPECT_EQ(Text("LeasingAntalPerioder"), "0");
  EXPECT_EQ(Text("LeasingEffektivRanta"), "0,00");
  // At start only the cycle's first field carries the active colour; the others show the idle one.
  EXPECT_EQ(Field("LeasingObjektPris")->BackColor(), kActiveBackColor);
  EXPECT_EQ(Field("LeasingRanta")->BackColor(), kIdleBackColor);
}

// Excluding VAT at 25 %, the price gives 125 000 including VAT. The 10 % residual gives 10 000, or
// 12 500 with VAT. The fee including VAT is 2 728 × 1,25 = 3 410.
TEST_F(LeasingPageTest, FeeExampleExcludingVatThroughTheKeys) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("100000", "0", "10", "5", "36", "12");
  EXPECT_EQ(Text("LeasingObjektPrisUtan"), Shown("100 000,00"));
  EXPECT_EQ(Text("LeasingObjektPrisMed"), Shown("125 000,00"));
  EXPECT_EQ(Text("LeasingFinansieraMed"), Shown("125 000,00"));
  EXPECT_EQ(Text("LeasingRestVardeUtan"), Shown("10 000,00"));
  EXPECT_EQ(Text("LeasingRestVardeMed"), Shown("12 500,00"));
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 728,00"));
  EXPECT_EQ(Text("LeasingKostnadMed"), Shown("3 410,00"));
  EXPECT_EQ(Text("LeasingEffektivRanta"), "5,12");
  // The sixth Enter, on periods per year, wraps the focus back to the price.
  EXPECT_EQ(Focused(), "LeasingObjektPris");  // the cycle came round
}

// Prices are taken including VAT here: 125 000 / 1,25 = 100 000 and 12 500 / 1,25 = 10 000. That
// leaves 90 000 (112 500 with VAT) to finance, and a fee of 1 919 × 1,25 = 2 398,75.
TEST_F(LeasingPageTest, FeeExampleIncludingVatThroughTheKeys) {
  EnterContract("125000", "12500", "10", "6", "48", "12");
  EXPECT_EQ(Text("LeasingObjektPrisUtan"), Shown("100 000,00"));
  EXPECT_EQ(Text("LeasingFirstHyraUtan"), Shown("10 000,00"));
  EXPECT_EQ(Text("LeasingFinansieraUtan"), Shown("90 000,00"));
  EXPECT_EQ(Text("LeasingFinansieraMed"), Shown("112 500,00"));
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("1 919,00"));
  EXPECT_EQ(Text("LeasingKostnadMed"), Shown("2 398,75"));
  EXPECT_EQ(Text("LeasingEffektivRanta"), "6,17");
}

// 125 000 including VAT is 100 000 excluding it, so this gives the same 2 728 fee as the
// excluding-VAT example.
TEST_F(LeasingPageTest, EnterAgainWithTheSamePriceRedrawsTheSplitAndLeavesTheFee) {
  EnterContract("125000", "0", "10", "5", "36", "12");
  const QString fee = Text("LeasingKostnadUtan");
  ASSERT_EQ(fee, Shown("2 728,00"));
  // 95 % is taken without a calculation, then the same price again: the split is drawn
  // anew from the figures (the residual rows now at 95 %), the fee stays as it was.
  Field("LeasingRestProcent")->setFocus();
  // 95 is accepted and the focus moves on, but the residual rows still show 10 % of the price.
  Type("95");
  EXPECT_EQ(Focused(), "LeasingRanta");
  EXPECT_EQ(Text("LeasingRestVardeMed"), Shown("12 500,00"));
  Field("LeasingObjektPris")->setFocus();
  Type("125000");
  // 125 000 × 0,95 = 118 750. The split is redrawn while the fee keeps its old value, and the
  // focus goes on to the first rent.
  EXPECT_EQ(Text("LeasingRestVardeMed"), Shown("118 750,00"));
  EXPECT_EQ(Text("LeasingKostnadUtan"), fee);
  EXPECT_EQ(Focused(), "LeasingObjektFirstHyra");
}

TEST_F(LeasingPageTest, AResidualOf95PercentMovesOnWithoutACalculation) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("100000", "0", "10", "5", "36", "12");
  Field("LeasingRestProcent")->setFocus();
  Type("95");
  EXPECT_EQ(Focused(), "LeasingRanta");
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 728,00"));
  EXPECT_EQ(Text("LeasingRestVardeUtan"), Shown("10 000,00"));
  // The residual becomes 95 % of 100 000 = 95 000. The lower fee of 624 gives 624 × 1,25 = 780
  // with VAT.
  Type("6");  // the next calculation, from another field, counts the 95 %
  EXPECT_EQ(Text("LeasingRestVardeUtan"), Shown("95 000,00"));
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("624,00"));
  EXPECT_EQ(Text("LeasingKostnadMed"), Shown("780,00"));
}

TEST_F(LeasingPageTest, AZeroPriceKeepsTheFocusAndClearsTheNextCalculation) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("100000", "0", "10", "5", "36", "12");
  // After the full cycle the focus is on the price again. The 0 is refused there but still stored
  // as the price, which the next calculation from the rate field then uses, giving zeros
  // throughout.
  Type("0");
  EXPECT_EQ(Focused(), "LeasingObjektPris");
  EXPECT_TRUE(IsZeroAmount(page->Figures().Price));
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 728,00"));
  Field("LeasingRanta")->setFocus();
  Type("6");
  EXPECT_EQ(Text("LeasingKostnadUtan"), "0,00");
  EXPECT_EQ(Text("LeasingKostnadMed"), "0,00");
  EXPECT_EQ(Text("LeasingEffektivRanta"), "0,00");
  EXPECT_EQ(Text("LeasingObjektPrisUtan"), "0,00");
}

TEST_F(LeasingPageTest, UnacceptableEntriesKeepTheFocus) {
  const struct {
    const char* field;
    const char* value;
  } cases[] = {
      {"LeasingRestProcent", "0"}, {"LeasingRanta", "0"}, {"LeasingAntalPerioder", "-3"}, {"LeasingPerioderYear", "0"}};
  // Each case sets its own focus first, so a refused value in one case cannot carry into the next.
  for (const auto& c : cases) {
    Field(c.field)->setFocus();
    Type(c.value);
    EXPECT_EQ(Focused(), c.field) << c.value;
  }
  Field("LeasingObjektFirstHyra")->setFocus();
  // Unlike the four fields above, the first rent takes zero, and the focus goes on to the residual
  // percent.
  Type("0");  // a first rent of 0 is a valid entry
  EXPECT_EQ(Focused(), "LeasingRestProcent");
}

TEST_F(LeasingPageTest, OnlyAPriceFillsPriceAndFinanceRows) {
  // The focus starts on the price field, so no setFocus is needed. With no first rent, the
  // financed amount equals the price, while the residual and the fee stay at zero.
  Type("125000");
  EXPECT_EQ(Text("LeasingObjektPrisUtan"), Shown("100 000,00"));
  EXPECT_EQ(Text("LeasingFinansieraUtan"), Shown("100 000,00"));
  EXPECT_EQ(Text("LeasingFinansieraMed"), Shown("125 000,00"));
  EXPECT_EQ(Text("LeasingRestVardeMed"), "0,00");
  EXPECT_EQ(Text("LeasingKostnadUtan"), "0,00");
}

TEST_F(LeasingPageTest, TickingTheOtherVatBasisRecomputesAtOnce) {
  EnterContract("100000", "0", "10", "5", "36", "12");
  // The default basis includes VAT, so 100 000 is 80 000 excluding it, which gives a smaller fee
  // than the 2 728 example.
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 182,00"));  // 80 000 excl
  Trigger(MenuItem::LeasingInklMoms);                        // already ticked: nothing, and it stays ticked
  EXPECT_TRUE(host.MenuAction(MenuItem::LeasingInklMoms)->isChecked());
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 182,00"));
  Trigger(MenuItem::LeasingExklMoms1);
  EXPECT_TRUE(host.MenuAction(MenuItem::LeasingExklMoms1)->isChecked());
  EXPECT_FALSE(host.MenuAction(MenuItem::LeasingInklMoms)->isChecked());
  EXPECT_EQ(Label("lblLeasingMoms"), "Angivna priser EXKL moms");
  EXPECT_EQ(Text("LeasingObjektPrisUtan"), Shown("100 000,00"));
  EXPECT_EQ(Text("LeasingKostnadUtan"), Shown("2 728,00"));
  EXPECT_EQ(Text("LeasingKostnadMed"), Shown("3 410,00"));
}

// ---- rate-search mode ----

class LeasingSearchPageTest : public LeasingPageTest {
 protected:
  // The rate is set to 5 before the switch, so the test can see the mode change zero RateEntry.
  // The focus ends on the price so that EnterContract starts at the beginning of the cycle.
  void SetUp() override {
    LeasingPageTest::SetUp();
    Field("LeasingRanta")->setFocus();
    Type("5");  // a figure the mode change has to clear
    Trigger(MenuItem::LeasingRanta);
    Field("LeasingObjektPris")->setFocus();
  }
};

TEST_F(LeasingSearchPageTest, TheModeChangeResetsThePageAndRewritesTheTexts) {
  EXPECT_EQ(page->Mode(), LeasingMode::RateSearch);
  // host.resets records each page reset. Only a real change of mode adds one, as the two checks
  // further down show.
  EXPECT_EQ(host.resets, std::vector<int>{kLeasingPage});
  EXPECT_TRUE(IsZeroAmount(page->Figures().RateEntry));
  EXPECT_TRUE(host.MenuAction(MenuItem::LeasingRanta)->isChecked());
  EXPECT_FALSE(host.MenuAction(MenuItem::LeasingPeriodAvgift)->isChecked());
  EXPECT_EQ(Label("lblLeasing1"), "Sök räntesats i leasing efter nedanstående");
  EXPECT_EQ(Label("lblLeasing6"), "Leasing per period");
  EXPECT_EQ(Label("lblLeasing15"), "Ränta i avtalet är %");
  EXPECT_FALSE(Field("LeasingKostnadUtan")->isVisible());
  EXPECT_FALSE(Field("LeasingKostnadMed")->isVisible());
  EXPECT_FALSE(page->findChild<QLabel*>("lblLeasing14")->isVisible());
  Trigger(MenuItem::LeasingRanta);  // ticked already: no second reset
  EXPECT_EQ(host.resets, std::vector<int>{kLeasingPage});
  EXPECT_TRUE(host.MenuAction(MenuItem::LeasingRanta)->isChecked());
  Trigger(MenuItem::LeasingPeriodAvgift);
  EXPECT_EQ(host.resets, (std::vector<int>{kLeasingPage, kLeasingPage}));
  EXPECT_TRUE(Field("LeasingKostnadUtan")->isVisible());
  EXPECT_EQ(Label("lblLeasing6"), "Räntesats i %");
}

TEST_F(LeasingSearchPageTest, FindsTheRatesOfTheExamples) {
  Trigger(MenuItem::LeasingExklMoms1);
  // In this mode the rate field holds the fee per period, 82. The search returns the contract's
  // rate.
  EnterContract("3000", "0", "10", "82", "36", "12");
  EXPECT_EQ(Text("LeasingEffektivRanta"), "5,49");
  Trigger(MenuItem::LeasingInklMoms);
  // On the way the old figures mixed with the new ones give "Felaktiga IN.data!".
  for (const char* v : {"5000", "500", "10", "96,25"}) Type(v);
  // Messages are cleared here so that only the last two entries, which complete the new contract,
  // are checked for silence.
  host.dialogs.messages.clear();
  Type("48");  // the last changed figure: the search runs on the whole new contract
  Type("12");
  EXPECT_EQ(Text("LeasingEffektivRanta"), "6,43");
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(" | ").toStdString();
}

TEST_F(LeasingSearchPageTest, TooSmallAFeeIsReportedAndTheRateStays) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("3000", "0", "10", "74", "36", "12");  // 74 x 36 < 3000 - 300
  EXPECT_EQ(host.dialogs.messages, QStringList{"Felaktiga IN.data!"});
  EXPECT_EQ(Text("LeasingEffektivRanta"), "0,00");
}

// The rate field takes a four-digit fee in this mode. The fee example's contract gives 5,02 back.
TEST_F(LeasingSearchPageTest, TakesAFeeAbove99) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("100000", "0", "10", "2728", "36", "12");
  EXPECT_EQ(Text("LeasingEffektivRanta"), "5,02");
}

TEST_F(LeasingSearchPageTest, AFeeAboveTheFinancedAmountEndsWithTheMessageAndThePageUnchanged) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("50", "0", "10", "2", "36", "12");
  // A first successful search sets a rate, so the later failure can be shown to leave it
  // untouched.
  ASSERT_EQ(Text("LeasingEffektivRanta"), "48,68");
  Field("LeasingRanta")->setFocus();
  // 60 per period over 36 periods is far above the 45 financed. The search reports that no rate
  // fits, keeps 48,68, and still moves the focus on.
  Type("60");
  EXPECT_EQ(host.dialogs.messages, QStringList{"Ingen räntesats ger den leasingavgiften!"});
  EXPECT_EQ(Text("LeasingEffektivRanta"), "48,68");
  EXPECT_EQ(Focused(), "LeasingAntalPerioder");
}

TEST_F(LeasingSearchPageTest, AFinancedAmountOfZeroEndsWithTheRuntimesMessage) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("50", "0", "10", "2", "36", "12");
  Field("LeasingObjektFirstHyra")->setFocus();
  // A first rent equal to the price leaves nothing to finance. The division error's own text
  // reaches the dialogs, and the rate is kept.
  Type("50");
  EXPECT_EQ(host.dialogs.messages, QStringList{"Floating point division by zero"});
  EXPECT_EQ(Text("LeasingEffektivRanta"), "48,68");
  EXPECT_EQ(Focused(), "LeasingObjektFirstHyra");  // the action ended before moving on
}

TEST_F(LeasingSearchPageTest, PrintingRefuses) {
  // The U key on a page field starts the printout. In search mode it stops before any output
  // choice, so no chooser title is recorded and no data file is written.
  QTest::keyClick(Field("LeasingObjektPris"), Qt::Key_U);
  EXPECT_EQ(host.dialogs.messages, QStringList{"Skriver endast avgiftsuträkning"});
  EXPECT_TRUE(host.chooser.titles.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(host.shell.ReportDir / "leasing.rpd"));
}

// ---- the printout ----

TEST_F(LeasingPageTest, TheDataFileOfTheFirstExampleByteForByte) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("100000", "0", "10", "5", "36", "12");
  // Cancelling the output choice leaves leasing.rpd in ReportDir, where it can be compared with
  // the stored reference.
  host.chooser.defaultAnswer = kOutputCancel;  // a cancelled choice leaves the file to look at
  QTest::keyClick(Field("LeasingObjektPris"), Qt::Key_U);
  EXPECT_EQ(host.chooser.titles.size(), 1);
  const std::string expected = FileBytes(std::filesystem::path(NUMORA_TEST_DATA) / "finance" / "leasing.rpd");
  // An empty reference would let an empty output pass, so the test stops here first.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(FileBytes(host.shell.ReportDir / "leasing.rpd"), expected);
}

TEST_F(LeasingPageTest, ThePdfHasTheTwoVatColumns) {
  Trigger(MenuItem::LeasingExklMoms1);
  EnterContract("100000", "0", "10", "5", "36", "12");
  host.chooser.defaultAnswer = kOutputPdf;
  // The page's own print item is used here. The PDF answer writes Export/Leasing.pdf and then
  // removes the data file.
  host.MenuAction(MenuItem::UtskriftLeasing)->trigger();
  const auto pdf = host.shell.ExportDir / "Leasing.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(host.shell.ReportDir / "leasing.rpd"));  // erased after output
  const QStringList lines = QString::fromStdString(testing::PdfText(pdf)).split('\n');
  ASSERT_GT(lines.size(), 1);
  // simplified collapses the runs of spaces from the PDF text, so whole lines can be compared word
  // by word. find returns the first line with the given start, or an empty string.
  auto words = [](const QString& line) { return line.simplified(); };
  auto find = [&](const QString& start) {
    for (const QString& l : lines)
      if (words(l).startsWith(start)) return words(l);
    return QString();
  };
  EXPECT_EQ(find("Exkl moms"), "Exkl moms Inkl moms");
  EXPECT_EQ(find("Leasingobjektets"), "Leasingobjektets pris kr 100 000.00 125 000.00 kr");
  EXPECT_EQ(find("Restvärde"), "Restvärde 10.00 i kr 10 000.00 12 500.00 kr");
  EXPECT_EQ(find("Leasingkostnad"), "Leasingkostnad per period kr 2 728.00 3 410.00 kr");
  EXPECT_EQ(find("Avtal"), "Avtal baseras på 36 leasingperioder");
  EXPECT_EQ(find("med"), "med 12 perioder per kalenderår");
  // The amounts stand under their headings: each heading's right end over its column's.
  int exklEnd = -1, inklEnd = -1, feeExclEnd = -1, feeInclEnd = -1;
  // If a text occurs on several lines, the last of them sets the positions.
  for (const QString& l : lines) {
    if (l.contains("Exkl moms")) {
      // The 9 is the length of "Exkl moms" and "Inkl moms", so these are right-end columns. The 8
      // below is the length of "2 728.00".
      exklEnd = l.indexOf("Exkl moms") + 9;
      inklEnd = l.indexOf("Inkl moms") + 9;
    }
    if (l.contains("Leasingkostnad")) {
      feeExclEnd = l.indexOf("2 728.00") + 8;
      feeInclEnd = l.indexOf("3 410.00") + 8;
    }
  }
  // The excluding-VAT column must line up within 4 characters; the wider including-VAT column is
  // allowed 8.
  EXPECT_LT(std::abs(exklEnd - feeExclEnd), 4);
  EXPECT_LT(std::abs(inklEnd - feeInclEnd), 8);
}

}  // namespace
}  // namespace numora
