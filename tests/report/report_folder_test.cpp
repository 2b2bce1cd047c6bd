// The folders of the printouts and exports, made when missing: what is there decides, and
// nothing already there is changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "report/report_folder.h"
#include "support/files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;

class ReportFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing::MakeTemporaryDirectory("numora-folder"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ReportFolderTest, AMissingFolderIsMade) {
  ASSERT_FALSE(dir_.empty());
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "Export"), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "Export"));
  EXPECT_TRUE(fs::is_empty(dir_ / "Export"));
}

TEST_F(ReportFolderTest, AFolderThereIsLeftWithWhatItHolds) {
  fs::create_directory(dir_ / "RPD");
  std::ofstream(dir_ / "RPD" / "counter.rpd", std::ios::binary) << "kvar\r\n";
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "RPD"), 0);
  EXPECT_EQ(FileBytes(dir_ / "RPD" / "counter.rpd"), "kvar\r\n");
}

TEST_F(ReportFolderTest, AFileByItsNameIsNoFolderAndStaysAsItWas) {
  std::ofstream(dir_ / "Export", std::ios::binary) << "en fil";
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "Export"), kErrorNotAFolder);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "Export"));
  EXPECT_EQ(FileBytes(dir_ / "Export"), "en fil");
}

// A missing start directory is said with the system's own reason, not as something in the
// way.
TEST_F(ReportFolderTest, AMissingParentGivesTheSystemsCode) {
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "borta" / "Export"), ENOENT);
  EXPECT_FALSE(fs::exists(dir_ / "borta"));
}

TEST_F(ReportFolderTest, NUMORA_POSIX_ONLY(ALinkToAFolderIsThatFolder)) {
  fs::create_directory(dir_ / "pdf");
  fs::create_directory_symlink(dir_ / "pdf", dir_ / "Export");
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "Export"), 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "Export"));
}

// A link that leads nowhere, a FIFO: taken for no folder and left alone, never replaced.
TEST_F(ReportFolderTest, NUMORA_POSIX_ONLY(OtherThingsByItsNameAreLeftAlone)) {
#ifndef _WIN32
  fs::create_symlink(dir_ / "ingenstans", dir_ / "Export");
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "Export"), kErrorNotAFolder);
  EXPECT_TRUE(fs::is_symlink(dir_ / "Export"));
  EXPECT_FALSE(fs::exists(dir_ / "ingenstans"));
  ASSERT_TRUE(testing::MakeFifo(dir_ / "RPD"));
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "RPD"), kErrorNotAFolder);
  EXPECT_TRUE(fs::is_fifo(dir_ / "RPD"));
#endif
}

// A start directory that is a file: the make fails as the system says, and the file stays.
TEST_F(ReportFolderTest, NUMORA_POSIX_ONLY(AParentThatIsAFileGivesTheSystemsCode)) {
  std::ofstream(dir_ / "start", std::ios::binary) << "x";
  EXPECT_EQ(MakeFolderIfMissing(dir_ / "start" / "Export"), ENOTDIR);
  EXPECT_EQ(FileBytes(dir_ / "start"), "x");
}

}  // namespace
}  // namespace numora
