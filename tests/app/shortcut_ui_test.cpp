// The menus' shortcuts typed where the cursor almost always is: in an entry field of a
// calculating page. They reach the menu on every platform (on X11 a line edit binds Ctrl+E
// to end-of-line); a successful export says where it wrote in the status line under the
// page; the field keeps its own editing keys where no enabled command uses the key. The
// suite runs these on the offscreen platform and again on a real X server (xcb).
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "app/calc_form.h"
#include "kit/entry_field.h"
#include "report/ui/report_seams.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

struct CalculatingPage {
  MenuItem activate;               // the page's "&Aktivera"
  const char* field;               // where the cursor is when the shortcut is typed
  std::vector<const char*> typed;  // figures, each confirmed with Enter, from the first field
  const char* csv;                 // what Ctrl+E writes in Export/
};

const CalculatingPage kPages[] = {
    {MenuItem::AktiveraCounter, "CounterIn", {"1250", "380"}, "Remsa.csv"},
    {MenuItem::AktiveraRanta, "RantaProcent", {"100000", "5", "20080101", "20081231"}, "Ranta.csv"},
    {MenuItem::AktiveraPeriodisera,
     "DelaSlutDatum",
     {"12000", "20090101", "20091231", "20090630"},
     "Periodisering.csv"},
    {MenuItem::AktiveraLeasing, "LeasingRanta", {"100000", "0", "10", "5", "36", "12"}, "Leasing.csv"},
    {MenuItem::AktiveraAnnuitet, "AnnuitetData2", {"100000", "5", "1", "12"}, "Annuitet.csv"},
};

void PrintTo(const CalculatingPage& page, std::ostream* out) { *out << page.field; }

class ShortcutsFromFields : public ::testing::TestWithParam<CalculatingPage> {
 protected:
  void SetUp() override {
    f.Start();
    const CalculatingPage& page = GetParam();
    f.Action(page.activate)->trigger();
    QWidget* first = f.Form().Page(f.Form().Shell().CurrentPage).FirstField();
    ASSERT_NE(first, nullptr);
    first->setFocus();
    for (const char* figures : page.typed) {
      QTest::keyClicks(f.Focused(), QString::fromUtf8(figures));
      f.KeyOnFocus(Qt::Key_Return);
    }
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
    // The cursor at the start of the field: a line edit's own Ctrl+E would move it.
    auto* field = f.Find<EntryField>(page.field);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->setCursorPosition(0);
  }
  // Ctrl plus `key` in the page's field, which must still have the focus.
  void CtrlInField(Qt::Key key, Qt::KeyboardModifiers more = Qt::NoModifier) {
    ASSERT_EQ(f.FocusedName(), GetParam().field);
    f.Key(GetParam().field, key, Qt::ControlModifier | more);
  }
  QString Status() {
    const char* name = f.Form().Shell().CurrentPage == kTapePage ? "lblRemsaStatus" : "lblStatus";
    auto* label = f.Form().findChild<QLabel*>(QString::fromLatin1(name));
    // The tape's status line is broken where its width ends, which depends on the fonts.
    return label && label->isVisible() ? label->text().remove(u'\n') : QStringLiteral("(no status line shown)");
  }

  FormFixture f;
};

TEST_P(ShortcutsFromFields, CtrlEWritesTheFileAndTheStatusLineSaysWhere) {
  const fs::path file = f.Dir() / "Export" / GetParam().csv;
  ASSERT_FALSE(fs::exists(file));
  CtrlInField(Qt::Key_E);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(FileBytes(file).empty());
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
  EXPECT_EQ(Status(), QStringLiteral("Exporterat till Export/") + QString::fromLatin1(GetParam().csv));
  // The key went to the menu and not to the field.
  EXPECT_EQ(f.FocusedName(), GetParam().field);
  EXPECT_EQ(f.Find<QLineEdit>(GetParam().field)->cursorPosition(), 0);
  // The next key typed on the page clears the line.
  f.Key(GetParam().field, Qt::Key_End);
  EXPECT_FALSE(Status().startsWith(QStringLiteral("Exporterat"))) << Status().toStdString();
}

TEST_P(ShortcutsFromFields, CtrlPOffersTheOutputChoice) {
  f.chooser.answers = {kOutputCancel};
  CtrlInField(Qt::Key_P);
  EXPECT_EQ(f.chooser.titles.size(), 1);
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

TEST_P(ShortcutsFromFields, CtrlSSavesTheRegister) {
  f.Form().Register().SetSavedTapeCurrencyIndex(4);
  CtrlInField(Qt::Key_S);
  CurrencyRegister back;
  const std::string disk = f.RegisterBytesOnDisk();
  ASSERT_EQ(disk.size(), kRegisterSize);
  std::copy(disk.begin(), disk.end(), back.bytes().begin());
  EXPECT_EQ(back.SavedTapeCurrencyIndex(), 4);
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

TEST_P(ShortcutsFromFields, CtrlQEndsTheProgramWithoutAsking) {
  CtrlInField(Qt::Key_Q);
  EXPECT_FALSE(f.Form().isVisible());
  EXPECT_TRUE(f.dialogs.questions.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryCalculatingPage, ShortcutsFromFields, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<CalculatingPage>& info) {
                           return std::string(info.param.field);
                         });

class TapeShortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();
    for (const char* amount : {"100", "50", "25"}) f.Enter("CounterIn", amount);
  }
  int Lines() { return LineCount(f.Find<QListView>("boxRemsa")); }
  FormFixture f;
};

TEST_F(TapeShortcuts, CtrlZAndCtrlYInTheFieldTakeBackAndRedoTapeActions) {
  ASSERT_EQ(Lines(), 3);
  f.Key("CounterIn", Qt::Key_Z, Qt::ControlModifier);
  f.Key("CounterIn", Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines(), 1);
  f.Key("CounterIn", Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Lines(), 2);
  EXPECT_EQ(f.FocusedName(), "CounterIn");
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

TEST_F(TapeShortcuts, TheSaveAndOpenDialogsComeFromTheField) {
  f.Key("CounterIn", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  f.Key("CounterIn", Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(f.files.asked.size(), 2u);
  EXPECT_EQ(f.files.asked[0].title, "Spara remsa som");
  EXPECT_EQ(f.files.asked[1].title, QString::fromUtf8("Öppna remsa"));
  EXPECT_EQ(Lines(), 3);
}

// Where the command that has a key is disabled (the tape's undo on another page), the key
// stays the field's own: Ctrl+Z takes back typing and the tape is left alone.
TEST(FieldKeys, AKeyOfADisabledCommandStaysTheFields) {
  FormFixture f;
  f.Start();
  f.Enter("CounterIn", "100");
  f.Action(MenuItem::AktiveraRanta)->trigger();
  ASSERT_FALSE(f.Action(MenuItem::AngraCounter)->isEnabled());
  f.Type("RantaLaneBelopp", "12");
  ASSERT_EQ(f.Find<QLineEdit>("RantaLaneBelopp")->text(), "12");
  f.Key("RantaLaneBelopp", Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(f.Find<QLineEdit>("RantaLaneBelopp")->text(), "12");
  EXPECT_EQ(LineCount(f.Find<QListView>("boxRemsa")), 1);
}

// Undo in a field over the tape takes back the typing there, never a tape action the user
// cannot see behind the panel.
TEST(FieldKeys, UndoInTheVatPanelTakesBackTypingNotTheHiddenTape) {
  FormFixture f;
  f.Start();
  f.Enter("CounterIn", "100");
  f.Enter("CounterIn", "50");
  f.Action(MenuItem::MomsKonstant)->trigger();
  ASSERT_TRUE(f.Find("pnlMomsKonstant")->isVisible());
  auto* field = f.Find<QLineEdit>("MomsB");
  field->setFocus();
  field->clear();
  f.Type("MomsB", "7");
  ASSERT_EQ(field->text(), "7");
  f.Key("MomsB", Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "");
  const QKeyCombination redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0)[0];
  f.Key("MomsB", redo.key(), redo.keyboardModifiers());
  EXPECT_EQ(field->text(), "7");
  // The menu's redo key, also where the platform's is another one (Ctrl+Shift+Z on X11).
  f.Key("MomsB", Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "7");
  EXPECT_EQ(LineCount(f.Find<QListView>("boxRemsa")), 2);
  EXPECT_EQ(f.FocusedName(), "MomsB");
  // The tape's history was not asked either ("nothing to redo" would say so).
  EXPECT_EQ(f.Find<QLabel>("lblRemsaStatus")->text(), "");
}

// The field still edits with the keys no command uses: select all and type over it.
TEST(FieldKeys, EditingKeysNoCommandUsesStayTheFields) {
  FormFixture f;
  f.Start();
  f.Action(MenuItem::AktiveraRanta)->trigger();
  f.Type("RantaLaneBelopp", "12");
  auto* field = f.Find<QLineEdit>("RantaLaneBelopp");
  f.Key("RantaLaneBelopp", Qt::Key_Home);
  EXPECT_EQ(field->cursorPosition(), 0);
  f.Key("RantaLaneBelopp", Qt::Key_End);
  EXPECT_EQ(field->cursorPosition(), 2);
  f.Key("RantaLaneBelopp", Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(field->selectedText(), "2");
}

}  // namespace
}  // namespace numora::testing
