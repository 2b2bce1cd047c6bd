// Kills at random moments while a window types: a child process works on the kept tape as
// the page does (keys, corrections, undo, notes, N) and is killed with SIGKILL whenever the
// dice say, at start, in the middle of a key, in the middle of a write. The next start
// must hold every action the child had completed, and never refuse the tape. The suite
// runs a few rounds; scripts/soak.sh runs NUMORA_KILL_ROUNDS of them and prints the figures.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "core/real6.h"
#include "support/files.h"
#include "support/outcome.h"
#include "support/test_register.h"
#include "tape/tape_driver.h"
#include "tape/tape_file.h"
#include "tape/tape_files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::TapeDriver;

std::string Canonical(const TapeLog& log) { return WriteTapeFile(Renumbered(log, 1)); }

// Step `i` of round `round`'s typing: mostly amounts with a key, now and then a
// correction, an undo, a note or N. The same round and step always do the same thing.
void Step(TapeDriver& d, unsigned round, unsigned i) {
  std::mt19937 dice(round * 7919u + i);
  const unsigned kind = dice() % 20;
  const std::string amount = std::to_string(dice() % 100000) + "," + std::to_string(dice() % 100);
  const int lines = static_cast<int>(d.state.lines.size());
  if (kind == 0 && lines > 0) {
    d.doc.Correct(static_cast<int>(dice() % static_cast<unsigned>(lines)), Real6(12.5L), AmountSign::AsTyped);
  } else if (kind == 1) {
    d.doc.Undo();
  } else if (kind == 2 && lines > 0) {
    d.doc.SetNote(static_cast<int>(dice() % static_cast<unsigned>(lines)), "not " + std::to_string(i));
  } else if (kind == 3 && d.doc.Actions().size() > 300) {
    d.doc.Clear();
  } else {
    constexpr TapeKey keys[] = {TapeKey::Enter, TapeKey::KeypadPlus, TapeKey::KeypadMinus, TapeKey::Enter,
                                TapeKey::Multiply};
    try {
      d.Key(amount, keys[dice() % 5]);
    } catch (const ArithmeticError&) {
      // Refused as the page refuses it: the tape stays as it was.
    }
  }
}

#ifndef _WIN32
struct Figures {
  unsigned rounds = 0;
  unsigned long steps = 0;
  unsigned lost = 0;
  unsigned refused = 0;
};

// One round: the child types from the kept tape on until it is killed; returns what the next
// start must hold: the tape after the steps it reported, or after one more.
void KillOneRound(const fs::path& dir, unsigned round, TapeLog& before, Figures& figures) {
  int done[2];
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(done[0]);
    TapeDriver d;
    testing::SetTestVatAndConstant(d.reg);
    try {
      TapeFiles files;
      files.StartKeptTape(dir, d.doc);
      for (unsigned i = 0;; ++i) {
        Step(d, round, i);
        if (::write(done[1], "x", 1) != 1) ::_exit(2);
      }
    } catch (...) {
      ::_exit(3);  // never back into the test program's own run
    }
  }
  ::close(done[1]);
  std::mt19937 dice(round);
  std::this_thread::sleep_for(std::chrono::microseconds(dice() % 40000));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  unsigned steps = 0;
  char buffer[4096];
  for (ssize_t n; (n = ::read(done[0], buffer, sizeof buffer)) > 0;) steps += static_cast<unsigned>(n);
  ::close(done[0]);

  TapeDriver expected;
  testing::SetTestVatAndConstant(expected.reg);
  ASSERT_TRUE(testing::Succeeded(expected.doc.Restore(before)));
  for (unsigned i = 0; i < steps; ++i) Step(expected, round, i);
  const std::string afterReported = Canonical(expected.doc.Log());
  Step(expected, round, steps);
  const std::string afterOneMore = Canonical(expected.doc.Log());

  TapeDriver next;
  testing::SetTestVatAndConstant(next.reg);
  TapeFiles files;
  const KeptTapeStart start = files.StartKeptTape(dir, next.doc);
  const std::string held = Canonical(next.doc.Log());
  ++figures.rounds;
  figures.steps += steps;
  if (held != afterReported && held != afterOneMore) ++figures.lost;
  if (start.message.find("flyttats") != std::string::npos) ++figures.refused;
  EXPECT_TRUE(held == afterReported || held == afterOneMore)
      << "round " << round << ", " << steps << " steps reported\n" << start.message;
  before = next.doc.Log();
}
#endif

TEST(KillWhileTyping, NUMORA_POSIX_ONLY(NoActionIsLostAndNoTapeRefused)) {
#ifndef _WIN32
  const char* asked = std::getenv("NUMORA_KILL_ROUNDS");
  const unsigned rounds = asked ? static_cast<unsigned>(std::atoi(asked)) : 12u;
  const fs::path dir = testing::MakeTemporaryDirectory("numora-kills");
  ASSERT_FALSE(dir.empty());
  TapeLog before;
  Figures figures;
  for (unsigned round = 1; round <= rounds && !HasFatalFailure(); ++round) KillOneRound(dir, round, before, figures);
  std::printf("kills: %u, steps completed: %lu, actions lost: %u, tapes refused: %u, actions on the tape at the end: %zu\n",
              figures.rounds, figures.steps, figures.lost, figures.refused, before.actions.size());
  EXPECT_EQ(figures.lost, 0u);
  EXPECT_EQ(figures.refused, 0u);
  fs::remove_all(dir);
#endif
}

}  // namespace
}  // namespace numora
