// A second window in the same folder, in the whole window: it keeps its tape in a file of
// its own as it is typed, and asked to close with a tape not saved it asks Spara, Stäng
// utan att spara or Avbryt; Avbryt, or Esc in the file dialog, keeps the window and the tape.
// The first window's kept tape is never touched. On offscreen and, with app_tests, on xcb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>

#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"
#include "tape/tape_files.h"
#include "tape/tape_journal.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FormFixture;

const QString kAskToSave =
    QStringLiteral("Remsan i det här fönstret är inte sparad. Vill du spara den innan fönstret stängs?");

class SecondWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    first.Start();
    second.StartBeside(first);
    Type(second, "2222");
    ASSERT_EQ(Lines().size(), 1);
    ASSERT_TRUE(fs::exists(OwnJournal()));
  }
  static void Type(FormFixture& f, const QString& amount) {
    QApplication::setActiveWindow(&f.Form());
    f.Enter("CounterIn", amount);
  }
  void Quit() {
    QApplication::setActiveWindow(&second.Form());
    second.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  }
  QStringList Lines() {
    QStringList out;
    auto* list = second.Find<QListView>("boxRemsa");
    for (int i = 0; i < testing::LineCount(list); ++i) out << testing::LineText(list, i);
    return out;
  }
  fs::path OwnJournal() const { return first.Dir() / "Remsa 2.journal"; }
  bool OwnFilesGone() const { return !fs::exists(OwnJournal()) && !fs::exists(first.Dir() / "Remsa 2.remsa"); }

  FormFixture first;
  FormFixture second;
};

TEST_F(SecondWindow, AvbrytKeepsTheWindowAndItsTape) {
  second.dialogs.answers = {Answer::Cancel};
  Quit();
  EXPECT_EQ(second.dialogs.saveQuestions, QStringList{kAskToSave});
  EXPECT_TRUE(second.files.asked.empty());
  EXPECT_TRUE(second.Form().isVisible());
  EXPECT_EQ(Lines().size(), 1);
  // It goes on keeping what is typed.
  Type(second, "3333");
  const TapeLog kept = ReadJournal({}, FileBytes(OwnJournal())).log;
  EXPECT_EQ(kept.actions.size(), 2u);
  // Esc in the file dialog after Spara: back to the window as well.
  second.dialogs.answers = {Answer::Yes};
  Quit();
  EXPECT_EQ(second.files.asked.size(), 1u);
  EXPECT_TRUE(second.Form().isVisible());
  EXPECT_TRUE(fs::exists(OwnJournal()));
}

TEST_F(SecondWindow, SparaSavesTheTapeWhereTheUserSaysAndItsOwnFileGoes) {
  second.dialogs.answers = {Answer::Yes};
  second.files.picks = {first.Dir() / "andra.remsa"};
  Quit();
  ASSERT_EQ(second.files.asked.size(), 1u);
  EXPECT_EQ(second.files.asked[0].title, "Spara remsa som");
  EXPECT_FALSE(second.Form().isVisible());
  EXPECT_NE(FileBytes(first.Dir() / "andra.remsa").find("key 1 enter 2222\n"), std::string::npos);
  EXPECT_TRUE(OwnFilesGone());
  EXPECT_FALSE(fs::exists(first.Dir() / kKeptTapeFile)) << "the first window's tape is its own";
}

TEST_F(SecondWindow, StangUtanAttSparaLetsTheTapeGo) {
  second.dialogs.answers = {Answer::No};
  Quit();
  EXPECT_TRUE(second.files.asked.empty());
  EXPECT_FALSE(second.Form().isVisible());
  EXPECT_TRUE(OwnFilesGone());
}

// A logout or a signal: no question, the tape stays in its own file, named at the next start.
TEST_F(SecondWindow, ToldToEndItAsksNothingAndTheNextStartNamesItsFile) {
  second.Form().EndWhenTold();
  EXPECT_TRUE(second.dialogs.saveQuestions.isEmpty());
  EXPECT_FALSE(second.Form().isVisible());
  EXPECT_FALSE(fs::exists(OwnJournal()));
  EXPECT_NE(FileBytes(first.Dir() / "Remsa 2.remsa").find("key 1 enter 2222\n"), std::string::npos);
  second.EndProgram();
  QApplication::setActiveWindow(&first.Form());
  first.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  first.EndProgram();
  first.dialogs.messages.clear();
  first.Restart();
  EXPECT_EQ(first.dialogs.messages, QStringList{"En remsa från ett annat fönster finns kvar: Remsa 2.remsa"});
}

}  // namespace
}  // namespace numora
