// Finding lines on the tape page with the keys: Ctrl+F opens the find field, Enter and F3
// go to the next line found, Shift+F3 to the one before, the status line counts; Esc
// leaves the line found selected in the tape, or goes back where the find began.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "support/tape_list_view.h"
#include "support/typed_text.h"
#include "tape/ui/tape_page_fixture.h"

namespace numora {
namespace {

using testing::LineCount;
using testing::LineRect;
using testing::SelectedLine;
using testing::TapePageTest;

class TapeFindTest : public TapePageTest {
 protected:
  QString Status() { return Find<QLabel>("lblRemsaStatus")->text().remove(u'\n'); }
  QLineEdit* FindField() { return Find<QLineEdit>("txtFind"); }
  void OpenFindFrom(QWidget* where) {
    QTest::keyClick(where, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(PanelShown("pnlSok"));
    ASSERT_TRUE(FindField()->hasFocus());
  }
  void Search(const QString& words) {
    FindField()->selectAll();
    testing::TypeText(FindField(), words);
    QTest::keyClick(FindField(), Qt::Key_Return);
  }
  void F3(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3, modifiers);
  }
  void WriteNote(int row, const QString& note) {
    Key(Qt::Key_PageDown);
    testing::SelectLine(list, row);
    QTest::keyClick(list, Qt::Key_F2);
    testing::TypeText(Find<QLineEdit>("Anteckning"), note);
    QTest::keyClick(Find<QLineEdit>("Anteckning"), Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Escape);
  }
  // The selected line in sight above the find field.
  bool SelectedLineAboveTheField() {
    const QRect line = LineRect(list, SelectedLine(list)).translated(list->viewport()->mapTo(page, QPoint(0, 0)));
    const QRect view(list->viewport()->mapTo(page, QPoint(0, 0)), list->viewport()->size());
    return view.contains(line) && line.bottom() < Find<QWidget>("pnlSok")->geometry().top();
  }
};

// 1, 2, ... 950: 10 is typed on line 10 and is the balance of line 4 (1 + 2 + 3 + 4).
TEST_F(TapeFindTest, AnAmountOnALongTapeNextPreviousAndRound) {
  for (int i = 1; i <= 950; ++i) Enter(QString::number(i));
  ASSERT_EQ(LineCount(list), 950);
  OpenFindFrom(in);
  Search("10");
  EXPECT_EQ(SelectedLine(list), 3);
  EXPECT_EQ(Status(), "1 av 2");
  EXPECT_TRUE(FindField()->hasFocus());
  EXPECT_TRUE(SelectedLineAboveTheField());
  QTest::keyClick(FindField(), Qt::Key_Return);
  EXPECT_EQ(SelectedLine(list), 9);
  EXPECT_EQ(Status(), "2 av 2");
  F3();
  EXPECT_EQ(SelectedLine(list), 3);
  EXPECT_EQ(Status(), "1 av 2");
  F3(Qt::ShiftModifier);
  EXPECT_EQ(SelectedLine(list), 9);
  EXPECT_EQ(Status(), "2 av 2");
  // Far down the tape: the line found comes into sight above the field.
  Search("949");
  EXPECT_EQ(SelectedLine(list), 948);
  EXPECT_EQ(Status(), "1 av 1");
  EXPECT_TRUE(SelectedLineAboveTheField());
  // Esc: the field goes, the line found stays selected and the tape has the focus.
  QTest::keyClick(FindField(), Qt::Key_Escape);
  EXPECT_FALSE(PanelShown("pnlSok"));
  EXPECT_TRUE(list->hasFocus());
  EXPECT_EQ(SelectedLine(list), 948);
  EXPECT_TRUE(LineVisible(948));
  // F3 in the tape goes on with the same words; the tape keeps the focus.
  QTest::keyClick(list, Qt::Key_Up);
  F3();
  EXPECT_EQ(SelectedLine(list), 948);
  EXPECT_EQ(Status(), "1 av 1");
  EXPECT_TRUE(list->hasFocus());
}

TEST_F(TapeFindTest, AnAmountTypedAsInTheFieldOrWithAPoint) {
  Enter("1234,5");
  Enter("100");
  Enter("1234,5");
  for (const QString& typed : {QString::fromUtf8("1\u00A0234,50"), QStringLiteral("1234.5"), QStringLiteral("1 234,50")}) {
    SCOPED_TRACE(typed.toStdString());
    in->setFocus();
    OpenFindFrom(in);
    Search(typed);
    EXPECT_EQ(SelectedLine(list), 0);
    EXPECT_EQ(Status(), "1 av 2");  // lines 1 and 3 as typed; line 2, whose balance is 1 334,50, not
    QTest::keyClick(FindField(), Qt::Key_Escape);
  }
}

TEST_F(TapeFindTest, WordsOfANoteWhateverTheCase) {
  for (int i = 1; i <= 30; ++i) Enter(QString::number(i * 100));
  WriteNote(4, "Hyra mars");
  WriteNote(25, "El, Åkeriet");
  in->setFocus();
  OpenFindFrom(in);
  Search("HYRA");
  EXPECT_EQ(SelectedLine(list), 4);
  EXPECT_EQ(Status(), "1 av 1");
  Search("åkeriet");
  EXPECT_EQ(SelectedLine(list), 25);
  EXPECT_TRUE(SelectedLineAboveTheField());
  QTest::keyClick(FindField(), Qt::Key_Escape);
  EXPECT_EQ(SelectedLine(list), 25);
  // The note of the line found is said, as for any selected line.
  EXPECT_EQ(Status(), QString::fromUtf8("Anteckning: El, Åkeriet"));
}

TEST_F(TapeFindTest, NotFoundIsSaidAndEscGoesBackWhereTheFindBegan) {
  Enter("100");
  Enter("200");
  Enter("300");
  OpenFindFrom(in);
  Search(QString::fromUtf8("elräkning"));
  EXPECT_EQ(Status(), "Hittades inte");
  EXPECT_EQ(SelectedLine(list), -1);
  EXPECT_TRUE(FindField()->hasFocus());
  QTest::keyClick(FindField(), Qt::Key_Escape);
  EXPECT_FALSE(PanelShown("pnlSok"));
  EXPECT_TRUE(in->hasFocus());
  // From the tape, with a line selected: back to that line.
  Key(Qt::Key_PageDown);
  QTest::keyClick(list, Qt::Key_Down);
  OpenFindFrom(list);
  Search("999");
  EXPECT_EQ(Status(), "Hittades inte");
  QTest::keyClick(FindField(), Qt::Key_Escape);
  EXPECT_TRUE(list->hasFocus());
  EXPECT_EQ(SelectedLine(list), 1);
}

// From a selected line the search goes on below it; F3 with the field put away searches
// again for the same words, in the tape.
TEST_F(TapeFindTest, FromTheSelectedLineAndAgainWithTheFieldAway) {
  for (const char* amount : {"50", "70", "50", "90", "50"}) Enter(QString::fromLatin1(amount));
  Key(Qt::Key_PageDown);
  QTest::keyClick(list, Qt::Key_Down);
  OpenFindFrom(list);
  Search("50");
  EXPECT_EQ(SelectedLine(list), 2);
  EXPECT_EQ(Status(), "2 av 3");
  QTest::keyClick(FindField(), Qt::Key_Escape);
  ASSERT_TRUE(list->hasFocus());
  F3();
  EXPECT_EQ(SelectedLine(list), 4);
  EXPECT_EQ(Status(), "3 av 3");
  EXPECT_TRUE(list->hasFocus());
  EXPECT_FALSE(PanelShown("pnlSok"));
  F3(Qt::ShiftModifier);
  EXPECT_EQ(SelectedLine(list), 2);
  // Ctrl+F again: the words are there, selected, to search on or type over.
  OpenFindFrom(list);
  EXPECT_EQ(FindField()->text(), "50");
  EXPECT_EQ(FindField()->selectedText(), "50");
}

// A tape changed since the last search is searched anew.
TEST_F(TapeFindTest, TheTapeAsItIsNow) {
  Enter("50");
  OpenFindFrom(in);
  Search("75");
  EXPECT_EQ(Status(), "Hittades inte");
  QTest::keyClick(FindField(), Qt::Key_Escape);
  Enter("25");
  OpenFindFrom(in);
  QTest::keyClick(FindField(), Qt::Key_Return);
  EXPECT_EQ(SelectedLine(list), 1);
  EXPECT_EQ(Status(), "1 av 1");
}

// F3 before anything was searched for opens the field; over the VAT panel neither key does
// anything.
TEST_F(TapeFindTest, F3FirstOpensTheFieldAndNoFindOverTheVatPanel) {
  Enter("50");
  QTest::keyClick(in, Qt::Key_F3);
  EXPECT_TRUE(PanelShown("pnlSok"));
  EXPECT_TRUE(FindField()->hasFocus());
  QTest::keyClick(FindField(), Qt::Key_Escape);
  EXPECT_TRUE(in->hasFocus());
  host.MenuAction(MenuItem::MomsKonstant)->trigger();
  QWidget* field = QApplication::focusWidget();
  ASSERT_EQ(field->objectName(), "MomsA");
  QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_F3);
  EXPECT_FALSE(PanelShown("pnlSok"));
  EXPECT_EQ(QApplication::focusWidget(), field);
}

// The find field and the note field take each other's place; neither is left behind.
TEST_F(TapeFindTest, TheFieldGoesWhenTheFocusGoes) {
  Enter("50");
  Enter("60");
  Enter("70");
  OpenFindFrom(in);
  Search("60");
  in->setFocus();
  EXPECT_FALSE(PanelShown("pnlSok"));
  EXPECT_EQ(SelectedLine(list), -1) << "CounterIn deselects, as always";
  Key(Qt::Key_PageDown);
  ASSERT_TRUE(list->hasFocus());
  QTest::keyClick(list, Qt::Key_F2);
  ASSERT_TRUE(PanelShown("pnlAnteckning"));
  QTest::keyClick(Find<QLineEdit>("Anteckning"), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(PanelShown("pnlSok"));
  EXPECT_FALSE(PanelShown("pnlAnteckning"));
}

}  // namespace
}  // namespace numora
