// Finding on the tape in the whole window, with the keys as a user types them, and the tape
// file the page shows it holds: its name beside the status line with a mark while the
// tape has changes the file does not hold, and a second window started with a file saying
// which. On offscreen and, with app_tests, on xcb.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"
#include "support/typed_text.h"

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

class FindInTheWindow : public ::testing::Test {
 protected:
  void SetUp() override { f.Start(); }
  QString Status() { return f.Find<QLabel>("lblRemsaStatus")->text().remove(u'\n'); }
  QListView* List() { return f.Find<QListView>("boxRemsa"); }
  void Search(const QString& words) {
    f.Find<QLineEdit>("txtFind")->selectAll();
    TypeText(f.Find("txtFind"), words);
    f.KeyOnFocus(Qt::Key_Return);
  }
  FormFixture f;
};

TEST_F(FindInTheWindow, NextPreviousNotFoundAndInANote) {
  for (int i = 1; i <= 40; ++i) f.Enter("CounterIn", QString::number(i % 10 == 0 ? 500 : i));
  // A note on line 7.
  f.Key("CounterIn", Qt::Key_PageDown);
  SelectLine(List(), 6);
  f.KeyOnFocus(Qt::Key_F2);
  TypeText(f.Find("Anteckning"), QString::fromUtf8("Åkeriet, faktura 17"));
  f.KeyOnFocus(Qt::Key_Return);
  f.KeyOnFocus(Qt::Key_Escape);
  ASSERT_EQ(f.FocusedName(), "CounterIn");

  f.Key("CounterIn", Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(f.FocusedName(), "txtFind");
  ASSERT_TRUE(f.Find("pnlSok")->isVisible());
  Search("500");
  EXPECT_EQ(SelectedLine(List()), 9);
  EXPECT_EQ(Status(), "1 av 4");
  f.KeyOnFocus(Qt::Key_F3);
  EXPECT_EQ(SelectedLine(List()), 19);
  EXPECT_EQ(Status(), "2 av 4");
  f.KeyOnFocus(Qt::Key_F3, Qt::ShiftModifier);
  f.KeyOnFocus(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(SelectedLine(List()), 39);
  EXPECT_EQ(Status(), "4 av 4");
  Search(QString::fromUtf8("åkeriet"));
  EXPECT_EQ(SelectedLine(List()), 6);
  EXPECT_EQ(Status(), "1 av 1");
  Search("hyra");
  EXPECT_EQ(Status(), "Hittades inte");
  EXPECT_EQ(SelectedLine(List()), 6);
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(f.Find("pnlSok")->isVisible());
  EXPECT_EQ(f.FocusedName(), "boxRemsa");
  EXPECT_EQ(SelectedLine(List()), 6);
  // The line found is there to be corrected.
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(f.FocusedName(), "NyttBelopp");
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

// Ctrl+F and F3 are the tape page's: on another page they are nothing.
TEST_F(FindInTheWindow, OnlyOnTheTapePage) {
  f.Enter("CounterIn", "100");
  f.Action(MenuItem::AktiveraRanta)->trigger();
  QWidget* field = f.Focused();
  ASSERT_NE(field, nullptr);
  f.KeyOnFocus(Qt::Key_F, Qt::ControlModifier);
  f.KeyOnFocus(Qt::Key_F3);
  EXPECT_FALSE(f.Find("pnlSok")->isVisible());
  EXPECT_EQ(f.Focused(), field);
}

class TapeFileShown : public ::testing::Test {
 protected:
  QString FileShown(FormFixture& window) { return window.Find<QLabel>("lblRemsaFil")->text(); }
};

TEST_F(TapeFileShown, TheKeptTapeThenAFileSavedAndChanged) {
  FormFixture f;
  f.Start();
  EXPECT_EQ(FileShown(f), "Fil: Remsa.remsa");
  EXPECT_TRUE(f.Find<QLabel>("lblRemsaFil")->isVisible());
  f.Enter("CounterIn", "100");
  EXPECT_EQ(FileShown(f), "Fil: Remsa.remsa") << "the kept tape holds every change";
  f.files.picks = {f.Dir() / "mars.remsa"};
  f.Key("CounterIn", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(FileShown(f), "Fil: mars.remsa");
  f.Enter("CounterIn", "50");
  EXPECT_EQ(FileShown(f), "Fil: mars.remsa *");
  EXPECT_TRUE(f.Find<QLabel>("lblRemsaFil")->toolTip().contains(QStringLiteral("mars.remsa")));
  // A file opened at the next start.
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  f.Restart(f.Dir() / "mars.remsa");
  EXPECT_EQ(FileShown(f), "Fil: mars.remsa");
}

// A second window started with a file says it shows that file, in one message, and holds it.
TEST_F(TapeFileShown, ASecondWindowWithAFileSaysWhichItHolds) {
  FormFixture first;
  first.Start();
  const fs::path file = first.Dir() / "april.remsa";
  first.files.picks = {file};
  first.Enter("CounterIn", "4711");
  first.Key("CounterIn", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(fs::exists(file));

  FormFixture second;
  second.StartBeside(first, file);
  ASSERT_EQ(second.dialogs.messages.size(), 1) << second.dialogs.messages.join(u'|').toStdString();
  const QString said = second.dialogs.messages.front();
  EXPECT_FALSE(said.contains(QStringLiteral("tom remsa"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("april.remsa"))) << said.toStdString();
  EXPECT_EQ(LineCount(second.Find<QListView>("boxRemsa")), 1);
  EXPECT_EQ(FileShown(second), "Fil: april.remsa");
  QApplication::setActiveWindow(&second.Form());
  second.Enter("CounterIn", "1");
  EXPECT_EQ(FileShown(second), "Fil: april.remsa *");
  // Closed without saving: the tape is in memory only and it asks, as before.
  second.dialogs.answers = {Answer::No};
  second.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(second.dialogs.saveQuestions.size(), 1);
}

}  // namespace
}  // namespace numora::testing
