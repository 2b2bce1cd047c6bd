// What the tape page says and shows while the user works on a line: an amount beyond the
// tape's range is refused with the reason and stays typed; the line being corrected, given
// a note or found stays in sight above the panel over the foot of the tape, and the tape
// comes back as it was when the panel goes; a noted line keeps its note in the status
// line after a correction.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "support/no_break_space.h"
#include "support/tape_list_view.h"
#include "tape/ui/tape_page_fixture.h"

namespace numora {
namespace {

using testing::LineCount;
using testing::LineRect;
using testing::SelectedLine;
using testing::TapePageTest;

const QString kTooLarge = QString::fromUtf8("Beloppet är för stort: högst 99\u00A0999\u00A0999,99 kan räknas på remsan.");
const QString kTooSmall = QString::fromUtf8("Beloppet är för litet: lägst -99\u00A0999\u00A0999,99 kan räknas på remsan.");

class TapeInSightTest : public TapePageTest {
 protected:
  QString Status() { return Find<QLabel>("lblRemsaStatus")->text().remove(u'\n'); }
  void EnterLines(int count) {
    for (int i = 1; i <= count; ++i) Enter(QString::number(i));
  }
  // The selected line, wholly in the part of the tape in sight and not under `panel`.
  ::testing::AssertionResult SelectedLineInSight(const char* panel) {
    const int row = SelectedLine(list);
    if (row < 0) return ::testing::AssertionFailure() << "no line selected";
    const QRect line = LineRect(list, row).translated(list->viewport()->mapTo(page, QPoint(0, 0)));
    const QRect view(list->viewport()->mapTo(page, QPoint(0, 0)), list->viewport()->size());
    const QRect cover = Find<QWidget>(panel)->geometry();
    if (!view.contains(line))
      return ::testing::AssertionFailure() << "line " << row << " at y " << line.top() << ".." << line.bottom()
                                           << " is outside the tape's view " << view.top() << ".." << view.bottom();
    if (!Find<QWidget>(panel)->isHidden() && line.intersects(cover))
      return ::testing::AssertionFailure() << "line " << row << " at y " << line.top() << ".." << line.bottom()
                                           << " is under " << panel << " from y " << cover.top();
    return ::testing::AssertionSuccess();
  }
  // Page Down and End: the last line selected, at the foot of the tape.
  void ToLastLine() {
    Key(Qt::Key_PageDown);
    QTest::keyClick(list, Qt::Key_End);
    ASSERT_EQ(SelectedLine(list), LineCount(list) - 1);
  }
  // Where the panel would lie, the last line lies: without the list making room, it would
  // be hidden (the tests below could not pass by chance).
  void ExpectLastLineWhereThePanelGoes(const char* panel) {
    const QRect line = LineRect(list, SelectedLine(list)).translated(list->viewport()->mapTo(page, QPoint(0, 0)));
    EXPECT_TRUE(line.intersects(Find<QWidget>(panel)->geometry()));
  }
};

// --- a refused amount ---

struct RefusingKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};
void PrintTo(const RefusingKey& key, std::ostream* out) { *out << key.name; }

class RefusedAmountTest : public TapeInSightTest, public ::testing::WithParamInterface<RefusingKey> {};

TEST_P(RefusedAmountTest, IsSaidKeptAndChangesNothing) {
  Enter("100");
  const QStringList before = Lines();
  const int constantSaves = host.saves;
  Type("123456789");
  const QString typed = in->text();
  ASSERT_EQ(typed, QString::fromUtf8("123\u00A0456\u00A0789"));
  Key(GetParam().key, GetParam().modifiers);
  EXPECT_EQ(Status(), kTooLarge);
  EXPECT_EQ(in->text(), typed);
  EXPECT_TRUE(in->hasFocus());
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(saldo->text(), "100,00");
  EXPECT_EQ(host.saves, constantSaves);
  EXPECT_FALSE(PanelShown("pnlPlusMinus"));
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(u'|').toStdString();
  // Put right, the amount counts, and the next key clears what was said.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Status(), "");
  Key(Qt::Key_Return);
  EXPECT_EQ(LineCount(list), 2);
  EXPECT_EQ(saldo->text(), QString::fromUtf8("12\u00A0345\u00A0778,00"));
}

INSTANTIATE_TEST_SUITE_P(EveryKeyThatCountsWithTheAmount, RefusedAmountTest,
                         ::testing::Values(RefusingKey{"Enter", Qt::Key_Return, Qt::NoModifier},
                                           RefusingKey{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
                                           RefusingKey{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier},
                                           RefusingKey{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier},
                                           RefusingKey{"KeypadTimes", Qt::Key_Asterisk, Qt::KeypadModifier},
                                           RefusingKey{"KeypadDivide", Qt::Key_Slash, Qt::KeypadModifier},
                                           RefusingKey{"X", Qt::Key_X, Qt::NoModifier},
                                           RefusingKey{"D", Qt::Key_D, Qt::NoModifier},
                                           RefusingKey{"M", Qt::Key_M, Qt::NoModifier},
                                           RefusingKey{"P", Qt::Key_P, Qt::NoModifier},
                                           RefusingKey{"Left", Qt::Key_Left, Qt::NoModifier},
                                           RefusingKey{"K", Qt::Key_K, Qt::NoModifier},
                                           RefusingKey{"S", Qt::Key_S, Qt::NoModifier}),
                         [](const ::testing::TestParamInfo<RefusingKey>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TapeInSightTest, ANegativeAmountBeyondTheRangeIsSaidWithTheOtherEnd) {
  Type("-123456789");
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(), kTooSmall);
  EXPECT_EQ(in->text(), QString::fromUtf8("-123\u00A0456\u00A0789"));
  EXPECT_EQ(LineCount(list), 0);
}

// After a VAT total of a large balance the page shows, when it comes back, the balance the
// total was made of: ten digits, which the tape cannot count with.
TEST_F(TapeInSightTest, TheLargeFigureShownAfterATotalIsRefusedWithTheReason) {
  Enter("99999999");
  Type("10");
  Key(Qt::Key_X);
  Type("1");
  Key(Qt::Key_M);
  Key(Qt::Key_Return);
  const int lines = LineCount(list);
  page->PageActivated();
  ASSERT_EQ(in->text(), QString::fromUtf8("999\u00A0999\u00A0990,00"));
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(), kTooLarge);
  EXPECT_EQ(LineCount(list), lines);
  // C empties the field, as it empties any amount.
  Key(Qt::Key_C);
  EXPECT_EQ(in->text(), "0,00");
  EXPECT_EQ(LineCount(list), lines);
}

TEST_F(TapeInSightTest, TheLargestAmountsCount) {
  Enter("99999999,99");
  Type("-99999999,99");
  Key(Qt::Key_Return);
  EXPECT_EQ(LineCount(list), 2);
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(saldo->text(), "0,00");
}

// --- the line worked on stays in sight ---

TEST_F(TapeInSightTest, TheNotePanelKeepsTheLastLineInSightAndTheTapeComesBack) {
  EnterLines(20);
  ToLastLine();
  ASSERT_TRUE(SelectedLineInSight("pnlAnteckning"));
  ExpectLastLineWhereThePanelGoes("pnlAnteckning");
  const QRect whole = list->geometry();
  QTest::keyClick(list, Qt::Key_F2);
  ASSERT_TRUE(PanelShown("pnlAnteckning"));
  EXPECT_TRUE(SelectedLineInSight("pnlAnteckning"));
  auto* note = Find<QLineEdit>("Anteckning");
  QTest::keyClicks(note, "sista raden");
  QTest::keyClick(note, Qt::Key_Return);
  EXPECT_FALSE(PanelShown("pnlAnteckning"));
  EXPECT_EQ(list->geometry(), whole);
  EXPECT_TRUE(SelectedLineInSight("pnlAnteckning"));
  // Esc drops the note and gives the tape back the same way.
  QTest::keyClick(list, Qt::Key_F2);
  EXPECT_TRUE(SelectedLineInSight("pnlAnteckning"));
  QTest::keyClick(note, Qt::Key_Escape);
  EXPECT_EQ(list->geometry(), whole);
  EXPECT_TRUE(SelectedLineInSight("pnlAnteckning"));
}

TEST_F(TapeInSightTest, TheCorrectionPanelKeepsTheLineInSightAndTheTopLineComesBack) {
  EnterLines(20);
  ToLastLine();
  ExpectLastLineWhereThePanelGoes("pnlNyttBelopp");
  const int top = list->verticalScrollBar()->value();
  const QRect whole = list->geometry();
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(PanelShown("pnlNyttBelopp"));
  EXPECT_TRUE(SelectedLineInSight("pnlNyttBelopp"));
  auto* nytt = Find<EntryField>("NyttBelopp");
  nytt->selectAll();
  QTest::keyClicks(nytt, "100");
  QTest::keyClick(nytt, Qt::Key_Return);
  EXPECT_FALSE(PanelShown("pnlNyttBelopp"));
  EXPECT_EQ(SelectedLine(list), 19);
  EXPECT_EQ(list->geometry(), whole);
  EXPECT_EQ(list->verticalScrollBar()->value(), top);
  EXPECT_TRUE(SelectedLineInSight("pnlNyttBelopp"));
  EXPECT_EQ(testing::LineText(list, 19), "+        100.00   =        290.00");
  // Esc in the correction, on a line in the middle: the tape does not move at all.
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(SelectedLineInSight("pnlNyttBelopp"));
  QTest::keyClick(nytt, Qt::Key_Escape);
  EXPECT_EQ(list->verticalScrollBar()->value(), top);
  EXPECT_EQ(SelectedLine(list), 17);
}

// Lines with notes are taller; the line worked on still comes above the panel.
TEST_F(TapeInSightTest, TallerLinesWithNotesStayInSightToo) {
  EnterLines(18);
  Key(Qt::Key_PageDown);
  for (int row = 0; row < 18; row += 2) {
    testing::SelectLine(list, row);
    QTest::keyClick(list, Qt::Key_F2);
    QTest::keyClicks(Find<QLineEdit>("Anteckning"), "rad " + QString::number(row));
    QTest::keyClick(Find<QLineEdit>("Anteckning"), Qt::Key_Return);
  }
  QTest::keyClick(list, Qt::Key_End);
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_F2);
  EXPECT_TRUE(SelectedLineInSight("pnlAnteckning"));
  QTest::keyClick(Find<QLineEdit>("Anteckning"), Qt::Key_Escape);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(SelectedLineInSight("pnlNyttBelopp"));
}

// The note of a corrected line stays in the status line while the line stays selected.
TEST_F(TapeInSightTest, ACorrectedLineKeepsItsNoteInTheStatusLine) {
  EnterLines(3);
  Key(Qt::Key_PageDown);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_F2);
  QTest::keyClicks(Find<QLineEdit>("Anteckning"), "Hyra mars");
  QTest::keyClick(Find<QLineEdit>("Anteckning"), Qt::Key_Return);
  ASSERT_EQ(Status(), "Anteckning: Hyra mars");
  QTest::keyClick(list, Qt::Key_Return);
  auto* nytt = Find<EntryField>("NyttBelopp");
  nytt->selectAll();
  QTest::keyClicks(nytt, "50");
  QTest::keyClick(nytt, Qt::Key_Return);
  EXPECT_EQ(SelectedLine(list), 1);
  EXPECT_EQ(testing::LineText(list, 1), "+         50.00   =         51.00  Hyra mars");
  EXPECT_EQ(Status(), "Anteckning: Hyra mars");
  // Confirmed unchanged, and with keypad minus: the same.
  QTest::keyClick(list, Qt::Key_Return);
  QTest::keyClick(nytt, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(Status(), "Anteckning: Hyra mars");
  // Another line without a note: nothing is said.
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(Status(), "");
}

}  // namespace
}  // namespace numora
