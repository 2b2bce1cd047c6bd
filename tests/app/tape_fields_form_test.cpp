// The tape in the whole window, where the user meets it: an amount beyond the tape's range
// is said in the status line; the window's shortcuts reach the window from the note field
// and the correction field as from every other field, while undo there takes back only the
// field's typing; the line worked on stays in sight above its panel. On offscreen and, with
// app_tests, on xcb, whose line edits bind more keys.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "kit/entry_field.h"
#include "report/ui/report_seams.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

class TapeInTheWindow : public ::testing::Test {
 protected:
  void SetUp() override { f.Start(); }
  QString Status() {
    auto* label = f.Find<QLabel>("lblRemsaStatus");
    return label->isVisible() ? label->text().remove(u'\n') : QStringLiteral("(no status line shown)");
  }
  QListView* List() { return f.Find<QListView>("boxRemsa"); }
  void EnterLines(int count) {
    for (int i = 1; i <= count; ++i) f.Enter("CounterIn", QString::number(i));
  }
  // The selected line in sight in the tape, above `panel` while it shows.
  ::testing::AssertionResult SelectedLineInSight(const char* panel) {
    QListView* list = List();
    QWidget* page = list->parentWidget();
    const int row = SelectedLine(list);
    if (row < 0) return ::testing::AssertionFailure() << "no line selected";
    const QPoint origin = list->viewport()->mapTo(page, QPoint(0, 0));
    const QRect line = LineRect(list, row).translated(origin);
    const QRect view(origin, list->viewport()->size());
    QWidget* cover = f.Find(panel);
    if (!view.contains(line)) return ::testing::AssertionFailure() << "line " << row << " is out of the tape's view";
    if (cover->isVisible() && line.intersects(cover->geometry()))
      return ::testing::AssertionFailure() << "line " << row << " is under " << panel;
    return ::testing::AssertionSuccess();
  }
  FormFixture f;
};

TEST_F(TapeInTheWindow, ANineDigitAmountIsSaidAndStays) {
  f.Enter("CounterIn", "100");
  f.Type("CounterIn", "123456789");
  f.Key("CounterIn", Qt::Key_Return);
  EXPECT_EQ(Status(),
            QString::fromUtf8("Beloppet är för stort: högst 99\u00A0999\u00A0999,99 kan räknas på remsan."));
  EXPECT_EQ(f.Find<QLineEdit>("CounterIn")->text(), QString::fromUtf8("123\u00A0456\u00A0789"));
  EXPECT_EQ(LineCount(List()), 1);
  EXPECT_EQ(f.FocusedName(), "CounterIn");
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
  f.Key("CounterIn", Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(f.Find<QLineEdit>("CounterIn")->text(), QString::fromUtf8("123\u00A0456\u00A0789"));
  EXPECT_EQ(LineCount(List()), 1);
}

TEST_F(TapeInTheWindow, TheLineWorkedOnStaysInSightAboveEachPanel) {
  EnterLines(16);
  f.Key("CounterIn", Qt::Key_PageDown);
  f.KeyOnFocus(Qt::Key_End);
  ASSERT_EQ(SelectedLine(List()), 15);
  f.KeyOnFocus(Qt::Key_F2);
  ASSERT_EQ(f.FocusedName(), "Anteckning");
  EXPECT_TRUE(SelectedLineInSight("pnlAnteckning"));
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_TRUE(SelectedLineInSight("pnlAnteckning"));
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_EQ(f.FocusedName(), "NyttBelopp");
  EXPECT_TRUE(SelectedLineInSight("pnlNyttBelopp"));
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(f.FocusedName(), "boxRemsa");
  EXPECT_TRUE(SelectedLineInSight("pnlNyttBelopp"));
}

// The note of a corrected line stays said while the line stays selected.
TEST_F(TapeInTheWindow, TheNoteIsStillSaidAfterACorrection) {
  EnterLines(3);
  f.Key("CounterIn", Qt::Key_PageDown);
  f.KeyOnFocus(Qt::Key_F2);
  f.Type("Anteckning", "Hyra mars");
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_EQ(Status(), "Anteckning: Hyra mars");
  f.KeyOnFocus(Qt::Key_Return);
  f.Find<QLineEdit>("NyttBelopp")->selectAll();
  f.Type("NyttBelopp", "7");
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(SelectedLine(List()), 0);
  EXPECT_EQ(Status(), "Anteckning: Hyra mars");
}

// Where the cursor is while a line is worked on: the note field or the correction field.
struct FieldOverTheTape {
  const char* name;
  Qt::Key opensIt;  // in the tape
};
void PrintTo(const FieldOverTheTape& field, std::ostream* out) { *out << field.name; }

class ShortcutsOverTheTape : public TapeInTheWindow, public ::testing::WithParamInterface<FieldOverTheTape> {
 protected:
  void SetUp() override {
    TapeInTheWindow::SetUp();
    EnterLines(3);
    f.Key("CounterIn", Qt::Key_PageDown);
    f.KeyOnFocus(GetParam().opensIt);
    ASSERT_EQ(f.FocusedName(), GetParam().name);
    auto* field = f.Find<QLineEdit>(GetParam().name);
    field->selectAll();
    f.Type(GetParam().name, "12");
    field->setCursorPosition(0);
  }
  void Ctrl(Qt::Key key) { f.Key(GetParam().name, key, Qt::ControlModifier); }
  QLineEdit* Field() { return f.Find<QLineEdit>(GetParam().name); }
};

TEST_P(ShortcutsOverTheTape, CtrlEExportsTheTape) {
  Ctrl(Qt::Key_E);
  EXPECT_TRUE(fs::exists(f.Dir() / "Export" / "Remsa.csv"));
  EXPECT_EQ(Status(), "Exporterat till Export/Remsa.csv");
  // The key went to the menu, not to the field: the cursor did not move to the end.
  EXPECT_EQ(f.FocusedName(), GetParam().name);
  EXPECT_EQ(Field()->cursorPosition(), 0);
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

TEST_P(ShortcutsOverTheTape, CtrlPOffersThePrintout) {
  f.chooser.answers = {kOutputCancel};
  Ctrl(Qt::Key_P);
  EXPECT_EQ(f.chooser.titles.size(), 1);
}

TEST_P(ShortcutsOverTheTape, F1OpensTheHandbook) {
  f.Key(GetParam().name, Qt::Key_F1);
  ASSERT_EQ(f.shell.opened.size(), 1u);
  EXPECT_TRUE(f.shell.opened[0].toString().endsWith(QStringLiteral("numora.html")))
      << f.shell.opened[0].toString().toStdString();
}

TEST_P(ShortcutsOverTheTape, CtrlQEndsTheProgram) {
  Ctrl(Qt::Key_Q);
  EXPECT_FALSE(f.Form().isVisible());
}

// Undo and redo take back the typing in the field, never a tape action behind it.
TEST_P(ShortcutsOverTheTape, CtrlZAndCtrlYAreTheFieldsOwn) {
  Field()->setCursorPosition(Field()->text().size());
  Ctrl(Qt::Key_Z);
  EXPECT_NE(Field()->text(), "12");
  Ctrl(Qt::Key_Y);
  EXPECT_EQ(LineCount(List()), 3);
  EXPECT_EQ(f.FocusedName(), GetParam().name);
  EXPECT_EQ(Status(), "") << "the tape's history was not asked";
}

INSTANTIATE_TEST_SUITE_P(NoteAndCorrection, ShortcutsOverTheTape,
                         ::testing::Values(FieldOverTheTape{"Anteckning", Qt::Key_F2},
                                           FieldOverTheTape{"NyttBelopp", Qt::Key_Return}),
                         [](const ::testing::TestParamInfo<FieldOverTheTape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace numora::testing
