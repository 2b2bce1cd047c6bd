// One lock for the tape and the register: a second descriptor of the same file is kept out
// until the first lets go, and a file locked beyond its end can still be read.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/positioned_io.h"
#include "support/files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::TestWithParam<LockRegion> {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-lock");
    ASSERT_FALSE(dir_.empty());
    ASSERT_EQ(ReplaceFileWhole(dir_ / "Valutor.dta", "the record on disk"), 0);
  }
  void TearDown() override {
    for (const int fd : open_) CloseFile(fd);
    fs::remove_all(dir_);
  }
  int Open() {
    int error = 0;
    const int fd = OpenRegularFile(dir_ / "Valutor.dta", O_RDWR, error);
    EXPECT_GE(fd, 0) << FileErrorText(error);
    open_.push_back(fd);
    return fd;
  }

  fs::path dir_;
  std::vector<int> open_;
};

TEST_P(FileLockTest, ASecondHolderIsKeptOutUntilTheFirstLetsGo) {
  const int first = Open();
  const int second = Open();
  ASSERT_TRUE(TryLockFile(first, GetParam()).locked);
  const LockAnswer refused = TryLockFile(second, GetParam());
  EXPECT_FALSE(refused.locked);
  EXPECT_TRUE(refused.heldByAnother);
  UnlockFile(first, GetParam());
  EXPECT_TRUE(TryLockFile(second, GetParam()).locked);
}

TEST_P(FileLockTest, ClosingTheHolderLetsGo) {
  const int first = Open();
  const int second = Open();
  ASSERT_EQ(LockFileWaiting(first, GetParam()), 0);
  CloseFile(first);
  open_.erase(open_.begin());
  EXPECT_TRUE(TryLockFile(second, GetParam()).locked);
}

// The register is read by other programs while a save holds it, and the next start reads a
// journal that a running window holds.
TEST_P(FileLockTest, ALockedFileCanBeReadAndWrittenByItsHolder) {
  if (GetParam() == LockRegion::FirstByte) GTEST_SKIP() << "a lock file holds no bytes";
  const int holder = Open();
  const int reader = Open();
  ASSERT_TRUE(TryLockFile(holder, GetParam()).locked);
  char buffer[32] = {};
  ASSERT_EQ(ReadFileAt(reader, buffer, sizeof buffer, 0), 18);
  EXPECT_EQ(std::string(buffer, 18), "the record on disk");
  ASSERT_EQ(WriteFileAt(holder, "THE", 3, 0), 3);
  EXPECT_EQ(SyncFile(holder), 0);
  ASSERT_EQ(ReadFileAt(reader, buffer, 3, 0), 3);
  EXPECT_EQ(std::string(buffer, 3), "THE");
  EXPECT_EQ(SizeOfOpenFile(reader), 18);
}

INSTANTIATE_TEST_SUITE_P(Regions, FileLockTest,
                         ::testing::Values(LockRegion::FirstByte, LockRegion::BeyondJournal, LockRegion::BeyondRecord));

TEST(PositionedIo, ReadsPastTheEndAsNothingAndWritesAtAnOffset) {
  const fs::path dir = testing::MakeTemporaryDirectory("numora-pio");
  ASSERT_EQ(ReplaceFileWhole(dir / "f", "0123456789"), 0);
  int error = 0;
  const int fd = OpenRegularFile(dir / "f", O_RDWR, error);
  ASSERT_GE(fd, 0);
  char buffer[4] = {};
  EXPECT_EQ(ReadFileAt(fd, buffer, sizeof buffer, 10), 0);
  EXPECT_EQ(ReadFileAt(fd, buffer, sizeof buffer, 8), 2);
  EXPECT_EQ(WriteFileAt(fd, "ab", 2, 12), 2);
  EXPECT_EQ(SizeOfOpenFile(fd), 14);
  EXPECT_EQ(CloseFile(fd), 0);
  EXPECT_EQ(testing::FileBytes(dir / "f"), std::string("0123456789\0\0ab", 14));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace numora
