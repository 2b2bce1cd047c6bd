// The tape kept as it is typed: whatever ends the program (a kill, a crash, a kill in the
// middle of a write, a full disk), the next start holds every action completed before it;
// a second window keeps its tape in a file of its own, which a crash leaves and the next
// start names; nothing put aside is written over.
#include "tape/tape_keeper.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <fstream>
#include <memory>

#include "platform/files.h"
#include "support/files.h"
#include "support/test_register.h"
#include "tape/journal_session.h"
#include "tape/tape_file.h"
#include "tape/tape_files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::JournalRecorder;
using testing::TapeDriver;

// What a window holds, as a file would hold it after the next start numbered it.
std::string Canonical(const TapeLog& log) { return WriteTapeFile(Renumbered(log, 1)); }

// A window in the data directory: its tape (typed through the driver) and its files.
struct Window {
  explicit Window(const fs::path& dir, AppendWriteFn write = WriteToDescriptor) {
    testing::SetTestVatAndConstant(d.reg);
    start = files.StartKeptTape(dir, d.doc, write);
  }
  TapeDriver d;
  TapeFiles files;
  KeptTapeStart start;
};

class TapeKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-journal");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path Kept() const { return dir_ / kKeptTapeFile; }
  fs::path Journal() const { return dir_ / kKeptJournal; }

  // The session a window works through, and the log after each record it journals.
  std::unique_ptr<JournalRecorder> Session() {
    TapeDriver d;
    testing::SetTestVatAndConstant(d.reg);
    auto recorder = std::make_unique<JournalRecorder>(d.doc);
    d.doc.SetObserver(recorder.get());
    testing::WorkThroughSession(d);
    d.doc.SetObserver(nullptr);
    return recorder;
  }

  fs::path dir_;
};

// The program ends without its end (a kill, a crash): the files are as the window left them.
TEST_F(TapeKeeperTest, AWindowThatNeverReachesItsEndLosesNothing) {
  std::string typed;
  {
    Window first(dir_);
    ASSERT_TRUE(first.start.message.empty()) << first.start.message;
    testing::WorkThroughSession(first.d);
    typed = Canonical(first.d.doc.Log());
    EXPECT_EQ(first.files.KeptIn(), Kept());
  }
  ASSERT_TRUE(fs::exists(Journal()));
  Window next(dir_);
  EXPECT_TRUE(next.start.shown);
  EXPECT_TRUE(next.start.message.empty()) << next.start.message;
  EXPECT_EQ(next.start.status, "Remsan återställdes efter ett avbrott (" + std::to_string(Session()->ends.size()) +
                                   " steg).");
  EXPECT_EQ(Canonical(next.d.doc.Log()), typed);
  // Read once: the tape file holds it now and the journal goes on from there.
  EXPECT_EQ(FileBytes(Journal()), JournalHeader(FileBytes(Kept())));
  EXPECT_TRUE(next.files.KeepAtEnd(next.d.doc).message.empty());
  EXPECT_FALSE(fs::exists(Journal())) << "a normal end leaves the tape file alone";
  EXPECT_EQ(Canonical(std::get<TapeLog>(ReadTapeFile(FileBytes(Kept())))), typed);
}

// A normal end and a start read the tape file alone and write nothing at the start.
TEST_F(TapeKeeperTest, AfterANormalEndTheNextStartWritesNoTapeFile) {
  {
    Window first(dir_);
    first.d.Key("100", TapeKey::Enter);
    first.d.Key("5", TapeKey::Multiply);
    first.files.KeepAtEnd(first.d.doc);
  }
  const auto written = fs::last_write_time(Kept());
  const std::string bytes = FileBytes(Kept());
  Window next(dir_);
  EXPECT_TRUE(next.start.shown);
  EXPECT_TRUE(next.start.status.empty());
  EXPECT_EQ(FileBytes(Kept()), bytes);
  EXPECT_EQ(fs::last_write_time(Kept()), written);
  EXPECT_EQ(FileBytes(Journal()), JournalHeader(bytes));
}

#ifndef _WIN32
// The journal's bytes go out through this; the child kills itself once `budget` bytes
// have gone, in the middle of whatever it was writing.
long budget = 0;
long CutAndDie(int fd, const void* data, std::size_t size) {
  const long left = budget;
  const long n = static_cast<long>(size) < left ? static_cast<long>(size) : left;
  if (n > 0) {
    if (::write(fd, data, static_cast<std::size_t>(n)) != n) ::_exit(3);
    budget -= n;
  }
  if (budget == 0) ::raise(SIGKILL);
  return n;
}
#endif

// A real kill -9 in the middle of a write, at every kind of place: before a record, inside
// one, inside an edit, after the last. The next start holds every record written whole.
TEST_F(TapeKeeperTest, NUMORA_POSIX_ONLY(AKillInTheMiddleOfAWriteLosesOnlyTheUnfinishedStep)) {
#ifndef _WIN32
  const auto session = Session();
  const std::size_t header = JournalHeader("").size();
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < session->ends.size(); ++i) {
    const std::size_t end = session->ends[i];
    for (const std::size_t cut : {end - 1, end, end + 1, end - (i == 0 ? end : session->ends[i - 1]) / 2 + 1})
      if (cut <= session->records.size()) cuts.push_back(cut);
  }
  for (const std::size_t cut : cuts) {
    SCOPED_TRACE("killed after journal byte " + std::to_string(cut));
    fs::remove(Kept());
    fs::remove(Journal());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      budget = static_cast<long>(header + cut);
      Window window(dir_, CutAndDie);
      testing::WorkThroughSession(window.d);
      ::_exit(0);  // the whole session written: ended with no end, as a crash after it
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    std::size_t whole = 0;
    while (whole < session->ends.size() && session->ends[whole] <= cut) ++whole;
    Window next(dir_);
    EXPECT_EQ(Canonical(next.d.doc.Log()), Canonical(session->logs[whole]));
    const bool inARecord = whole < session->ends.size() && cut > (whole == 0 ? 0 : session->ends[whole - 1]);
    if (inARecord) {
      EXPECT_EQ(next.start.message, "Remsan återställdes efter ett avbrott: " + std::to_string(whole) +
                                        " steg lästes in ur Remsa.journal. Det sista steget hann inte skrivas "
                                        "färdigt och saknas.");
    } else {
      EXPECT_TRUE(next.start.message.empty()) << next.start.message;
    }
    EXPECT_FALSE(fs::exists(dir_ / "Remsa.remsa.trasig")) << "no tape is refused";
  }
#endif
}

// A full disk while typing: said once, the journal cut back to its last whole record, the
// tape written whole at the end.
long failing = 0;
long FailAfterHeader(int fd, const void* data, std::size_t size) {
  if (failing++ == 0) return static_cast<long>(WriteToDescriptor(fd, data, size));
  const long part = static_cast<long>(size / 2);
  if (part > 0 && WriteToDescriptor(fd, data, static_cast<std::size_t>(part)) != part) return -1;
  errno = ENOSPC;
  return part > 0 && failing == 2 ? part : -1;
}

TEST_F(TapeKeeperTest, AJournalThatCannotBeWrittenIsSaidOnceAndTheTapeKeptAtTheEnd) {
  failing = 0;
  Window window(dir_, FailAfterHeader);
  window.d.Key("100", TapeKey::Enter);
  const std::string trouble = window.files.TakeKeepingTrouble();
  EXPECT_EQ(trouble, "Remsan kan inte längre sparas medan du skriver (" + Journal().string() +
                         ": disken är full). Den sparas när programmet avslutas.");
  window.d.Key("200", TapeKey::Enter);
  EXPECT_EQ(window.files.TakeKeepingTrouble(), "");
  EXPECT_EQ(FileBytes(Journal()), JournalHeader("")) << "no half record";
  EXPECT_TRUE(window.files.KeptIn().empty());
  const KeptTapeEnd end = window.files.KeepAtEnd(window.d.doc);
  EXPECT_TRUE(end.message.empty()) << end.message;
  EXPECT_EQ(Canonical(std::get<TapeLog>(ReadTapeFile(FileBytes(Kept())))), Canonical(window.d.doc.Log()));
}

TEST_F(TapeKeeperTest, NothingIsWrittenWhileNothingIsKept) {
  Window window(dir_);
  ASSERT_EQ(window.files.SetKeepTape(false), "");
  EXPECT_FALSE(fs::exists(Journal()));
  window.d.Key("100", TapeKey::Enter);
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_FALSE(fs::exists(Kept()));
  ASSERT_EQ(window.files.SetKeepTape(true), "");
  window.d.Key("200", TapeKey::Enter);
  // Kept again from here: the tape written whole, then journalled.
  TapeLog kept = std::get<TapeLog>(ReadTapeFile(FileBytes(Kept())));
  ASSERT_EQ(FitOfJournal(FileBytes(Journal()), FileBytes(Kept())), JournalFit::Fits);
  EXPECT_EQ(Canonical(ReadJournal(kept, FileBytes(Journal())).log), Canonical(window.d.doc.Log()));
}

// Put aside twice: the first damaged tape stays where it was put.
TEST_F(TapeKeeperTest, ASecondDamagedTapeIsPutAsideBesideTheFirst) {
  const std::string firstDamaged = "numora-remsa 1\nkey 1 enter 5\n";
  const std::string secondDamaged = "numora-remsa 1\nkey 1 enter 6\n";
  std::ofstream(Kept(), std::ios::binary) << firstDamaged;
  {
    Window window(dir_);
    EXPECT_NE(window.start.message.find("Filen har flyttats till " + Kept().string() + ".trasig."), std::string::npos)
        << window.start.message;
  }
  fs::remove(Journal());
  std::ofstream(Kept(), std::ios::binary) << secondDamaged;
  Window window(dir_);
  EXPECT_NE(window.start.message.find("Filen har flyttats till " + Kept().string() + ".trasig-2."), std::string::npos)
      << window.start.message;
  EXPECT_EQ(FileBytes(dir_ / "Remsa.remsa.trasig"), firstDamaged);
  EXPECT_EQ(FileBytes(dir_ / "Remsa.remsa.trasig-2"), secondDamaged);
}

// A journal damaged in its middle: what is before the damage is read, the rest put aside.
TEST_F(TapeKeeperTest, ADamagedJournalIsReadUpToTheDamageAndPutAside) {
  const std::string journal = JournalHeader("") + "key 1 enter 100\nkey 2 enter 200\nkey 3 ??? 1\nkey 4 enter 1\n";
  std::ofstream(Journal(), std::ios::binary) << journal;
  Window window(dir_);
  EXPECT_EQ(window.d.doc.Actions().size(), 2u);
  EXPECT_EQ(window.start.message, "Remsan återställdes efter ett avbrott: 2 steg lästes in ur Remsa.journal. Resten "
                                  "är skadat (rad 4: okänd tangent \"???\"). Filen har flyttats till " +
                                      Journal().string() + ".trasig.");
  EXPECT_EQ(FileBytes(dir_ / "Remsa.journal.trasig"), journal);
}

class SecondWindowTest : public TapeKeeperTest {
 protected:
  fs::path Own(int n) const { return dir_ / ("Remsa " + std::to_string(n) + ".remsa"); }
  fs::path OwnJournal(int n) const { return dir_ / ("Remsa " + std::to_string(n) + ".journal"); }
};

TEST_F(SecondWindowTest, EachFurtherWindowKeepsItsTapeInAFileOfItsOwnAndSaysWhichOnce) {
  Window first(dir_);
  Window second(dir_);
  Window third(dir_);
  const std::string held =
      "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret börjar med en tom remsa. "
      "Remsan sparas i ";
  EXPECT_EQ(second.start.message, held + "Remsa 2.remsa.");
  EXPECT_EQ(third.start.message, held + "Remsa 3.remsa.");
  EXPECT_EQ(second.files.KeptIn(), Own(2));
  second.d.Key("2222", TapeKey::Enter);
  const TapeLog typed = second.d.doc.Log();
  ASSERT_EQ(FitOfJournal(FileBytes(OwnJournal(2)), ""), JournalFit::Fits);
  EXPECT_TRUE(SameTapeLog(ReadJournal({}, FileBytes(OwnJournal(2))).log, typed));
  // Its own file is no target of a save; the kept tape is not either.
  EXPECT_FALSE(second.files.Save(second.d.doc, Own(2)).done);
  EXPECT_FALSE(second.files.Save(second.d.doc, OwnJournal(3)).done);
  EXPECT_FALSE(second.files.Save(second.d.doc, Kept()).done);
}

TEST_F(SecondWindowTest, ACrashLeavesItsTapeWhichTheNextStartWritesWholeAndNames) {
  std::string typed;
  {
    auto first = std::make_unique<Window>(dir_);
    Window second(dir_);
    second.d.Key("2222", TapeKey::Enter);
    second.d.Key("3", TapeKey::Multiply);
    typed = Canonical(second.d.doc.Log());
    first->files.KeepAtEnd(first->d.doc);
    first.reset();
    // A start while the second window still runs leaves its tape alone.
    Window meanwhile(dir_);
    EXPECT_TRUE(meanwhile.start.message.empty()) << meanwhile.start.message;
    EXPECT_TRUE(fs::exists(OwnJournal(2)));
    meanwhile.files.KeepAtEnd(meanwhile.d.doc);
  }  // the second window ends without its end: a crash
  Window next(dir_);
  EXPECT_EQ(next.start.message, "En remsa från ett annat fönster finns kvar: Remsa 2.remsa");
  EXPECT_FALSE(fs::exists(OwnJournal(2)));
  EXPECT_EQ(Canonical(std::get<TapeLog>(ReadTapeFile(FileBytes(Own(2))))), typed);
  EXPECT_TRUE(next.d.doc.Actions().empty()) << "the owner's own tape is its own";
}

TEST_F(SecondWindowTest, ToldToEndItKeepsItsFileAndAskedItGoesWhenNothingIsLost) {
  Window first(dir_);
  {
    Window told(dir_);
    told.d.Key("7", TapeKey::Enter);
    const KeptTapeEnd end = told.files.KeepAtEnd(told.d.doc, WindowEnd::Told);
    EXPECT_FALSE(end.offerAFile);
    EXPECT_FALSE(fs::exists(OwnJournal(2)));
    EXPECT_EQ(Canonical(std::get<TapeLog>(ReadTapeFile(FileBytes(Own(2))))), Canonical(told.d.doc.Log()));
  }
  {
    Window empty(dir_);  // Remsa 2.remsa is taken: Remsa 3
    ASSERT_EQ(empty.files.KeptIn(), Own(3));
    EXPECT_FALSE(empty.files.KeepAtEnd(empty.d.doc).offerAFile);
    EXPECT_FALSE(fs::exists(Own(3)));
    EXPECT_FALSE(fs::exists(OwnJournal(3)));
  }
  {
    Window saved(dir_);
    saved.d.Key("8", TapeKey::Enter);
    ASSERT_TRUE(saved.files.Save(saved.d.doc, dir_ / "sparad.remsa").done);
    EXPECT_FALSE(saved.files.KeepAtEnd(saved.d.doc).offerAFile) << "saved and not changed since";
    saved.d.Key("9", TapeKey::Enter);
  }
  {
    Window changed(dir_);
    changed.d.Key("8", TapeKey::Enter);
    EXPECT_TRUE(changed.files.KeepAtEnd(changed.d.doc).offerAFile);
    EXPECT_TRUE(fs::exists(OwnJournal(3))) << "kept until the user says";
    changed.files.LetGoOfOwnFile();
    EXPECT_FALSE(fs::exists(OwnJournal(3)));
  }
  EXPECT_FALSE(fs::exists(Kept())) << "the first window's kept tape is never touched";
}

}  // namespace
}  // namespace numora
