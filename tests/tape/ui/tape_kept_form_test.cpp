// The tape kept between runs, in the whole window: however the program ends, the next
// start shows the same tape and prints the same data file; N and an unticked menu item
// keep nothing; a damaged kept tape is put aside with a message; a tape file named on the
// command line opens at start.
#include <gtest/gtest.h>

#include <QAction>
#include <QListView>
#include <QScrollBar>
#include <fstream>

#include "kit/entry_field.h"
#include "report/ui/report_seams.h"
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
using testing::LineToolTip;
using testing::SelectLine;

class KeptTape : public ::testing::Test {
 protected:
  void SetUp() override { f.Start(); }

  QStringList Lines() {
    QStringList out;
    auto* list = f.Find<QListView>("boxRemsa");
    for (int i = 0; i < LineCount(list); ++i) out << LineText(list, i);
    return out;
  }
  void TypeTape(int lines) {
    for (int i = 1; i <= lines; ++i) f.Enter("CounterIn", QString::number(i * 10));
    f.Type("CounterIn", "1");
    f.Key("CounterIn", Qt::Key_M);
    f.Key("CounterIn", Qt::Key_Return);  // a VAT total at the end
  }
  // The printout's data file, left in RPD/ by a cancelled output choice.
  std::string PrintedDataFile() {
    f.chooser.answers = {kOutputCancel};
    f.Key("CounterIn", Qt::Key_U);
    return FileBytes(f.Dir() / "RPD" / "counter.rpd");
  }
  fs::path Kept() const { return f.Dir() / kKeptTapeFile; }

  FormFixture f;
};

TEST_F(KeptTape, CtrlQAndTheNextStartShowTheSameTapeScrolledToItsEnd) {
  TypeTape(20);
  const QStringList lines = Lines();
  const std::string printed = PrintedDataFile();
  ASSERT_FALSE(printed.empty());
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  ASSERT_TRUE(fs::exists(Kept()));

  f.Restart();
  EXPECT_EQ(Lines(), lines);
  auto* list = f.Find<QListView>("boxRemsa");
  EXPECT_GT(list->verticalScrollBar()->value(), 0);
  EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
  EXPECT_EQ(f.Find<EntryField>("CounterIn")->text(), "0,00");
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
  EXPECT_EQ(PrintedDataFile(), printed);
  // The tape goes on where it was.
  f.Enter("CounterIn", "5");
  EXPECT_EQ(LineCount(list), lines.size() + 1);
}

TEST_F(KeptTape, EscapeWithJaAndTheWindowsCloseButtonKeepItToo) {
  TypeTape(2);
  const QStringList lines = Lines();
  f.dialogs.answers = {Answer::Yes};
  f.Key("NoteBokTabs", Qt::Key_Escape);
  EXPECT_FALSE(f.Form().isVisible());
  f.Restart();
  EXPECT_EQ(Lines(), lines);
  f.Enter("CounterIn", "7");
  f.Form().close();
  f.Restart();
  EXPECT_EQ(Lines().size(), lines.size() + 1);
}

TEST_F(KeptTape, AClearedTapeStaysClearedAtTheNextStart) {
  TypeTape(3);
  f.Key("CounterIn", Qt::Key_N);
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  f.Restart();
  EXPECT_TRUE(Lines().isEmpty());
}

TEST_F(KeptTape, NotesAreKeptAcrossARestart) {
  TypeTape(2);
  f.Key("CounterIn", Qt::Key_PageDown);
  SelectLine(f.Find<QListView>("boxRemsa"), 1);
  f.Key("boxRemsa", Qt::Key_F2);
  f.Type("Anteckning", "moms kvartal 4");
  f.Key("Anteckning", Qt::Key_Return);
  f.Key("boxRemsa", Qt::Key_Escape);
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  f.Restart();
  EXPECT_EQ(LineToolTip(f.Find<QListView>("boxRemsa"), 1), "moms kvartal 4");
}

TEST_F(KeptTape, UntickedNothingIsWrittenOrShownAgain) {
  QAction* keep = f.Action(MenuItem::BehallRemsa);
  ASSERT_TRUE(keep->isCheckable());
  EXPECT_TRUE(keep->isChecked());
  EXPECT_EQ(keep->text(), "Behåll remsan till nästa start");
  TypeTape(2);
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  const std::string kept = FileBytes(Kept());
  f.Restart();
  f.Action(MenuItem::BehallRemsa)->trigger();
  EXPECT_FALSE(f.Action(MenuItem::BehallRemsa)->isChecked());
  f.Enter("CounterIn", "99");
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(FileBytes(Kept()), kept) << "nothing written at the end";
  f.Restart();
  EXPECT_TRUE(Lines().isEmpty()) << "nothing shown at the start";
  EXPECT_FALSE(f.Action(MenuItem::BehallRemsa)->isChecked());
  f.Action(MenuItem::BehallRemsa)->trigger();
  f.Enter("CounterIn", "1");
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  f.Restart();
  EXPECT_EQ(Lines().size(), 1);
}

TEST_F(KeptTape, ADamagedKeptTapeIsPutAsideWithAMessage) {
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  std::ofstream(Kept(), std::ios::binary) << "numora-remsa 1\nkey 1 enter 5\n";  // cut off
  f.Restart();
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  const QString message = f.dialogs.messages[0];
  EXPECT_TRUE(message.contains("filen är avkortad")) << message.toStdString();
  EXPECT_TRUE(message.endsWith(" Filen har flyttats till " + QString::fromStdString(Kept().string()) + ".trasig."));
  EXPECT_TRUE(Lines().isEmpty());
  EXPECT_EQ(FileBytes(f.Dir() / "Remsa.remsa.trasig"), "numora-remsa 1\nkey 1 enter 5\n");
}

TEST_F(KeptTape, ATapeFileNamedAtStartIsOpenedOverTheKeptOne) {
  TypeTape(4);
  const QStringList saved = Lines();
  f.files.picks = {f.Dir() / "mars.remsa"};
  f.Action(MenuItem::SparaRemsa)->trigger();
  f.Key("CounterIn", Qt::Key_N);
  f.Enter("CounterIn", "3");
  f.Key("CounterIn", Qt::Key_Q, Qt::ControlModifier);
  f.Restart("mars.remsa");  // relative to where the program starts
  EXPECT_EQ(Lines(), saved);
  // Undo goes back to the kept tape the start showed first.
  f.Key("CounterIn", Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Lines().size(), 1);
}

}  // namespace
}  // namespace numora
