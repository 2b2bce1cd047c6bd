// The annuity page in the real main window, driven by keys: the entry handling and its
// focus cycle, the three modes with their labels and ticks, the messages, and the
// amortisation plan's data file and PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <map>
#include <sstream>

#include "finance/ui/annuity_page.h"
#include "kit/entry_field.h"
#include "support/form_fixture.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "support/shown.h"

namespace numora::testing {
namespace {

// Runs the real main window through FormFixture and opens the annuity page from its menu item.
// Every test starts with the focus in the first entry field.
class AnnuityPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();
    f.Action(MenuItem::AktiveraAnnuitet)->trigger();
    ASSERT_EQ(f.FocusedName(), "AnnuitetData1");
  }

  AnnuityPage& Page() { return *f.Find<AnnuityPage>("Annuitet"); }
  QString Text(const char* name) { return f.Find<EntryField>(name)->text(); }
  QString Label(const char* name) { return f.Find<QLabel>(name)->text(); }

  // Types a value over the field's text and confirms it with `key`.
  void Enter(const char* name, const QString& text, int key = Qt::Key_Return) {
    // selectAll before typing makes the keys replace the field's text rather than insert into it.
    EntryField* field = f.Find<EntryField>(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, static_cast<Qt::Key>(key));
  }
  // Confirms the four entries in ring order. What each entry means depends on the mode, as the
  // labels show.
  void EnterAll(const QString& first, const QString& second, const QString& years, const QString& perYear) {
    Enter("AnnuitetData1", first);
    Enter("AnnuitetData2", second);
    Enter("AnnuitetData3", years);
    Enter("AnnuitetData4", perYear);
  }
  // The order is payment, loan, rate, and the expected vectors in the tests follow it.
  std::vector<bool> Ticks() {
    return {f.Action(MenuItem::AnnuitetPeriodBetalning)->isChecked(),
            f.Action(MenuItem::AnnuitetLanebelopp)->isChecked(), f.Action(MenuItem::AnnuitetRanta)->isChecked()};
  }

  FormFixture f;
};

TEST_F(AnnuityPageTest, PaymentModeSolvesOnEveryEnterAndCyclesTheFocus) {
  EXPECT_EQ(Label("lblAnnuitet1"), "Lånebelopp");
  EXPECT_EQ(Label("lblAnnuitetInfo"), "Nu söks belopp som ska betalas varje period.");
  Enter("AnnuitetData1", "100000");
  EXPECT_EQ(f.FocusedName(), "AnnuitetData2");
  Enter("AnnuitetData2", "5");
  Enter("AnnuitetData3", "10");
  // With the payments a year still 0, the answer stays 0,00.
  EXPECT_EQ(Text("AnnuitetSvar"), "0,00");  // no payments a year yet
  Enter("AnnuitetData4", "12");
  // Shown gives the grouped form with no-break spaces, as the field displays it.
  EXPECT_EQ(Text("AnnuitetSvar"), Shown("1 060,66"));
  EXPECT_EQ(f.FocusedName(), "AnnuitetData1");
  // Up goes back round the cycle, solving again on the way.
  f.Key("AnnuitetData1", Qt::Key_Up);
  // Up from the first field goes to the fourth, and Down from the fourth returns to the first.
  // Confirming again leaves the same answer.
  EXPECT_EQ(f.FocusedName(), "AnnuitetData4");
  f.Key("AnnuitetData4", Qt::Key_Down);
  EXPECT_EQ(f.FocusedName(), "AnnuitetData1");
  EXPECT_EQ(Text("AnnuitetSvar"), Shown("1 060,66"));
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// In loan mode the first entry is the payment. A payment of 1 000 a month at 5 % over 10 years
// supports a loan of 94 281,35.
TEST_F(AnnuityPageTest, LoanModeFindsTheLoan) {
  f.Action(MenuItem::AnnuitetLanebelopp)->trigger();
  EnterAll("1000", "5", "10", "12");
  EXPECT_EQ(Text("AnnuitetSvar"), Shown("94 281,35"));
}

TEST_F(AnnuityPageTest, ChangingTheModeEmptiesThePage) {
  EnterAll("100000", "5", "10", "12");
  // Switching to rate mode clears every entry and figure: amount fields show 0,00, the two count
  // fields show 0, and only the rate item is ticked.
  f.Action(MenuItem::AnnuitetRanta)->trigger();
  EXPECT_EQ(Page().Mode(), AnnuityMode::SeekRate);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true}));
  for (const char* name : {"AnnuitetData1", "AnnuitetData2", "AnnuitetSvar"}) EXPECT_EQ(Text(name), "0,00") << name;
  for (const char* name : {"AnnuitetData3", "AnnuitetData4"}) EXPECT_EQ(Text(name), "0") << name;
  EXPECT_EQ(static_cast<Extended>(Page().Figures().loan), 0);
  EXPECT_EQ(static_cast<Extended>(Page().Figures().rate), 0);
  EXPECT_EQ(Page().Figures().years, 0);
  EXPECT_EQ(Label("lblAnnuitet1"), "Lånebelopp");
  EXPECT_EQ(Label("lblAnnuitet2"), "Betalning per period");
  EXPECT_EQ(Label("lblAnnuitet5"), "Ränta i procent");
  EXPECT_EQ(Label("lblAnnuitetInfo"), "Nu söks räntan i procent på uppgifterna");

  // The labels belong to the mode. In loan mode the first entry becomes the payment, the second
  // the rate, and the answer the loan.
  f.Action(MenuItem::AnnuitetLanebelopp)->trigger();
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Label("lblAnnuitet1"), "Betalning per period");
  EXPECT_EQ(Label("lblAnnuitet2"), "Räntesats i procent");
  EXPECT_EQ(Label("lblAnnuitet5"), "Du kan låna");
  EXPECT_EQ(Label("lblAnnuitetInfo"), "Nu söks hur mycket du kan låna totalt");
}

TEST_F(AnnuityPageTest, TheTickedModeAgainOnlyRewritesTheTexts) {
  EnterAll("100000", "5", "10", "12");
  // Overwriting the label makes the rewrite visible. Entries, answer and figures must survive,
  // while the label returns to the mode's text.
  f.Find<QLabel>("lblAnnuitet5")->setText("x");
  f.Action(MenuItem::AnnuitetPeriodBetalning)->trigger();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Label("lblAnnuitet5"), "Betalning per period");
  EXPECT_EQ(Text("AnnuitetData1"), Shown("100 000"));  // as typed
  EXPECT_EQ(Text("AnnuitetSvar"), Shown("1 060,66"));
  EXPECT_EQ(static_cast<Extended>(Page().Figures().loan), 100000);
}

TEST_F(AnnuityPageTest, ModeItemsCarryTheirHints) {
  EXPECT_EQ(f.Action(MenuItem::AnnuitetPeriodBetalning)->statusTip(), "Söker periodbetalning bå baserade uppgifter");
  EXPECT_EQ(f.Action(MenuItem::AnnuitetLanebelopp)->statusTip(), "Söker lånebelopp på baserade uppgifter");
  EXPECT_EQ(f.Action(MenuItem::AnnuitetRanta)->statusTip(), "Söker ränta på baserade uppgifter");
}

// One payment typed into the second field in rate mode, with the expected answer and the messages
// joined by "|".
struct RateEntry {
  const char* payment;
  const char* answer;
  const char* message;  // empty: none
};

TEST_F(AnnuityPageTest, RateModeAnswersAndMessages) {
  f.Action(MenuItem::AnnuitetRanta)->trigger();
  // The loan is 100 000 over 120 monthly payments. At 800 a payment, 120 payments repay 96 000,
  // under the loan. At 833,34 they repay 100 000,80, just over it. The two cases give different
  // messages.
  const RateEntry entries[] = {
      {"1061", "5,00", ""},
      {"1200", "7,75", ""},
      {"800", "0,00", "Felaktiga värden! Korrigera!"},
      {"833,34", "0,00", "Felaktiga värden!"},
  };
  // 1061 goes into the second field first, so each entry in the loop replaces it.
  EnterAll("100000", "1061", "10", "12");
  for (const RateEntry& e : entries) {
    // Clearing the messages before each entry lets every row check only its own messages.
    f.dialogs.messages.clear();
    Enter("AnnuitetData2", QString::fromUtf8(e.payment));
    EXPECT_EQ(Text("AnnuitetSvar"), QString::fromUtf8(e.answer)) << e.payment;
    EXPECT_EQ(f.dialogs.messages.join("|"), QString::fromUtf8(e.message)) << e.payment;
  }
  // The rate is shown only; the figure stays 0, so the plan cannot be printed.
  EXPECT_EQ(static_cast<Extended>(Page().Figures().rate), 0);
  f.dialogs.messages.clear();
  // U asks for the plan. With the rate figure still 0, only the missing-figures message appears.
  f.Key("AnnuitetData1", Qt::Key_U);
  EXPECT_EQ(f.dialogs.messages, QStringList{"Uppgifter saknas!"});
}

TEST_F(AnnuityPageTest, AZeroEntryKeepsTheFocusAndTheOldFigure) {
  EnterAll("100000", "5", "10", "12");
  // Zero is refused in the loan field: the focus stays, and the figure keeps 100 000.
  Enter("AnnuitetData1", "0");
  EXPECT_EQ(f.FocusedName(), "AnnuitetData1");
  EXPECT_EQ(static_cast<Extended>(Page().Figures().loan), 100000);
  // The next accepted entry elsewhere solves with the old loan.
  Enter("AnnuitetData3", "10");
  EXPECT_EQ(Text("AnnuitetSvar"), Shown("1 060,66"));
  // Unlike the loan, a zero payments-a-year entry is stored in the figures, even though the focus
  // stays.
  Enter("AnnuitetData4", "0");
  EXPECT_EQ(f.FocusedName(), "AnnuitetData4");
  EXPECT_EQ(Page().Figures().perYear, 0);  // kept, so later solves stop at their guard
}

TEST_F(AnnuityPageTest, AnArithmeticErrorEndsTheActionWithNothingStored) {
  EnterAll("100000", "5", "1", "12");
  // Real6 is compared through bytes(), so "nothing stored" means the stored representation is
  // identical.
  const Real6 payment = Page().Figures().payment;
  // -1 200 % with 12 payments a year makes (1 + i) zero.
  Enter("AnnuitetData2", "-1200");
  // The arithmetic error's text becomes the only message. The focus stays in the rate field and
  // the answer shows 0,00.
  EXPECT_EQ(f.dialogs.messages, QStringList{"Floating point division by zero"});
  EXPECT_EQ(f.FocusedName(), "AnnuitetData2");
  EXPECT_EQ(Page().Figures().payment.bytes(), payment.bytes());
  EXPECT_EQ(Text("AnnuitetSvar"), "0,00");
}

TEST_F(AnnuityPageTest, AnOverflowInTheRateSearchLeavesThePaymentUnrounded) {
  f.Action(MenuItem::AnnuitetRanta)->trigger();
  // 10 % over 32 767 years of 32 767 payments overflows on the first pass.
  EnterAll("1000000", "1000000,40", "32767", "32767");
  EXPECT_EQ(f.dialogs.messages, QStringList{"Floating point overflow"});
  EXPECT_EQ(Page().Figures().payment.bytes(), Real6(1000000.40L).bytes());
  EXPECT_EQ(Text("AnnuitetSvar"), "0,00");
}

// N empties the page (field_ring_test.cpp) but leaves the mode, its tick and its labels.
TEST_F(AnnuityPageTest, NInTheFirstFieldKeepsTheMode) {
  // Loan mode is chosen first, so keeping the mode after N differs from the default mode.
  f.Action(MenuItem::AnnuitetLanebelopp)->trigger();
  EnterAll("1000", "5", "10", "12");
  ASSERT_EQ(Text("AnnuitetSvar"), Shown("94 281,35"));
  // N in the first field empties the entries and the answer, and leaves the focus where it is.
  f.Key("AnnuitetData1", Qt::Key_N);
  EXPECT_EQ(Text("AnnuitetData1"), "0,00");
  EXPECT_EQ(Text("AnnuitetSvar"), "0,00");
  EXPECT_EQ(f.FocusedName(), "AnnuitetData1");
  EXPECT_EQ(Page().Mode(), AnnuityMode::SeekLoan);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Label("lblAnnuitet5"), "Du kan låna");
}

// --- The amortisation plan ----------------------------------------------------------------

std::vector<std::string> Words(const std::string& line) {
  // Splits on any whitespace, so a grouped amount such as "1 000 000.00" becomes several words.
  // PDF lines and data-file amounts are compared word by word.
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Adds the plan's data file and PDF paths under the fixture's directory.
class AnnuityPrintTest : public AnnuityPageTest {
 protected:
  std::filesystem::path DataFile() { return f.Dir() / "RPD" / "annuitet.rpd"; }
  std::filesystem::path Pdf() { return f.Dir() / "Export" / "Annuitet.pdf"; }
};

TEST_F(AnnuityPrintTest, TheDataFileOfAOneYearPlan) {
  EnterAll("100000", "5", "1", "12");
  // Every unanswered choice is cancelled, which leaves annuitet.rpd behind.
  f.chooser.defaultAnswer = kOutputCancel;  // a cancelled choice leaves the file to look at
  f.Key("AnnuitetData1", Qt::Key_U);
  ASSERT_EQ(f.chooser.offers.size(), 1u);
  const std::string expected =
      FileBytes(std::filesystem::path(NUMORA_TEST_DATA) / "finance" / "annuitet_100000_at_5_for_1_year.rpd");
  // The reference must hold bytes, so the comparison cannot pass on two empty texts.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(FileBytes(DataFile()), expected);
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// In loan mode, printing recomputes the payment from the found loan. It comes back to the 1 000
// entered, within 1e-6.
TEST_F(AnnuityPrintTest, LoanModePlanUsesTheRecomputedPayment) {
  f.Action(MenuItem::AnnuitetLanebelopp)->trigger();
  EnterAll("1000", "5", "10", "12");
  f.Action(MenuItem::UtskriftAnnuitet)->trigger();
  EXPECT_EQ(f.chooser.offers.size(), 1u);
  EXPECT_NEAR(static_cast<Extended>(Page().Figures().payment), 1000, 1e-6L);
}

TEST_F(AnnuityPrintTest, MissingFiguresAndOverlongPlansPrintNothing) {
  // With nothing entered, U reports missing figures.
  f.Key("AnnuitetData1", Qt::Key_U);
  EXPECT_EQ(f.dialogs.messages, QStringList{"Uppgifter saknas!"});
  // 101 years of 12 payments is 1 212 payments, over the 1 200 the printout allows. F5 refuses
  // with that message, offers no choice and writes no file.
  EnterAll("100000", "5", "101", "12");  // 1 212 payments
  f.dialogs.messages.clear();
  f.Key("AnnuitetData1", Qt::Key_F5);
  EXPECT_EQ(f.dialogs.messages,
            QStringList{"Planen blir för lång för utskrift! Högst 1200 amorteringar kan skrivas ut."});
  EXPECT_TRUE(f.chooser.offers.empty());
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(AnnuityPrintTest, ThePdfGroupsThePaymentsByYear) {
  EnterAll("1000000", "4", "21", "12");
  // The data file as the report reads it, kept by a cancelled choice.
  f.chooser.answers = {kOutputCancel, kOutputPdf};
  f.Key("AnnuitetData1", Qt::Key_U);
  std::vector<std::vector<std::string>> records;
  {
    std::istringstream in(FileBytes(DataFile()));
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      // getline removes the LF, and the substr drops the CR before it, so the last field keeps no
      // line end.
      std::istringstream cells(line.substr(0, line.size() - 1));  // without the CR
      for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
      records.push_back(fields);
    }
  }
  // 21 years of 12 payments gives 252 records, one per line.
  ASSERT_EQ(records.size(), 252u);
  f.Key("AnnuitetData1", Qt::Key_U);
  ASSERT_TRUE(std::filesystem::exists(Pdf()));
  EXPECT_FALSE(std::filesystem::exists(DataFile()));

  std::vector<std::vector<std::string>> pages;
  // One list of word lines per page. The test needs the plan to span more than one page.
  for (int page = 1; page <= PdfPageCount(Pdf()); ++page) pages.push_back(PdfWordLines(Pdf(), page));
  ASSERT_GT(pages.size(), 1u);

  // The page of each year's "År n" header, the page of its "Summa för året" line, and how many
  // payment rows each year had.
  std::map<int, int> headerPage, sumPage;
  std::map<int, int> detailCount;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The year restarts at 0 on each page, so a row or sum is credited only to a header on the
    // same page.
    int year = 0;
    for (const std::string& line : pages[p]) {
      const std::vector<std::string> w = Words(line);
      if (w.size() == 2 && w[0] == "År") {
        year = std::stoi(w[1]);
        headerPage[year] = static_cast<int>(p);
      } else if (w.size() >= 3 && w[0] == "Summa" && w[1] == "för" && w[2] == "året") {
        sumPage[year] = static_cast<int>(p);
        // The year's sums of its last record.
        const std::vector<std::string>& last = records[static_cast<std::size_t>(year) * 12 - 1];
        std::vector<std::string> expected = {"Summa", "för", "året"};
        for (const std::string& amount : {last[6], last[7]}) {
          for (const std::string& part : Words(amount)) expected.push_back(part);
        }
        EXPECT_EQ(w, expected) << "year " << year;
      } else if (w.size() > 3 && w[1] == "-" && year > 0) {
        EXPECT_EQ(std::stoi(w[0]), year);
        ++detailCount[year];
      }
    }
  }
  ASSERT_EQ(headerPage.size(), 21u);
  for (int year = 1; year <= 21; ++year) {
    EXPECT_EQ(detailCount[year], 12) << "year " << year;
    // A year that does not fit on the rest of a page starts on the next one.
    EXPECT_EQ(sumPage.count(year), 1u) << "year " << year;
    // Together with the per-page year reset, this puts each year's header, its rows and its sum on
    // one page.
    EXPECT_EQ(sumPage[year], headerPage[year]) << "year " << year;
  }
  // The page header carries the loan, the rate and the term.
  const std::string firstPage = [&] {
    std::string all;
    for (const std::string& l : pages[0]) all += l + "\n";
    return all;
  }();
  EXPECT_NE(firstPage.find("Amorteringsplan Annuitetlån"), std::string::npos);
  // The first page's header holds the loan, rate and term, with amounts in the PDF's point-decimal
  // form.
  for (const char* words : {"Lånebelopp 1 000 000.00", "Räntesats i % 4.00", "Amorteringstid år 21"}) {
    bool found = false;
    for (const std::string& line : pages[0]) found = found || line.find(words) != std::string::npos;
    EXPECT_TRUE(found) << words;
  }
}

}  // namespace
}  // namespace numora::testing
