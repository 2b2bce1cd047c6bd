// The real program told to end by the system: SIGTERM (a logout, a shutdown), SIGHUP and
// SIGINT end it with status 0 and the tape kept whole; SIGKILL ends it at once and the
// journal holds the tape. The tape here was typed in a window that was then destroyed
// without its end, as a crash leaves it; the program reads it back at start.
#include <gtest/gtest.h>

#include <QListView>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"
#include "tape/tape_file.h"
#include "tape/tape_files.h"
#include "tape/tape_journal.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FormFixture;

#ifndef _WIN32
// The program has read the tape back when the tape file holds it and the journal goes on
// from there.
bool HasReadTheTape(const fs::path& dir, std::size_t actions) {
  const std::string tape = FileBytes(dir / kKeptTapeFile);
  auto read = ReadTapeFile(tape);
  return std::holds_alternative<TapeLog>(read) && std::get<TapeLog>(read).actions.size() == actions &&
         FileBytes(dir / kKeptJournal) == JournalHeader(tape);
}

struct Told {
  const char* name;
  int signal;
};

class EndSignal : public ::testing::TestWithParam<Told> {};

TEST_P(EndSignal, TheProgramEndsInOrderWithTheTapeKept) {
  FormFixture f;
  f.Start();
  for (const char* amount : {"111", "222", "333"}) f.Enter("CounterIn", amount);
  f.EndProgram();  // no end of its own: as a crash
  ASSERT_TRUE(fs::exists(f.Dir() / kKeptJournal));

  QProcess program;
  program.setWorkingDirectory(QString::fromStdString(f.Dir().string()));
  program.start(QStringLiteral(NUMORA_PROGRAM), {});
  ASSERT_TRUE(program.waitForStarted(10000));
  for (int waited = 0; waited < 200 && !HasReadTheTape(f.Dir(), 3); ++waited) QThread::msleep(100);
  ASSERT_TRUE(HasReadTheTape(f.Dir(), 3));
  ::kill(static_cast<pid_t>(program.processId()), GetParam().signal);
  ASSERT_TRUE(program.waitForFinished(20000));

  const std::string kept = FileBytes(f.Dir() / kKeptTapeFile);
  for (const char* line : {"key 1 enter 111\n", "key 2 enter 222\n", "key 3 enter 333\n"})
    EXPECT_NE(kept.find(line), std::string::npos) << kept;
  if (GetParam().signal == SIGKILL) {
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(fs::exists(f.Dir() / kKeptJournal)) << "killed: the journal is left for the next start";
  } else {
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(fs::exists(f.Dir() / kKeptJournal)) << "an orderly end writes the tape whole";
  }
  f.Restart();
  EXPECT_EQ(testing::LineCount(f.Find<QListView>("boxRemsa")), 3);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignal,
                         ::testing::Values(Told{"Term", SIGTERM}, Told{"Hangup", SIGHUP}, Told{"Interrupt", SIGINT},
                                           Told{"Kill", SIGKILL}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace numora
