// The tape's files. Tape files opened and saved, with what is said when they cannot be.
// The kept tape and its lock: one owner per directory, whether the other owner is an
// object in this process or another process; a lock left by a killed process blocks
// nobody; what a killed save left is cleared by the next owner only; a kept tape that is
// no regular file is said and left alone.
#include "tape/tape_files.h"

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

#include "currency/register.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/outcome.h"
#include "tape/one_amount_tape.h"
#include "tape/tape_document.h"
#include "tape/tape_file.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

using testing::TapeOf;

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
  CurrencyRegister reg;
  TapeDocument doc(reg);
  TapeFiles files;
  files.StartKeptTape(fs::path(dir), doc);
  ReplaceFileWhole(fs::path(dir) / kAnswerFile, files.OwnsKeptTape() ? "1" : "0");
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
// until it is killed. Made before any TapeFiles of the test, whose lock the child would share.
class OtherProcess {
 public:
  explicit OtherProcess(const fs::path& dir) {
    int answer[2];
    if (::pipe(answer) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(answer[0]);
      CurrencyRegister reg;
      TapeDocument doc(reg);
      TapeFiles files;
      files.StartKeptTape(dir, doc);
      const char owns = files.OwnsKeptTape() ? '1' : '0';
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

class TapeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-kept");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Kept() const { return dir_ / kKeptTapeFile; }
  void WriteKept(const TapeLog& log) { std::ofstream(Kept(), std::ios::binary) << WriteTapeFile(log); }
  // A window's tape: the log of one amount entered.
  std::unique_ptr<TapeDocument> DocumentOf(long double amount) {
    auto doc = std::make_unique<TapeDocument>(reg_);
    EXPECT_TRUE(testing::Succeeded(doc->Restore(TapeOf(amount))));
    return doc;
  }
  // What a save killed while writing leaves beside the kept tape and the mark.
  std::vector<fs::path> LeaveTemporaries() {
    std::vector<fs::path> left = {dir_ / "Remsa.remsa.tmp-a1B2c3", dir_ / "Remsa.behall-inte.tmp-Zz9yY8"};
    for (const fs::path& path : left) std::ofstream(path) << "numora-remsa 1\nkey 1 ent";
    return left;
  }

  // A window started in the directory: its files and its tape.
  struct Window {
    explicit Window(CurrencyRegister& reg) : doc(reg) {}
    TapeFiles files;
    TapeDocument doc;
    KeptTapeStart start;
  };
  std::unique_ptr<Window> StartWindow() {
    auto window = std::make_unique<Window>(reg_);
    window->start = window->files.StartKeptTape(dir_, window->doc);
    return window;
  }

  fs::path dir_;
  CurrencyRegister reg_;
};

std::string RefusedSave(const fs::path& path, const std::string& reason) {
  return "Kan ej spara remsan i filen " + path.string() + ": " + reason + ". En tidigare fil med det namnet är orörd.";
}

// A file that cannot be shown as a tape, and what the message says of it.
struct BadTape {
  const char* name;
  std::string bytes;
  std::string says;
};

// A tape of figures that overflow when replayed: 1000 times 99999999, six times.
std::string OverflowingTape() {
  std::string text = "numora-remsa 1\nkey 1 enter 1000\n";
  for (int id = 2; id <= 7; ++id) text += "key " + std::to_string(id) + " times 99999999\n";
  return text + "end 7\n";
}

TEST_F(TapeFilesTest, ATapeSavedIsOpenedAgainWithWhatIsSaid) {
  TapeFiles files;
  const auto saved = DocumentOf(1234.5L);
  const fs::path path = dir_ / "mars.remsa";
  const TapeFileOutcome save = files.Save(*saved, path);
  EXPECT_TRUE(save.done);
  EXPECT_EQ(save.status, "Remsan är sparad i mars.remsa.");
  EXPECT_TRUE(save.message.empty());

  TapeDocument opened(reg_);
  const TapeFileOutcome open = files.Open(opened, path);
  EXPECT_TRUE(open.done);
  EXPECT_EQ(open.status, "Remsan i mars.remsa är öppnad.");
  EXPECT_TRUE(open.message.empty());
  EXPECT_TRUE(SameTapeLog(opened.Saved(), saved->Saved()));
  EXPECT_TRUE(opened.CanUndo()) << "opening a file is undone as any change is";
}

TEST_F(TapeFilesTest, AMissingFolderIsSaidAndNothingIsMade) {
  TapeFiles files;
  const auto doc = DocumentOf(1);
  const fs::path path = dir_ / "saknas" / "mars.remsa";
  const TapeFileOutcome save = files.Save(*doc, path);
  EXPECT_FALSE(save.done);
  EXPECT_EQ(save.message, RefusedSave(path, "filen eller mappen finns inte"));
  EXPECT_FALSE(fs::exists(dir_ / "saknas"));

  TapeDocument opened(reg_);
  const TapeFileOutcome open = files.Open(opened, path);
  EXPECT_FALSE(open.done);
  EXPECT_EQ(open.message, "Remsan i filen " + path.string() + " kan inte öppnas: filen eller mappen finns inte.");
  EXPECT_TRUE(open.status.empty());
  EXPECT_FALSE(opened.CanUndo());
}

// A file that is no tape, or whose figures cannot be replayed, leaves the tape as it was.
TEST_F(TapeFilesTest, AFileThatIsNoTapeChangesNothing) {
  const BadTape cases[] = {
      {"inte.remsa", "Kära dagbok\n", "filen är ingen remsa från Numora"},
      {"fel.remsa", OverflowingTape(), "beloppen ger ett räknefel (talet blir för stort)"},
  };
  TapeFiles files;
  const auto doc = DocumentOf(42);
  const TapeLog before = doc->Saved();
  for (const BadTape& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir_ / c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    const TapeFileOutcome open = files.Open(*doc, path);
    EXPECT_FALSE(open.done);
    EXPECT_EQ(open.message, "Remsan i filen " + path.string() + " kan inte öppnas: " + c.says + ".");
    EXPECT_TRUE(SameTapeLog(doc->Saved(), before));
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(FileBytes(path), c.bytes) << "nothing is written";
  }
}

// Before the start nothing is kept and nothing is refused: the window has no data directory.
TEST_F(TapeFilesTest, BeforeTheStartNothingIsKept) {
  TapeFiles files;
  const auto doc = DocumentOf(1111);
  EXPECT_TRUE(files.KeepsTape());
  EXPECT_FALSE(files.OwnsKeptTape());
  EXPECT_EQ(files.SetKeepTape(false), "");
  const KeptTapeEnd end = files.KeepAtEnd(*doc);
  EXPECT_FALSE(end.offerAFile);
  EXPECT_TRUE(end.message.empty());
  EXPECT_TRUE(files.Save(*doc, dir_ / kKeptTapeLock).done);
  EXPECT_FALSE(fs::exists(Kept()));
  EXPECT_FALSE(fs::exists(dir_ / kKeepNothingMark));
}

TEST_F(TapeFilesTest, TwoWindowsInOneDirectoryNeitherTapeIsLostSilently) {
  auto firstWindow = StartWindow();
  const auto secondWindow = StartWindow();
  TapeFiles& first = firstWindow->files;
  TapeFiles& second = secondWindow->files;
  EXPECT_TRUE(first.OwnsKeptTape());
  EXPECT_TRUE(firstWindow->start.message.empty()) << firstWindow->start.message;
  EXPECT_FALSE(second.OwnsKeptTape());
  EXPECT_FALSE(secondWindow->start.shown);
  EXPECT_EQ(secondWindow->start.message,
            "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret börjar med en tom "
            "remsa. Remsan sparas i Remsa 2.remsa.");

  // 1111 Enter in the first, 2222 Enter in the second; the first ends, then the second.
  const auto firstTape = DocumentOf(1111);
  const auto secondTape = DocumentOf(2222);
  const KeptTapeEnd firstEnd = first.KeepAtEnd(*firstTape);
  EXPECT_FALSE(firstEnd.offerAFile);
  EXPECT_TRUE(firstEnd.message.empty());
  const std::string kept = FileBytes(Kept());
  const KeptTapeEnd secondEnd = second.KeepAtEnd(*secondTape);
  EXPECT_TRUE(secondEnd.offerAFile);
  EXPECT_TRUE(secondEnd.message.empty()) << "its start said why";
  EXPECT_EQ(FileBytes(Kept()), kept);
  // Its tape goes to a file of its own; never over the first one's, however it is spelt.
  const std::string another = "där sparar ett annat Numora-fönster sin remsa";
  EXPECT_EQ(second.Save(*secondTape, Kept()).message, RefusedSave(Kept(), another));
  const fs::path spelt = dir_ / "." / kKeptTapeFile;
  EXPECT_EQ(second.Save(*secondTape, spelt).message, RefusedSave(spelt, another));
  EXPECT_EQ(FileBytes(Kept()), kept);
  EXPECT_TRUE(second.Save(*secondTape, dir_ / "andra.remsa").done);
  EXPECT_TRUE(first.Save(*firstTape, Kept()).done);
  const std::string theLock = "det är låsfilen för remsan som sparas till nästa start";
  EXPECT_EQ(first.Save(*firstTape, dir_ / kKeptTapeLock).message, RefusedSave(dir_ / kKeptTapeLock, theLock));
  EXPECT_EQ(second.Save(*secondTape, dir_ / kKeptTapeLock).message, RefusedSave(dir_ / kKeptTapeLock, theLock));

  // The next start after the first has ended owns the tape and finds the first one's.
  firstWindow.reset();
  const auto next = StartWindow();
  EXPECT_TRUE(next->files.OwnsKeptTape());
  EXPECT_TRUE(next->start.shown);
  EXPECT_TRUE(SameTapeLog(next->doc.Saved(), TapeOf(1111)));
  EXPECT_TRUE(next->start.message.empty()) << next->start.message;
  // A window that started without the tape does not take it over later; its tape, saved
  // in andra.remsa and not changed since, ends without a question.
  EXPECT_FALSE(second.OwnsKeptTape());
  EXPECT_FALSE(second.KeepAtEnd(*secondTape).offerAFile);
  EXPECT_FALSE(fs::exists(dir_ / "Remsa 2.remsa"));
  EXPECT_FALSE(fs::exists(dir_ / "Remsa 2.journal"));
  EXPECT_EQ(FileBytes(Kept()), kept);
}

// A window started with a tape file beside one that owns the kept tape says which file it
// holds; it does not say it begins empty and then show the file.
TEST_F(TapeFilesTest, ASecondWindowStartedWithAFileNamesIt) {
  const fs::path file = dir_ / "mars.remsa";
  ASSERT_TRUE(TapeFiles().Save(*DocumentOf(1234.5L), file).done);
  const auto owner = StartWindow();
  Window second(reg_);
  second.start = second.files.StartKeptTapeWith(dir_, second.doc, file);
  EXPECT_FALSE(second.files.OwnsKeptTape());
  EXPECT_TRUE(second.start.shown);
  EXPECT_TRUE(second.start.fileOpened);
  EXPECT_EQ(second.start.message,
            "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret visar remsan i "
            "mars.remsa. Ändringar sparas i Remsa 2.remsa medan du skriver.");
  EXPECT_EQ(second.start.status, "Remsan i mars.remsa är öppnad.");
  EXPECT_TRUE(SameTapeLog(second.doc.Saved(), TapeOf(1234.5L)));
  // What it holds is kept as it is typed in its own file, the file named stays as it was.
  second.doc.Press(TapeKey::Enter, Real6(5.0L));
  EXPECT_EQ(second.files.KeptIn(), dir_ / "Remsa 2.remsa");
  EXPECT_EQ(FileBytes(file), WriteTapeFile(TapeOf(1234.5L)));
}

TEST_F(TapeFilesTest, AFileNamedAtStartThatCannotBeOpenedIsSaidAfterTheStart) {
  const auto owner = StartWindow();
  const fs::path missing = dir_ / "saknas.remsa";
  Window second(reg_);
  second.start = second.files.StartKeptTapeWith(dir_, second.doc, missing);
  EXPECT_FALSE(second.start.shown);
  EXPECT_FALSE(second.start.fileOpened);
  EXPECT_EQ(second.start.message,
            "Remsan sparas redan av ett annat Numora-fönster i den här mappen. Det här fönstret börjar med en tom "
            "remsa. Remsan sparas i Remsa 2.remsa.\n\nRemsan i filen " +
                missing.string() + " kan inte öppnas: filen eller mappen finns inte.");
  EXPECT_TRUE(second.doc.Actions().empty());
}

// The owner shows the kept tape, then the file named in its place, which undo takes back.
TEST_F(TapeFilesTest, TheOwnerStartedWithAFileShowsItOverTheKeptTape) {
  WriteKept(TapeOf(1111));
  const fs::path file = dir_ / "mars.remsa";
  ASSERT_TRUE(TapeFiles().Save(*DocumentOf(2222), file).done);
  Window window(reg_);
  window.start = window.files.StartKeptTapeWith(dir_, window.doc, file);
  EXPECT_TRUE(window.files.OwnsKeptTape());
  EXPECT_TRUE(window.start.fileOpened);
  EXPECT_TRUE(window.start.message.empty()) << window.start.message;
  EXPECT_EQ(window.start.status, "Remsan i mars.remsa är öppnad.");
  // Numbered on from the kept tape's actions, as any file opened is.
  ASSERT_EQ(window.doc.State().lines.size(), 1u);
  EXPECT_EQ(window.doc.State().lines[0], "+      2 222.00   =      2 222.00");
  ASSERT_TRUE(window.doc.Undo());
  EXPECT_TRUE(SameTapeLog(window.doc.Saved(), TapeOf(1111)));
}

// The file a window's tape is, and whether the tape has changes that file does not hold.
TEST_F(TapeFilesTest, TheFileHeldAndItsChanges) {
  EXPECT_TRUE(TapeFiles().Held(*DocumentOf(1)).path.empty()) << "before the start, no file";
  Window window(reg_);
  window.start = window.files.StartKeptTape(dir_, window.doc);
  const auto held = [&] { return window.files.Held(window.doc); };
  // The kept tape holds every change as it is typed.
  EXPECT_EQ(held().path, Kept());
  window.doc.Press(TapeKey::Enter, Real6(10.0L));
  EXPECT_FALSE(held().changed);

  const fs::path mars = dir_ / "mars.remsa";
  ASSERT_TRUE(TapeFiles().Save(*DocumentOf(2222), mars).done);
  ASSERT_TRUE(window.files.Open(window.doc, mars).done);
  EXPECT_EQ(held().path, mars);
  EXPECT_FALSE(held().changed);
  window.doc.Press(TapeKey::Enter, Real6(5.0L));
  EXPECT_TRUE(held().changed);
  const fs::path april = dir_ / "april.remsa";
  ASSERT_TRUE(window.files.Save(window.doc, april).done);
  EXPECT_EQ(held().path, april);
  EXPECT_FALSE(held().changed);
  ASSERT_TRUE(window.doc.SetNote(1, "el"));
  EXPECT_TRUE(held().changed) << "a note is a change too";
  // A save that fails holds on to the file it had.
  EXPECT_FALSE(window.files.Save(window.doc, dir_ / "saknas" / "x.remsa").done);
  EXPECT_EQ(held().path, april);
  EXPECT_TRUE(held().changed);
}

TEST_F(TapeFilesTest, NothingKeptAndNoFileHoldsNoFile) {
  Window window(reg_);
  window.start = window.files.StartKeptTape(dir_, window.doc);
  ASSERT_EQ(window.files.SetKeepTape(false), "");
  window.doc.Press(TapeKey::Enter, Real6(10.0L));
  EXPECT_TRUE(window.files.Held(window.doc).path.empty());
  const auto second = StartWindow();
  EXPECT_EQ(second->files.Held(second->doc).path, dir_ / "Remsa 2.remsa");
}

TEST_F(TapeFilesTest, AnotherProcessKeepsTheTapeUntilItIsKilled) {
  WriteKept(TapeOf(1111));
  OtherProcess other(dir_);
  ASSERT_TRUE(other.Owns());
  // The owner's saves under way, as far as any other window can tell.
  const std::vector<fs::path> left = LeaveTemporaries();
  {
    const auto second = StartWindow();
    EXPECT_FALSE(second->files.OwnsKeptTape());
    EXPECT_FALSE(second->start.shown);
    EXPECT_TRUE(second->doc.Actions().empty());
    EXPECT_FALSE(second->start.message.empty());
    for (const fs::path& path : left) EXPECT_TRUE(fs::exists(path)) << "the owner may still be writing " << path;
  }
  other.Kill();
  ASSERT_TRUE(fs::exists(dir_ / kKeptTapeLock)) << "the lock file stays; its lock went with the process";
  const auto next = StartWindow();
  EXPECT_TRUE(next->files.OwnsKeptTape());
  EXPECT_TRUE(next->start.shown);
  EXPECT_TRUE(SameTapeLog(next->doc.Saved(), TapeOf(1111)));
  for (const fs::path& path : left) EXPECT_FALSE(fs::exists(path)) << path;
  const KeptTapeEnd end = next->files.KeepAtEnd(*DocumentOf(3333));
  EXPECT_FALSE(end.offerAFile);
  EXPECT_EQ(FileBytes(Kept()), WriteTapeFile(TapeOf(3333)));
}

TEST_F(TapeFilesTest, ThisProcessHoldingItKeepsAnotherProcessOut) {
  const auto owner = StartWindow();
  ASSERT_TRUE(owner->files.OwnsKeptTape());
  // The child shares this process's lock descriptor, so it asks through a fresh one, as a
  // second program would.
  OtherProcess other(dir_);
  EXPECT_FALSE(other.Owns());
}

TEST_F(TapeFilesTest, NothingKeptNothingReadNorWritten) {
  WriteKept(TapeOf(1111));
  {
    const auto window = StartWindow();
    TapeFiles& files = window->files;
    ASSERT_TRUE(window->start.shown);
    EXPECT_TRUE(files.KeepsTape());
    ASSERT_EQ(files.SetKeepTape(false), "");
    EXPECT_TRUE(fs::exists(dir_ / kKeepNothingMark));
    EXPECT_FALSE(files.KeepsTape());
    const KeptTapeEnd end = files.KeepAtEnd(*DocumentOf(2222));
    EXPECT_FALSE(end.offerAFile) << "the user chose to keep nothing";
    EXPECT_EQ(FileBytes(Kept()), WriteTapeFile(TapeOf(1111)));
  }
  const auto next = StartWindow();
  EXPECT_TRUE(next->files.OwnsKeptTape());
  EXPECT_FALSE(next->files.KeepsTape());
  EXPECT_FALSE(next->start.shown);
  EXPECT_TRUE(next->doc.Actions().empty());
  EXPECT_TRUE(next->start.message.empty());
  ASSERT_EQ(next->files.SetKeepTape(true), "");
  EXPECT_TRUE(next->files.KeepsTape());
  EXPECT_FALSE(fs::exists(dir_ / kKeepNothingMark));
}

// A mark that cannot be written or removed (a folder stands in its place) is said, naming it.
TEST_F(TapeFilesTest, AChoiceThatCannotBeKeptIsSaid) {
  const auto window = StartWindow();
  TapeFiles& files = window->files;
  const fs::path mark = dir_ / kKeepNothingMark;
  ASSERT_TRUE(fs::create_directory(mark));
  std::ofstream(mark / "inne") << "x";
  const std::string notRemoved = files.SetKeepTape(true);
  EXPECT_EQ(notRemoved.rfind("Valet kunde inte sparas i " + mark.string() + ": ", 0), 0u) << notRemoved;
  EXPECT_TRUE(fs::exists(mark / "inne"));
  const std::string notWritten = files.SetKeepTape(false);
  EXPECT_EQ(notWritten, "Valet kunde inte sparas i " + mark.string() + ": det är en mapp, inte en fil.");
}

// A kept tape that cannot be read or replayed is moved aside, to a name nothing has, and
// the end writes the window's own tape where it was.
TEST_F(TapeFilesTest, AKeptTapeThatCannotBeShownIsPutAsideWithTheMessage) {
  const BadTape cases[] = {
      {"cut off", "numora-remsa 1\nkey 1 enter 5\n", "filen är avkortad (slutraden saknas)"},
      {"overflowing", OverflowingTape(), "beloppen ger ett räknefel (talet blir för stort)"},
  };
  const std::string asideNames[] = {".trasig", ".trasig-2"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const BadTape& c = cases[i];
    SCOPED_TRACE(c.name);
    std::ofstream(Kept(), std::ios::binary) << c.bytes;
    const auto window = StartWindow();
    EXPECT_FALSE(window->start.shown);
    EXPECT_TRUE(window->doc.Actions().empty());
    const std::string name = Kept().string();
    EXPECT_EQ(window->start.message, "Remsan i filen " + name + " kan inte öppnas: " + c.says +
                                         ". Filen har flyttats till " + name + asideNames[i] + ".");
    EXPECT_FALSE(fs::exists(Kept()));
    EXPECT_EQ(FileBytes(dir_ / ("Remsa.remsa" + asideNames[i])), c.bytes);
    EXPECT_EQ(FileBytes(dir_ / "Remsa.remsa.trasig"), cases[0].bytes) << "nothing put aside is written over";
    EXPECT_FALSE(window->files.KeepAtEnd(*DocumentOf(1)).offerAFile);
    EXPECT_EQ(FileBytes(Kept()), WriteTapeFile(TapeOf(1)));
  }
}

// No hang at start (the ctest timeout of NotAFile* suites fails the test if the read
// blocks), a message that says what is there, and the thing left where it is; the end
// cannot write the tape there either, says so and offers a file.
using NotAFileKeptTape = TapeFilesTest;

TEST_F(NotAFileKeptTape, AsTheKeptTapeItIsSaidAndLeftAlone) {
  for (const testing::NotAFile& thing : testing::kEveryNotAFile) {
    SCOPED_TRACE(thing.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    ASSERT_TRUE(thing.make(Kept()));
    const FileKind kind = KindOfFile(Kept());
    const auto window = StartWindow();
    const KeptTapeStart& start = window->start;
    EXPECT_TRUE(window->files.OwnsKeptTape());
    EXPECT_FALSE(start.shown);
    EXPECT_EQ(start.message.rfind("Remsan i filen " + Kept().string() + " kan inte öppnas: det ", 0), 0u)
        << start.message;
    EXPECT_NE(start.message.find(thing.says), std::string::npos) << start.message;
    EXPECT_EQ(KindOfFile(Kept()), kind);
    EXPECT_FALSE(fs::exists(dir_ / "Remsa.remsa.trasig"));
    const KeptTapeEnd end = window->files.KeepAtEnd(*DocumentOf(1111));
    EXPECT_TRUE(end.offerAFile);
    EXPECT_EQ(end.message.rfind("Remsan kunde inte sparas till nästa start i " + Kept().string() + ": det ", 0), 0u)
        << end.message;
    EXPECT_NE(end.message.find(thing.says), std::string::npos) << end.message;
    EXPECT_EQ(KindOfFile(Kept()), kind);
  }
}

TEST_F(NotAFileKeptTape, AsATapeFileItIsNamedWithWhatItIs) {
  for (const testing::NotAFile& thing : testing::kEveryNotAFile) {
    SCOPED_TRACE(thing.name);
    const fs::path path = dir_ / (std::string(thing.name) + ".remsa");
    ASSERT_TRUE(thing.make(path));
    TapeFiles files;
    TapeDocument doc(reg_);
    const TapeFileOutcome open = files.Open(doc, path);
    EXPECT_FALSE(open.done);
    EXPECT_EQ(open.message, "Remsan i filen " + path.string() + " kan inte öppnas: det " + thing.says + ".");
    EXPECT_TRUE(doc.Actions().empty());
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
    const auto window = StartWindow();
    EXPECT_TRUE(window->files.OwnsKeptTape());
    EXPECT_TRUE(window->start.shown);
    const KeptTapeEnd end = window->files.KeepAtEnd(*DocumentOf(2222));
    EXPECT_FALSE(end.offerAFile) << end.message;
    EXPECT_EQ(FileBytes(Kept()), WriteTapeFile(TapeOf(2222)));
  }
}

}  // namespace
}  // namespace numora
