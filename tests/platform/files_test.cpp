// A kept file is replaced whole or left as it was.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/path_text.h"
#include "support/files.h"
#include "support/links.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

class ReplaceFileWholeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-atomic");
    ASSERT_FALSE(dir_.empty());
    path_ = dir_ / "Remsa.remsa";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Read(const fs::path& p) { return testing::FileBytes(p); }
  void WriteOld() { std::ofstream(path_, std::ios::binary) << "the last good tape\n"; }
  // Nothing but the file itself is left in the directory.
  int FilesInDir() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
  fs::path path_;
};

TEST_F(ReplaceFileWholeTest, CreatesAndReplaces) {
  ASSERT_EQ(ReplaceFileWhole(path_, "first"), 0);
  EXPECT_EQ(Read(path_), "first");
  ASSERT_EQ(ReplaceFileWhole(path_, "second, longer"), 0);
  EXPECT_EQ(Read(path_), "second, longer");
  ASSERT_EQ(ReplaceFileWhole(path_, ""), 0);
  EXPECT_EQ(Read(path_), "");
  EXPECT_EQ(FilesInDir(), 1);
}

std::size_t WriteHalfThenFail(const void* data, std::size_t size, std::size_t count, std::FILE* file) {
  std::fwrite(data, size, count / 2, file);
  errno = ENOSPC;
  return count / 2;
}

TEST_F(ReplaceFileWholeTest, AFailingWriteLeavesThePreviousFileWhole) {
  WriteOld();
  EXPECT_EQ(ReplaceFileWhole(path_, std::string(10000, 'x'), WriteHalfThenFail), ENOSPC);
  EXPECT_EQ(Read(path_), "the last good tape\n");
  EXPECT_EQ(FilesInDir(), 1);
}

// A real write that the system refuses half-way, as on a full disk: the file size limit.
TEST_F(ReplaceFileWholeTest, NUMORA_POSIX_ONLY(AWriteBeyondTheFileSizeLimitLeavesThePreviousFileWhole)) {
  WriteOld();
  int error = 0;
  {
    testing::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Set());
    error = ReplaceFileWhole(path_, std::string(100000, 'x'));
  }
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(Read(path_), "the last good tape\n");
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(ReplaceFileWholeTest, AMissingDirectoryIsReported) {
  EXPECT_EQ(ReplaceFileWhole(dir_ / "no such dir" / "x.remsa", "x"), ENOENT);
}

TEST_F(ReplaceFileWholeTest, ReadingStopsAtTheLimit) {
  std::ofstream(path_, std::ios::binary) << "12345";
  std::string bytes;
  EXPECT_EQ(ReadFileWhole(path_, 5, bytes), 0);
  EXPECT_EQ(bytes, "12345");
  EXPECT_EQ(ReadFileWhole(path_, 4, bytes), EFBIG);
  EXPECT_NE(ReadFileWhole(dir_ / "missing", 4, bytes), 0);
}

// What stands where a file is expected is never opened as one: no read, no write, no
// rename over it, no wait (a FIFO without a writer would hold a plain open for ever: the
// ctest timeout of NotAFile* suites fails the test then), and the code says what it is.
using NotAFileAtomicFile = ReplaceFileWholeTest;

TEST_F(NotAFileAtomicFile, IsRefusedWithWhatItIs) {
  for (const testing::NotAFile& thing : testing::kEveryNotAFile) {
    SCOPED_TRACE(thing.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    ASSERT_TRUE(thing.make(path_));
    const FileKind before = KindOfFile(path_);
    EXPECT_NE(before, FileKind::Regular);
    EXPECT_NE(before, FileKind::Missing);
    const int code = NotRegularFileCode(before);
    EXPECT_TRUE(IsNotRegularFileCode(code));
    EXPECT_NE(FileErrorText(code).find(thing.says), std::string::npos) << FileErrorText(code);

    std::string bytes = "untouched";
    EXPECT_EQ(ReadFileWhole(path_, 1000, bytes), code);
    EXPECT_EQ(ReplaceFileWhole(path_, "a tape"), code);
    int error = 0;
    EXPECT_EQ(OpenRegularFile(path_, O_WRONLY | O_CREAT | O_TRUNC, error), -1);
    EXPECT_EQ(error, code);
    EXPECT_EQ(OpenRegularFile(path_, O_RDONLY, error), -1);
    EXPECT_EQ(error, code);
    EXPECT_EQ(KindOfFile(path_), before) << "left as it was";
    EXPECT_EQ(FilesInDir(), 1) << "no temporary file left";
  }
}

TEST_F(ReplaceFileWholeTest, ARegularFileOpensBlockingAndIsEmptiedOnlyWhenAsked) {
  WriteOld();
  int error = -1;
  int fd = OpenRegularFile(path_, O_RDONLY, error);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(error, 0);
#ifndef _WIN32
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
#endif
  EXPECT_EQ(KindOfOpenFile(fd), FileKind::Regular);
  ::close(fd);
  EXPECT_EQ(Read(path_), "the last good tape\n");
  fd = OpenRegularFile(path_, O_WRONLY | O_TRUNC, error);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(Read(path_), "");
  EXPECT_EQ(OpenRegularFile(dir_ / "missing", O_RDONLY, error), -1);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(KindOfFile(dir_ / "missing"), FileKind::Missing);
}

// A symbolic link at the name of a file the program writes, to a file outside its folder or
// to nothing: a file written in place is refused and nothing is written or made outside; a
// file replaced whole replaces the link itself; a read follows the link.
class LinkAtTheName : public ReplaceFileWholeTest, public ::testing::WithParamInterface<testing::LinkTo> {
 protected:
  void SetUp() override {
    ReplaceFileWholeTest::SetUp();
    link_ = std::make_unique<testing::OutsideLink>(GetParam(), path_);
    if (!link_->Made()) GTEST_SKIP() << link_->Why();
  }
  std::unique_ptr<testing::OutsideLink> link_;
};

TEST_P(LinkAtTheName, IsSeenAsALinkByItsNameOnly) {
  EXPECT_EQ(KindOfName(path_), FileKind::Link);
  EXPECT_EQ(KindOfFile(path_), GetParam() == testing::LinkTo::OutsideFile ? FileKind::Regular : FileKind::Missing);
  EXPECT_EQ(KindOfName(dir_ / "missing"), FileKind::Missing);
  EXPECT_EQ(KindOfName(dir_), FileKind::Directory);
}

TEST_P(LinkAtTheName, IsNeverOpenedForWriting) {
  const struct {
    const char* name;
    int flags;
  } opens[] = {
      {"created and emptied", O_WRONLY | O_CREAT | O_TRUNC},
      {"a lock", O_RDWR | O_CREAT},
      {"appended to", O_WRONLY | O_CREAT | O_APPEND},
      {"read and written in place", O_RDWR},
      {"emptied", O_WRONLY | O_TRUNC},
  };
  for (const auto& open : opens) {
    SCOPED_TRACE(open.name);
    int error = 0;
    const int fd = OpenRegularFile(path_, open.flags, error);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(error, kErrorIsLink);
    EXPECT_TRUE(IsNotRegularFileCode(error));
    EXPECT_EQ(FileErrorText(error), "det är en symbolisk länk, och programmet skriver aldrig genom en länk");
    EXPECT_TRUE(link_->StillALink());
    EXPECT_TRUE(link_->OutsideUntouched());
  }
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_P(LinkAtTheName, IsReplacedByAFileReplacedWhole) {
  ASSERT_EQ(ReplaceFileWhole(path_, "the program's own\n"), 0);
  EXPECT_TRUE(link_->ReplacedByAFile());
  EXPECT_EQ(Read(path_), "the program's own\n");
  EXPECT_TRUE(link_->OutsideUntouched());
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_P(LinkAtTheName, IsFollowedForReading) {
  std::string bytes;
  int error = 0;
  const int fd = OpenRegularFile(path_, O_RDONLY, error);
  if (fd >= 0) ::close(fd);
  if (GetParam() == testing::LinkTo::OutsideFile) {
    EXPECT_GE(fd, 0);
    EXPECT_EQ(ReadFileWhole(path_, 1000, bytes), 0);
    EXPECT_EQ(bytes, testing::OutsideLink::kOutsideBytes);
  } else {
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(ReadFileWhole(path_, 1000, bytes), ENOENT);
  }
  EXPECT_TRUE(link_->StillALink());
  EXPECT_TRUE(link_->OutsideUntouched());
}

INSTANTIATE_TEST_SUITE_P(Links, LinkAtTheName,
                         ::testing::Values(testing::LinkTo::OutsideFile, testing::LinkTo::Nothing),
                         [](const auto& info) { return std::string(testing::NameOf(info.param)); });

#ifndef _WIN32
// What a save killed half-way leaves beside the file, made by the real thing: a child
// process that is killed while it writes.
fs::path TemporaryLeftByAKilledSave(const fs::path& path) {
  int ready[2];
  if (::pipe(ready) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    static int readyFd;
    readyFd = ready[1];
    ReplaceFileWhole(path, std::string(100000, 'x'), [](const void*, std::size_t, std::size_t, std::FILE*) {
      if (::write(readyFd, "w", 1) != 1) ::_exit(1);
      for (;;) ::pause();
      return std::size_t{0};
    });
    ::_exit(0);
  }
  char byte = 0;
  const bool writing = ::read(ready[0], &byte, 1) == 1;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  if (!writing) return {};
  for (const auto& entry : fs::directory_iterator(path.parent_path()))
    if (entry.path().filename().string().rfind(path.filename().string() + ".tmp-", 0) == 0) return entry.path();
  return {};
}

TEST_F(ReplaceFileWholeTest, LeftoverTemporariesOfTheFileAreRemovedAndNothingElse) {
  WriteOld();
  const fs::path leftover = TemporaryLeftByAKilledSave(path_);
  ASSERT_FALSE(leftover.empty());
  ASSERT_TRUE(fs::is_regular_file(leftover));
  const char* kept[] = {"Remsa.remsa.tmp-abc12",  "Remsa.remsa.tmp-abc1234", "Remsa.remsa.tmp-ab.cde",
                        "Other.remsa.tmp-abc123", "Remsa.remsa.trasig",      "Remsa.remsa.tmp-"};
  for (const char* name : kept) std::ofstream(dir_ / name) << "not ours";
  ASSERT_TRUE(testing::MakeDirectory(dir_ / "Remsa.remsa.tmp-dir123"));
  ASSERT_TRUE(testing::MakeFifo(dir_ / "Remsa.remsa.tmp-fifo12"));

  RemoveLeftoverTemporaries(path_);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(Read(path_), "the last good tape\n");
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir_ / "Remsa.remsa.tmp-dir123"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "Remsa.remsa.tmp-fifo12"));
}
#endif  // _WIN32

// A user folder with letters outside ASCII: the file is made, replaced, read and named in
// messages by the same UTF-8 text (on Windows through the wide calls).
TEST_F(ReplaceFileWholeTest, AFolderNamedWithSwedishLettersWorks) {
  const std::string folder = "Åsa Öberg";
  const fs::path dir = dir_ / PathFromUtf8(folder);
  ASSERT_TRUE(fs::create_directory(dir));
  const fs::path path = dir / PathFromUtf8("Kvartal två.remsa");
  EXPECT_EQ(Utf8Path(path.parent_path().filename()), folder);
  EXPECT_EQ(PathFromUtf8(Utf8Path(path)), path);
  EXPECT_EQ(ReplaceFileWhole(path, "first"), 0);
  EXPECT_EQ(ReplaceFileWhole(path, "second"), 0);
  std::string bytes;
  EXPECT_EQ(ReadFileWhole(path, 100, bytes), 0);
  EXPECT_EQ(bytes, "second");
  EXPECT_EQ(KindOfFile(path), FileKind::Regular);
  int error = 0;
  const int fd = OpenRegularFile(path, O_RDONLY, error);
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
  ASSERT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
  EXPECT_EQ(Utf8Path(fs::directory_iterator(dir)->path().filename()), "Kvartal två.remsa");
}

#ifdef _WIN32
// Windows does not replace a file that another program holds open without letting it be
// deleted (a backup tool, a viewer): the replace fails, the file stays as it was and the
// temporary file goes.
TEST_F(ReplaceFileWholeTest, AFileHeldOpenByAnotherProgramIsLeftWhole) {
  WriteOld();
  HANDLE held = ::CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const int error = ReplaceFileWhole(path_, "the new tape\n");
  ::CloseHandle(held);
  EXPECT_EQ(error, EACCES);
  EXPECT_NE(FileErrorText(error).find("åtkomst nekas"), std::string::npos);
  EXPECT_EQ(Read(path_), "the last good tape\n");
  EXPECT_EQ(FilesInDir(), 1);
}

// A device name is a device in every folder on Windows: it is refused and never written.
TEST_F(ReplaceFileWholeTest, ADeviceNameIsRefused) {
  const fs::path device = dir_ / "NUL";
  int error = 0;
  EXPECT_EQ(OpenRegularFile(device, O_WRONLY | O_CREAT | O_TRUNC, error), -1);
  EXPECT_EQ(error, kErrorIsDevice);
  std::string bytes;
  EXPECT_EQ(ReadFileWhole(device, 100, bytes), kErrorIsDevice);
}
#endif

}  // namespace
}  // namespace numora
