// A kept file is replaced whole or left as it was.
#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

class ReplaceFileWholeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/numora-atomic-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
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
TEST_F(ReplaceFileWholeTest, AWriteBeyondTheFileSizeLimitLeavesThePreviousFileWhole) {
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

}  // namespace
}  // namespace numora
