// Two windows in one data directory, in the whole window: the first keeps the tape, the
// second starts empty, says so once and at its end offers a file of its own, never the
// kept tape; what a killed save left is cleared only by the window that keeps the tape.
// And whatever stands where a tape file is expected (a FIFO, a directory) is named, with
// no wait at start (the ctest timeout of NotAFile* suites fails a test whose read blocks).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <fstream>

#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"
#include "tape/ui/tape_page.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FormFixture;
using testing::LineCount;
using testing::LineText;

const QString kHeldMessage = QStringLiteral(
    "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret börjar med en tom remsa. "
    "Remsan sparas i Remsa 2.remsa.");

QStringList Lines(FormFixture& f) {
  QStringList out;
  auto* list = f.Find<QListView>("boxRemsa");
  for (int i = 0; i < LineCount(list); ++i) out << LineText(list, i);
  return out;
}

QString Joined(const QStringList& messages) { return messages.join(" | "); }

class TwoWindows : public ::testing::Test {
 protected:
  fs::path Kept() const { return first.Dir() / kKeptTapeFile; }
  // The keys go to the window the user works in: the active one.
  static void Type(FormFixture& f, const QString& amount) {
    QApplication::setActiveWindow(&f.Form());
    f.Enter("CounterIn", amount);
  }
  static void Quit(FormFixture& f) {
    QApplication::setActiveWindow(&f.Form());
    f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  }

  FormFixture first;
  FormFixture second;
};

TEST_F(TwoWindows, TheSecondStartsEmptySaysSoOnceAndOffersAFileOfItsOwnAtItsEnd) {
  first.Start();
  Type(first, "1111");
  const QStringList firstTape = Lines(first);
  ASSERT_EQ(firstTape.size(), 1);
  second.StartBeside(first);
  EXPECT_EQ(second.dialogs.messages, QStringList{kHeldMessage});
  EXPECT_TRUE(Lines(second).isEmpty());
  EXPECT_FALSE(second.Action(MenuItem::BehallRemsa)->isEnabled()) << "keeping is the first window's to say";
  EXPECT_TRUE(first.Action(MenuItem::BehallRemsa)->isEnabled());
  Type(second, "2222");
  const QStringList secondTape = Lines(second);
  ASSERT_EQ(secondTape.size(), 1);

  // The first ends, then the second, as in two menu starts.
  Quit(first);
  EXPECT_TRUE(first.dialogs.messages.isEmpty()) << Joined(first.dialogs.messages).toStdString();
  EXPECT_TRUE(first.files.asked.empty());
  const std::string kept = FileBytes(Kept());
  ASSERT_NE(kept.find("key 1 enter 1111\n"), std::string::npos) << kept;
  // The user picks the kept tape first, which is refused, then a file of its own.
  second.files.picks = {Kept(), second.Dir() / "andra"};
  Quit(second);
  ASSERT_EQ(second.files.asked.size(), 2u);
  EXPECT_EQ(second.files.asked[0].title, "Spara remsa som");
  EXPECT_EQ(second.files.asked[0].filter, "Remsor (*.remsa)");
  ASSERT_EQ(second.dialogs.messages.size(), 2);
  EXPECT_EQ(second.dialogs.messages[1], "Kan ej spara remsan i filen " + QString::fromStdString(Kept().string()) +
                                            ": där sparar ett annat Numora-fönster sin remsa. En tidigare fil med "
                                            "det namnet är orörd.");
  EXPECT_EQ(FileBytes(Kept()), kept) << "the first window's tape is never written over";
  EXPECT_NE(FileBytes(second.Dir() / "andra.remsa").find("key 1 enter 2222\n"), std::string::npos);

  // Both programs end; the next start shows the first one's tape, and the second's opens.
  first.EndProgram();
  second.EndProgram();
  first.Restart();
  EXPECT_EQ(first.dialogs.messages.size(), 0);
  EXPECT_EQ(Lines(first), firstTape);
  first.files.picks = {first.Dir() / "andra.remsa"};
  first.Action(MenuItem::OppnaRemsa)->trigger();
  EXPECT_EQ(Lines(first), secondTape);
}

TEST_F(TwoWindows, ASecondWindowWithNothingOnItsTapeAsksNothingAtItsEnd) {
  first.Start();
  second.StartBeside(first);
  Quit(second);
  EXPECT_TRUE(second.files.asked.empty());
  EXPECT_EQ(second.dialogs.messages.size(), 1);
  EXPECT_FALSE(fs::exists(Kept()));
  EXPECT_FALSE(fs::exists(first.Dir() / kKeepNothingMark));
}

TEST_F(TwoWindows, WhatAKilledSaveLeftIsClearedOnlyByTheWindowThatKeepsTheTape) {
  const fs::path left = first.Dir() / "Remsa.remsa.tmp-Kx81Qa";
  std::ofstream(left) << "numora-remsa 1\nkey 1 ent";
  first.Start();
  EXPECT_FALSE(fs::exists(left));
  std::ofstream(left) << "the first window's save, under way";
  second.StartBeside(first);
  EXPECT_TRUE(fs::exists(left));
}

// A window whose tape cannot be kept (here: a FIFO or a directory named Remsa.remsa) says
// why at start and at its end, and offers a file of its own.
TEST(NotAFileKeptTapeWindow, ItIsNamedAtStartLeftAloneAndTheTapeIsOfferedAFile) {
  for (const testing::NotAFile& thing : testing::kFifoAndDirectory) {
    SCOPED_TRACE(thing.name);
    FormFixture f;
    const fs::path kept = f.Dir() / kKeptTapeFile;
    ASSERT_TRUE(thing.make(kept));
    f.Start();
    ASSERT_EQ(f.dialogs.messages.size(), 1);
    EXPECT_EQ(f.dialogs.messages[0],
              QString::fromStdString("Remsan i filen " + kept.string() + " kan inte öppnas: det " + thing.says + "."));
    EXPECT_TRUE(Lines(f).isEmpty());
    f.Enter("CounterIn", "5");
    f.files.picks = {f.Dir() / "egen.remsa"};
    f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(f.dialogs.messages.size(), 2);
    EXPECT_EQ(f.dialogs.messages[1], QString::fromStdString("Remsan kunde inte sparas till nästa start i " +
                                                            kept.string() + ": det " + thing.says + "."));
    ASSERT_EQ(f.files.asked.size(), 1u);
    EXPECT_NE(FileBytes(f.Dir() / "egen.remsa").find("key 1 enter 5\n"), std::string::npos);
    EXPECT_FALSE(fs::is_regular_file(kept));
    EXPECT_FALSE(fs::exists(f.Dir() / "Remsa.remsa.trasig"));
  }
}

TEST(NotAFileTapeFileWindow, NamedOnTheCommandLineOrOpenedItIsNamedAndTheTapeStays) {
  for (const testing::NotAFile& thing : testing::kFifoAndDirectory) {
    SCOPED_TRACE(thing.name);
    FormFixture f;
    f.Start();
    const fs::path path = f.Dir() / "mars.remsa";
    ASSERT_TRUE(thing.make(path));
    const QString expected =
        QString::fromStdString("Remsan i filen " + path.string() + " kan inte öppnas: det " + thing.says + ".");
    f.Enter("CounterIn", "7");
    f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
    f.Restart("mars.remsa");
    EXPECT_EQ(f.dialogs.messages, QStringList{expected});
    EXPECT_EQ(Lines(f).size(), 1) << "the kept tape is shown";
    f.dialogs.messages.clear();
    f.files.picks = {path};
    f.Action(MenuItem::OppnaRemsa)->trigger();
    EXPECT_EQ(f.dialogs.messages, QStringList{expected});
    EXPECT_EQ(Lines(f).size(), 1);
  }
}

}  // namespace
}  // namespace numora
