// The kept tape and its lock: one owner per directory, whether the other owner is an
// object in this process or another process; a lock left by a killed process blocks
// nobody; what a killed save left is cleared by the next owner only; a kept tape that is
// no regular file is said and left alone.
#include "tape/kept_tape.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <fstream>
#include <memory>

#include "core/atomic_file.h"
#include "support/files.h"
#include "tape/tape_file.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

TapeLog TapeOf(long double amount) {
  TapeAction enter;
  enter.id = 1;
  enter.key = TapeKey::Enter;
  enter.entry = Real6(amount);
  return TapeLog{{enter}, {}};
}

#ifdef _WIN32
// Another window, as a process of its own: this test program started again with the
// directory in kHoldVariable, which takes the kept tape before any test runs, answers
// through a file and holds it until it is terminated (TerminateProcess: no destructor, no
// exit handler; only the system lets go of the lock).
constexpr const wchar_t* kHoldVariable = L"NUMORA_TEST_HOLD_KEPT_TAPE";
constexpr const char* kAnswerFile = "answer-of-the-other-process";

[[maybe_unused]] const bool kIsTheOtherProcess = [] {
  const wchar_t* dir = ::_wgetenv(kHoldVariable);
  if (dir == nullptr || *dir == 0) return false;
  KeptTape kept{fs::path(dir)};
  kept.Start();
  ReplaceFileWhole(fs::path(dir) / kAnswerFile, kept.Owns() ? "1" : "0");
  for (;;) ::Sleep(1000);
}();

class OtherProcess {
 public:
  explicit OtherProcess(const fs::path& dir) {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return;
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_list_tests";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    ::SetEnvironmentVariableW(kHoldVariable, dir.c_str());
    started_ =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_);
    ::SetEnvironmentVariableW(kHoldVariable, nullptr);
    if (!started_) return;
    const fs::path answer = dir / kAnswerFile;
    for (int i = 0; i < 600 && !fs::exists(answer); ++i) ::Sleep(100);
    owns_ = FileBytes(answer) == "1";
    fs::remove(answer);
  }
  ~OtherProcess() { Kill(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  bool Owns() const { return owns_; }
  void Kill() {
    if (!started_) return;
    ::TerminateProcess(process_.hProcess, 9);
    ::WaitForSingleObject(process_.hProcess, INFINITE);
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
    started_ = false;
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  bool owns_ = false;
};
#else
// Another window, as a process of its own: it takes the kept tape of `dir` and holds it
// until it is killed. Made before any KeptTape of the test, which the child would share.
class OtherProcess {
 public:
  explicit OtherProcess(const fs::path& dir) {
    int answer[2];
    if (::pipe(answer) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(answer[0]);
      KeptTape kept(dir);
      kept.Start();
      const char owns = kept.Owns() ? '1' : '0';
      if (::write(answer[1], &owns, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(answer[1]);
    char owns = 0;
    owns_ = ::read(answer[0], &owns, 1) == 1 && owns == '1';
    ::close(answer[0]);
  }
  ~OtherProcess() { Kill(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  bool Owns() const { return owns_; }
  // kill -9: no destructor, no exit handler; only the system lets go of the lock.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool owns_ = false;
};
#endif

class KeptTapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-kept");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Kept() const { return dir_ / kKeptTapeFile; }
  void WriteKept(const TapeLog& log) { std::ofstream(Kept(), std::ios::binary) << WriteTapeFile(log); }
  // What a save killed while writing leaves beside the kept tape and the mark.
  std::vector<fs::path> LeaveTemporaries() {
    std::vector<fs::path> left = {dir_ / "Remsa.remsa.tmp-a1B2c3", dir_ / "Remsa.behall-inte.tmp-Zz9yY8"};
    for (const fs::path& path : left) std::ofstream(path) << "numora-remsa 1\nkey 1 ent";
    return left;
  }

  fs::path dir_;
};

TEST_F(KeptTapeTest, TwoWindowsInOneDirectoryNeitherTapeIsLostSilently) {
  auto first = std::make_unique<KeptTape>(dir_);
  KeptTape second(dir_);
  const KeptTapeStart firstStart = first->Start();
  const KeptTapeStart secondStart = second.Start();
  EXPECT_TRUE(first->Owns());
  EXPECT_TRUE(firstStart.message.empty()) << firstStart.message;
  EXPECT_FALSE(second.Owns());
  EXPECT_FALSE(secondStart.log);
  EXPECT_NE(secondStart.message.find("annat Numora-fönster"), std::string::npos) << secondStart.message;

  // 1111 Enter in the first, 2222 Enter in the second; the first ends, then the second.
  EXPECT_EQ(first->Write(TapeOf(1111)), 0);
  const std::string kept = FileBytes(Kept());
  EXPECT_EQ(second.Write(TapeOf(2222)), kKeptByAnotherWindow);
  EXPECT_EQ(FileBytes(Kept()), kept);
  // Its tape goes to a file of its own; never over the first one's, however it is spelt.
  EXPECT_EQ(second.RefusedSaveTarget(Kept()), kKeptByAnotherWindow);
  EXPECT_EQ(second.RefusedSaveTarget(dir_ / "." / kKeptTapeFile), kKeptByAnotherWindow);
  EXPECT_EQ(second.RefusedSaveTarget(dir_ / "andra.remsa"), 0);
  EXPECT_EQ(first->RefusedSaveTarget(Kept()), 0);
  EXPECT_EQ(first->RefusedSaveTarget(dir_ / kKeptTapeLock), kIsTheLock);
  EXPECT_EQ(second.RefusedSaveTarget(dir_ / kKeptTapeLock), kIsTheLock);
  EXPECT_EQ(SaveErrorText(kKeptByAnotherWindow), "där sparar ett annat Numora-fönster sin remsa");

  // The next start after the first has ended owns the tape and finds the first one's.
  first.reset();
  KeptTape next(dir_);
  KeptTapeStart nextStart = next.Start();
  EXPECT_TRUE(next.Owns());
  ASSERT_TRUE(nextStart.log);
  EXPECT_TRUE(SameTapeLog(*nextStart.log, TapeOf(1111)));
  EXPECT_TRUE(nextStart.message.empty()) << nextStart.message;
  // A window that started without the tape does not take it over later.
  EXPECT_FALSE(second.Owns());
  EXPECT_EQ(second.Write(TapeOf(2222)), kKeptByAnotherWindow);
}

TEST_F(KeptTapeTest, AnotherProcessKeepsTheTapeUntilItIsKilled) {
  WriteKept(TapeOf(1111));
  OtherProcess other(dir_);
  ASSERT_TRUE(other.Owns());
  // The owner's saves under way, as far as any other window can tell.
  const std::vector<fs::path> left = LeaveTemporaries();
  {
    KeptTape second(dir_);
    const KeptTapeStart start = second.Start();
    EXPECT_FALSE(second.Owns());
    EXPECT_FALSE(start.log);
    EXPECT_FALSE(start.message.empty());
    for (const fs::path& path : left) EXPECT_TRUE(fs::exists(path)) << "the owner may still be writing " << path;
  }
  other.Kill();
  ASSERT_TRUE(fs::exists(dir_ / kKeptTapeLock)) << "the lock file stays; its lock went with the process";
  KeptTape next(dir_);
  KeptTapeStart start = next.Start();
  EXPECT_TRUE(next.Owns());
  ASSERT_TRUE(start.log);
  EXPECT_TRUE(SameTapeLog(*start.log, TapeOf(1111)));
  for (const fs::path& path : left) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_EQ(next.Write(TapeOf(3333)), 0);
}

TEST_F(KeptTapeTest, ThisProcessHoldingItKeepsAnotherProcessOut) {
  KeptTape owner(dir_);
  owner.Start();
  ASSERT_TRUE(owner.Owns());
  // The child shares this process's lock descriptor, so it asks through a fresh one, as a
  // second program would.
  OtherProcess other(dir_);
  EXPECT_FALSE(other.Owns());
}

TEST_F(KeptTapeTest, NothingKeptNothingRead) {
  WriteKept(TapeOf(1111));
  KeptTape kept(dir_);
  EXPECT_TRUE(kept.KeepsTape());
  ASSERT_EQ(kept.SetKeepTape(false), 0);
  EXPECT_TRUE(fs::exists(dir_ / kKeepNothingMark));
  const KeptTapeStart start = kept.Start();
  EXPECT_TRUE(kept.Owns());
  EXPECT_FALSE(kept.KeepsTape());
  EXPECT_FALSE(start.log);
  EXPECT_TRUE(start.message.empty());
  ASSERT_EQ(kept.SetKeepTape(true), 0);
  EXPECT_TRUE(kept.KeepsTape());
}

TEST_F(KeptTapeTest, ADamagedKeptTapeIsPutAsideWithTheMessage) {
  std::ofstream(Kept(), std::ios::binary) << "numora-remsa 1\nkey 1 enter 5\n";
  KeptTape kept(dir_);
  const KeptTapeStart start = kept.Start();
  EXPECT_FALSE(start.log);
  const std::string name = Kept().string();
  EXPECT_EQ(start.message, "Remsan i filen " + name + " kan inte öppnas: filen är avkortad (slutraden saknas). " +
                               "Filen har flyttats till " + name + ".trasig.");
  EXPECT_FALSE(fs::exists(Kept()));
  EXPECT_EQ(FileBytes(dir_ / "Remsa.remsa.trasig"), "numora-remsa 1\nkey 1 enter 5\n");
}

// No hang at start (the ctest timeout of NotAFile* suites fails the test if the read
// blocks), a message that says what is there, and the thing left where it is; the end
// cannot write the tape there either, and says so.
using NotAFileKeptTape = KeptTapeTest;

TEST_F(NotAFileKeptTape, AsTheKeptTapeItIsSaidAndLeftAlone) {
  for (const testing::NotAFile& thing : testing::kEveryNotAFile) {
    SCOPED_TRACE(thing.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    ASSERT_TRUE(thing.make(Kept()));
    const FileKind kind = KindOfFile(Kept());
    KeptTape kept(dir_);
    const KeptTapeStart start = kept.Start();
    EXPECT_TRUE(kept.Owns());
    EXPECT_FALSE(start.log);
    EXPECT_EQ(start.message.rfind("Remsan i filen " + Kept().string() + " kan inte öppnas: det ", 0), 0u)
        << start.message;
    EXPECT_NE(start.message.find(thing.says), std::string::npos) << start.message;
    EXPECT_EQ(KindOfFile(Kept()), kind);
    EXPECT_FALSE(fs::exists(dir_ / "Remsa.remsa.trasig"));
    const int code = kept.Write(TapeOf(1111));
    EXPECT_TRUE(IsNotRegularFileCode(code)) << code;
    EXPECT_NE(SaveErrorText(code).find(thing.says), std::string::npos);
    EXPECT_EQ(KindOfFile(Kept()), kind);
  }
}

TEST_F(NotAFileKeptTape, AsATapeFileItIsNamedWithWhatItIs) {
  for (const testing::NotAFile& thing : testing::kEveryNotAFile) {
    SCOPED_TRACE(thing.name);
    const fs::path path = dir_ / (std::string(thing.name) + ".remsa");
    ASSERT_TRUE(thing.make(path));
    std::string message;
    EXPECT_FALSE(LoadTapeLog(path, message));
    EXPECT_EQ(message, "Remsan i filen " + path.string() + " kan inte öppnas: det " + thing.says + ".");
  }
}

// A lock file that cannot be locked (here: no regular file) does not hold the start; the
// window keeps its tape as it did before there were locks.
TEST_F(NotAFileKeptTape, AsTheLockFileItDoesNotHoldTheStart) {
  for (const testing::NotAFile& thing : testing::kFifoAndDirectory) {
    SCOPED_TRACE(thing.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    ASSERT_TRUE(thing.make(dir_ / kKeptTapeLock));
    WriteKept(TapeOf(1111));
    KeptTape kept(dir_);
    const KeptTapeStart start = kept.Start();
    EXPECT_TRUE(kept.Owns());
    EXPECT_TRUE(start.log);
    EXPECT_EQ(kept.Write(TapeOf(2222)), 0);
  }
}

}  // namespace
}  // namespace numora
