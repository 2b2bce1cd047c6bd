// Double clicks on result fields: the clipboard offer with its question, the copy of the
// text as shown, and where the focus goes; the shell targets of the window.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>

#include "kit/entry_field.h"
#include "support/form_fixture.h"
#include "support/shown.h"

namespace numora::testing {
namespace {

struct OfferCase {
  // The index of the notebook tab that holds the field.
  int page;
  const char* field;
  // The start of the question, trailing space included.
  const char* word;
  // The field that has the focus after the offer, whatever the answer.
  const char* focusAfter;
};

const OfferCase kOffers[] = {
    {2, "RantaBelopp", "Saldo ", "RantaLaneBelopp"},
    {3, "DelaPeriod1", "Saldo ", "DelaBelopp"},
    {3, "DelaPeriod2", "Saldo ", "DelaBelopp"},
    {1, "ValutaBuy", "Belopp ", "ValutaIn"},
    {1, "ValutaBuy1", "Belopp ", "ValutaIn"},
    {4, "LeasingKostnadMed", "Belopp ", "LeasingObjektPris"},
    {4, "LeasingKostnadUtan", "Belopp ", "LeasingObjektPris"},
    {5, "AnnuitetSvar", "Belopp ", "AnnuitetData1"},
};

void DoubleClick(QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton); }

class CopyOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(CopyOffer, AsksWithItsWordAndCopiesTheShownTextOnYes) {
  const OfferCase c = GetParam();
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(c.page);
  auto* field = f.Find<EntryField>(c.field);
  // 1234567.5 is shown as the grouped text that Shown builds from the same digits. The question
  // and the clipboard use that text exactly as shown.
  field->ShowReal(Real6(1234567.5L));
  // A single Yes is queued for the single question the double click asks.
  f.dialogs.answers = {Answer::Yes};
  DoubleClick(field);
  const QString shown = Shown("1 234 567,50");
  ASSERT_EQ(f.dialogs.questions, QStringList({QString::fromLatin1(c.word) + shown + " kr till Urklipp?"}));
  // Besides yes and no, the question offers Cancel.
  EXPECT_TRUE(f.dialogs.questionHadCancel.at(0));
  EXPECT_EQ(f.clipboard.content, shown);
  EXPECT_EQ(f.FocusedName(), QString::fromLatin1(c.focusAfter));
  EXPECT_EQ(field->text(), shown);
}

TEST_P(CopyOffer, NoAndCancelLeaveTheClipboardAlone) {
  const OfferCase c = GetParam();
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(c.page);
  auto* field = f.Find<EntryField>(c.field);
  field->ShowReal(Real6(-42.25L));
  f.clipboard.content = QStringLiteral("kept");
  // One answer for each double click: No to the first and Cancel to the second. Neither copies, so
  // the clipboard keeps its "kept" text and copies stays 0.
  f.dialogs.answers = {Answer::No, Answer::Cancel};
  DoubleClick(field);
  DoubleClick(field);
  EXPECT_EQ(f.dialogs.questions.size(), 2);
  // A negative amount keeps its minus sign in the question.
  EXPECT_EQ(f.dialogs.questions.at(0), QString::fromLatin1(c.word) + "-42,25 kr till Urklipp?");
  EXPECT_EQ(f.clipboard.copies, 0);
  EXPECT_EQ(f.clipboard.content, QStringLiteral("kept"));
  EXPECT_EQ(f.FocusedName(), QString::fromLatin1(c.focusAfter));
}

TEST_P(CopyOffer, ZeroOrNoNumberAsksNothingAndMovesTheFocus) {
  const OfferCase c = GetParam();
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(c.page);
  auto* field = f.Find<EntryField>(c.field);
  // "0,00", "0,005" and empty text all count as nothing to copy. Even the third decimal in "0,005"
  // does not bring a question.
  for (const QString& text : {QStringLiteral("0,00"), QStringLiteral("0,005"), QString()}) {
    field->ShowText(text);
    DoubleClick(field);
  }
  EXPECT_TRUE(f.dialogs.questions.isEmpty());
  EXPECT_EQ(f.FocusedName(), QString::fromLatin1(c.focusAfter));
}

// Each field appears once in kOffers, so the field names give unique test names.
INSTANTIATE_TEST_SUITE_P(EightResultFields, CopyOffer, ::testing::ValuesIn(kOffers),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.field); });

TEST(CopyOfferOnAPage, DelaPeriod2CopiesItsOwnAmountAndNoFigureChanges) {
  FormFixture f;
  f.Start();
  f.Action(MenuItem::AktiveraPeriodisera)->trigger();
  f.Enter("DelaBelopp", "1200");
  f.Enter("DelaStartDatum", "20090101");
  f.Enter("DelaSlutDatum", "20091231");
  f.Enter("DelaCheckDatum", "20090630");
  auto* first = f.Find<EntryField>("DelaPeriod1");
  auto* second = f.Find<EntryField>("DelaPeriod2");
  const QString before1 = first->text(), before2 = second->text();
  // A second period of "0,00" would ask nothing, so the entered dates must leave it an amount.
  ASSERT_NE(before2, QStringLiteral("0,00"));
  f.dialogs.answers = {Answer::Yes};
  DoubleClick(second);
  EXPECT_EQ(f.dialogs.questions, QStringList({"Saldo " + before2 + " kr till Urklipp?"}));
  EXPECT_EQ(f.clipboard.content, before2);
  // Copying does not recompute the page: both periods keep their figures.
  EXPECT_EQ(first->text(), before1);
  EXPECT_EQ(second->text(), before2);
}

TEST(FocusOnlyFields, DoubleClickOnlyMovesTheFocus) {
  struct Case {
    int page;
    const char* field;
    const char* focusAfter;
  };
  const Case cases[] = {{1, "ValutaBas", "ValutaIn"},
                        {1, "ValutaBas1", "ValutaIn"},
                        {4, "LeasingObjektPrisMed", "LeasingObjektPris"},
                        {4, "LeasingObjektPrisUtan", "LeasingObjektPris"},
                        {4, "LeasingFirstHyraMed", "LeasingObjektPris"},
                        {4, "LeasingFirstHyraUtan", "LeasingObjektPris"},
                        {4, "LeasingFinansieraMed", "LeasingObjektPris"},
                        {4, "LeasingFinansieraUtan", "LeasingObjektPris"},
                        {4, "LeasingRestVardeMed", "LeasingObjektPris"},
                        {4, "LeasingRestVardeUtan", "LeasingObjektPris"}};
  FormFixture f;
  f.Start();
  for (const Case& c : cases) {
    f.Form().NoteBok()->setCurrentIndex(c.page);
    auto* field = f.Find<EntryField>(c.field);
    field->ShowReal(Real6(500.0L));
    // The focus is put on the tab strip before each double click, so that a move to focusAfter can
    // be seen.
    f.Form().FocusTabStrip();
    DoubleClick(field);
    EXPECT_EQ(f.FocusedName(), QString::fromLatin1(c.focusAfter)) << c.field;
  }
  EXPECT_TRUE(f.dialogs.questions.isEmpty());
}

TEST(FocusOnlyFields, TapeFieldsDoNotReact) {
  FormFixture f;
  f.Start();
  f.Enter("CounterIn", "75");
  DoubleClick(f.Find("CounterSaldoForCut"));
  EXPECT_TRUE(f.dialogs.questions.isEmpty());
  EXPECT_EQ(f.clipboard.copies, 0);
}

TEST(ShellTargets, ManualSlideShowsAndSecondFirmOpenTheirAddresses) {
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(6);
  // BitBtn2 opens numora.html from the program's folder and then hands the focus to the tab strip.
  QTest::mouseClick(f.Find("BitBtn2"), Qt::LeftButton);
  EXPECT_EQ(f.Focused(), static_cast<QWidget*>(f.Form().NoteBok()->tabBar()));
  QTest::mouseClick(f.Find("btnWebSkola"), Qt::LeftButton);
  QTest::mouseClick(f.Find("Label9"), Qt::LeftButton);
  // The three clicks open three targets, in the order they were clicked.
  ASSERT_EQ(f.shell.opened.size(), 3u);
  EXPECT_EQ(f.shell.opened[0], QUrl::fromLocalFile(QString::fromStdString((f.Dir() / "numora.html").string())));
  EXPECT_EQ(f.shell.opened[1], QUrl(QStringLiteral("https://www.example.com/numoraskola.htm")));
  EXPECT_EQ(f.shell.opened[2], QUrl(QStringLiteral("https://www.example.org")));
}

TEST(ShellTargets, EscOnTheSlideShowButtonGoesToTheTabStrip) {
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(6);
  f.Key("btnWebSkola", Qt::Key_Escape);
  EXPECT_EQ(f.Focused(), static_cast<QWidget*>(f.Form().NoteBok()->tabBar()));
  EXPECT_TRUE(f.shell.opened.empty());
}

}  // namespace
}  // namespace numora::testing
