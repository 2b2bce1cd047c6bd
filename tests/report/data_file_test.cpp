// The data files byte for byte: what the report engine reads must be exactly what a
// printout wrote, in Windows-1252 with CR LF, whatever the program holds in UTF-8.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/files.h"
#include "report/data_file.h"
#include "report/report_table.h"
#include "support/files.h"
#include "tape/tape_print.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("numora_datafile_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Bytes(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

TEST_F(DataFileTest, TapeFileHoldsEveryLineWithCrLfAndTheAddedSpace) {
  const std::vector<std::string> tape = {
      "+         12.50   =         12.50", "+          7.50   =         20.00", "=    inkl moms    =         25.00*",
      "---------- Nollställt ----------",  "-      1 234.50   =     -1 234.50",
  };
  ReportFile file;
  ASSERT_EQ(file.Create(dir_, InfoOf(ReportId::Tape).dataFile), 0);
  for (const std::string& line : DataLines(TapeReportRows(tape, {}))) file.WriteLine(line);
  ASSERT_EQ(file.Close(), 0);

  const std::string expected =
      "+         12.50   =         12.50 \r\n"
      "+          7.50   =         20.00 \r\n"
      "=    inkl moms    =         25.00*\r\n"
      "---------- Nollst\xE4llt ---------- \r\n"
      "-      1 234.50   =     -1 234.50 \r\n";
  EXPECT_EQ(Bytes("counter.rpd"), expected);
}

TEST_F(DataFileTest, NonAsciiCharactersBecomeTheirWindows1252Bytes) {
  ReportFile file;
  ASSERT_EQ(file.Create(dir_, "ranta.rpd"), 0);
  file.WriteRecord({"Räntebelopp €", "2009-03-15", "  1 234.50"});
  file.WriteRecord({"Å", "", " "});
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Bytes("ranta.rpd"),
            "R\xE4ntebelopp \x80\t2009-03-15\t  1 234.50\r\n"
            "\xC5\t\t \r\n");
}

TEST_F(DataFileTest, CreatingAgainEmptiesTheFileFirst) {
  {
    ReportFile file;
    ASSERT_EQ(file.Create(dir_, "counter.rpd"), 0);
    for (int i = 0; i < 5; ++i) file.WriteLine("a long line from the run before");
    ASSERT_EQ(file.Close(), 0);
  }
  ReportFile file;
  ASSERT_EQ(file.Create(dir_, "counter.rpd"), 0);
  file.WriteLine("new");
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Bytes("counter.rpd"), "new\r\n");
}

TEST_F(DataFileTest, LinesAreCutTo255Characters) {
  const std::string longLine(300, 'x');
  const std::string accented = std::string(254, 'y') + "öö";  // 256 characters, 258 UTF-8 bytes
  ReportFile file;
  ASSERT_EQ(file.Create(dir_, "counter.rpd"), 0);
  file.WriteLine(longLine);
  file.WriteLine(accented);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Bytes("counter.rpd"), std::string(255, 'x') + "\r\n" + std::string(254, 'y') + "\xF6\r\n");
}

TEST_F(DataFileTest, MissingDirectoryGivesTheSystemErrorCode) {
  ReportFile file;
  EXPECT_EQ(file.Create(dir_ / "RPD", "counter.rpd"), ENOENT);
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(DataFileTest, DirectoryThatIsAFileGivesItsCode) {
  std::ofstream(dir_ / "RPD") << "not a directory";
  ReportFile file;
  EXPECT_EQ(file.Create(dir_ / "RPD", "counter.rpd"), ENOTDIR);
}

// A FIFO in a data file's place would hold the open until a reader came (the ctest timeout
// of NotAFile* suites fails the test then); a directory is no file. Neither is written,
// read or removed.
using NotAFileDataFile = DataFileTest;

TEST_F(NotAFileDataFile, IsNeitherCreatedWrittenNorRead) {
  for (const testing::NotAFile& thing : testing::kFifoAndDirectory) {
    SCOPED_TRACE(thing.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path path = dir_ / "counter.rpd";
    ASSERT_TRUE(thing.make(path));
    const int code = NotRegularFileCode(KindOfFile(path));
    ASSERT_TRUE(IsNotRegularFileCode(code));
    ReportFile file;
    EXPECT_EQ(file.Create(dir_, "counter.rpd"), code);
    EXPECT_FALSE(file.IsOpen());
    int error = 0;
    EXPECT_TRUE(ReadDataLines(path, &error).empty());
    EXPECT_EQ(error, code);
    EXPECT_EQ(NotRegularFileCode(KindOfFile(path)), code) << "left as it was";
  }
}

TEST_F(DataFileTest, WritesWithoutAnOpenFileAreReportedAtClose) {
  ReportFile file;
  file.WriteLine("lost");
  EXPECT_NE(file.Close(), 0);
}

TEST_F(DataFileTest, EraseDeletesTheFileAndReportsAMissingOne) {
  ReportFile file;
  ASSERT_EQ(file.Create(dir_, "period.rpd"), 0);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(EraseDataFile(dir_, "period.rpd"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "period.rpd"));
  EXPECT_EQ(EraseDataFile(dir_, "period.rpd"), ENOENT);
}

TEST_F(DataFileTest, ReadingBackGivesTheRecordsInUtf8) {
  {
    std::ofstream out(dir_ / "leasing.rpd", std::ios::binary);
    out << "Pris exkl moms\t  10 000.00\t  12 500.00\r\n"
        << "Nollst\xE4llt\r\n"
        << "\r\n"
        << "last line without end";
  }
  int error = -1;
  const std::vector<std::string> lines = ReadDataLines(dir_ / "leasing.rpd", &error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"Pris exkl moms\t  10 000.00\t  12 500.00", "Nollställt", "",
                                             "last line without end"}));
  EXPECT_TRUE(ReadDataLines(dir_ / "missing.rpd", &error).empty());
  EXPECT_EQ(error, ENOENT);
}

TEST(RecordFormats, TabFieldsKeepEmptyAndBlankFields) {
  EXPECT_EQ(SplitTabFields("a\t\t \tb"), (std::vector<std::string>{"a", "", " ", "b"}));
  EXPECT_EQ(SplitTabFields(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitTabFields("x\t"), (std::vector<std::string>{"x", ""}));
}

TEST(TapeRecords, OnlyTotalLinesStayAsTheyAre) {
  EXPECT_EQ(TapeRecord("=    inkl moms    =         25.00*"), "=    inkl moms    =         25.00*");
  EXPECT_EQ(TapeRecord("+         12.50   =         12.50"), "+         12.50   =         12.50 ");
  EXPECT_EQ(TapeRecord("---------- Nollställt ----------"), "---------- Nollställt ---------- ");
  EXPECT_EQ(TapeRecord(""), " ");
}

}  // namespace
}  // namespace numora
