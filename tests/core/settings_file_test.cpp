// The settings file: what the writer writes the reader takes back; anything else is refused
// with its line; keeping one choice keeps the others and never replaces a damaged file.
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/files.h"
#include "support/outcome.h"

namespace numora {
namespace {

namespace fs = std::filesystem;

// The header line comes first, then one "key=value\n" line per setting in key order. An empty
// value is written as "tom=". Values may hold spaces and non-ASCII letters, while keys may not
// (see KeyWithSpace and KeyNotAscii).
TEST(SettingsText, WrittenAndReadBack) {
  const Settings values{{"amorteringsplan", "exakt"}, {"mapp.senast", "/home/anna/Dokument/Lån 2026"}, {"tom", ""}};
  const std::string text = SettingsText(values);
  EXPECT_EQ(text, "Numora inställningar 1\namorteringsplan=exakt\nmapp.senast=/home/anna/Dokument/Lån 2026\ntom=\n");
  const Result<Settings> read = ReadSettingsText(text);
  ASSERT_TRUE(testing::Succeeded(read));
  EXPECT_EQ(read.value(), values);
}

// CRLF line ends are read, but the writer always writes LF alone, as OtherSettingsStay shows.
TEST(SettingsText, CrLfAndAnEmptyListAreRead) {
  const Result<Settings> crlf = ReadSettingsText("Numora inställningar 1\r\na=1\r\n");
  ASSERT_TRUE(testing::Succeeded(crlf));
  EXPECT_EQ(crlf.value(), (Settings{{"a", "1"}}));
  const Result<Settings> empty = ReadSettingsText("Numora inställningar 1\n");
  ASSERT_TRUE(testing::Succeeded(empty));
  EXPECT_TRUE(empty.value().empty());
}

TEST(SettingsText, RefusedWithTheLineAtFault) {
  const struct {
    const char* name;
    std::string text;
    int line;
  } cases[] = {
      {"Empty", "", 1},
      {"OtherFile", "Valutor\n", 1},
      {"NewerVersion", "Numora inställningar 2\na=1\n", 1},
      {"NoLineEnd", "Numora inställningar 1\na=1", 2},
      {"NoEquals", "Numora inställningar 1\na=1\nb\n", 3},
      {"EmptyKey", "Numora inställningar 1\n=1\n", 2},
      {"KeyWithSpace", "Numora inställningar 1\na b=1\n", 2},
      {"KeyNotAscii", "Numora inställningar 1\nfärg=1\n", 2},
      {"LongKey", "Numora inställningar 1\n" + std::string(kMaxSettingKey + 1, 'k') + "=1\n", 2},
      {"LongValue", "Numora inställningar 1\na=" + std::string(kMaxSettingValue + 1, 'v') + "\n", 2},
      {"ControlInValue", "Numora inställningar 1\na=x\ty\n", 2},
      {"BrokenUtf8", "Numora inställningar 1\na=\xC3\n", 2},
      {"Overlong", "Numora inställningar 1\na=\xC0\xAF\n", 2},
      {"Surrogate", "Numora inställningar 1\na=\xED\xA0\x80\n", 2},
      {"Twice", "Numora inställningar 1\na=1\na=2\n", 3},
      {"TooLarge", "Numora inställningar 1\n" + std::string(kSettingsFileLimit, '#'), 0},
  };
  for (const auto& c : cases) {
    const Result<Settings> read = ReadSettingsText(c.text);
    ASSERT_FALSE(read.ok()) << c.name;
    const std::string& message = read.failure().message;
    const std::string line = "rad " + std::to_string(c.line) + ": ";
    // rfind at position 0 is a prefix test. The next check requires a reason after "rad N: ".
    EXPECT_EQ(message.rfind(line, 0), 0u) << c.name << ": " << message;
    EXPECT_GT(message.size(), line.size()) << c.name;
  }
}

TEST(SettingsText, AtMostTheBoundOfSettings) {
  Settings values;
  for (std::size_t i = 0; i < kMaxSettings; ++i) values["k" + std::to_string(i)] = "v";
  EXPECT_TRUE(ReadSettingsText(SettingsText(values)).ok());
  values["zz"] = "v";
  const Result<Settings> read = ReadSettingsText(SettingsText(values));
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.failure().message, "rad " + std::to_string(kMaxSettings + 2) + ": för många inställningar");
}

class KeptSettingTest : public ::testing::Test {
 protected:
  // Each test gets its own empty directory, removed afterwards. The ASSERT stops the test if none
  // could be made.
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-settings");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path File() const { return dir_ / kSettingsFileName; }
  std::string Bytes() const {
    std::string bytes;
    ReadFileWhole(File(), 1 << 20, bytes);
    return bytes;
  }
  // Binary mode writes "\r\n" unchanged, so CRLF files reach the reader as given.
  void Write(const std::string& bytes) const { std::ofstream(File(), std::ios::binary) << bytes; }
  fs::path dir_;
};

// A missing file reads as no setting. Keeping the same key again replaces its line rather than
// adding a second one, which the reader would refuse as a repeat.
TEST_F(KeptSettingTest, AMissingFileIsMadeAndReadBack) {
  EXPECT_EQ(ReadKeptSetting(File(), "amorteringsplan"), std::nullopt);
  EXPECT_TRUE(testing::Succeeded(KeepSetting(File(), "amorteringsplan", "exakt")));
  EXPECT_EQ(ReadKeptSetting(File(), "amorteringsplan"), "exakt");
  EXPECT_TRUE(testing::Succeeded(KeepSetting(File(), "amorteringsplan", "avrundad")));
  EXPECT_EQ(Bytes(), "Numora inställningar 1\namorteringsplan=avrundad\n");
}

// The rewrite keeps annat, sorts the keys and turns the CRLF line ends into LF.
TEST_F(KeptSettingTest, OtherSettingsStay) {
  Write("Numora inställningar 1\r\nannat=kvar\r\n");
  EXPECT_TRUE(testing::Succeeded(KeepSetting(File(), "amorteringsplan", "exakt")));
  EXPECT_EQ(Bytes(), "Numora inställningar 1\namorteringsplan=exakt\nannat=kvar\n");
}

// A damaged file reads the same as a missing one. KeepSetting refuses to write, wraps the reader's
// line message, reports code 0 because no system call failed, and leaves the bytes as they were.
TEST_F(KeptSettingTest, ADamagedFileIsReadAsNothingAndNeverReplaced) {
  const std::string damaged = "Numora inställningar 1\namorteringsplan=exakt\ntrasig\n";
  Write(damaged);
  EXPECT_EQ(ReadKeptSetting(File(), "amorteringsplan"), std::nullopt);
  const Outcome kept = KeepSetting(File(), "amorteringsplan", "avrundad");
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.failure().message, "filen är skadad (rad 3: raden saknar likhetstecken)");
  EXPECT_EQ(kept.failure().code, 0);
  EXPECT_EQ(Bytes(), damaged);
}

// A key with a space and a value with a line break are both refused before any file is created.
TEST_F(KeptSettingTest, ANonsenseChoiceIsRefusedAndWritesNothing) {
  EXPECT_FALSE(KeepSetting(File(), "amorterings plan", "x").ok());
  EXPECT_FALSE(KeepSetting(File(), "a", "rad\nbrytning").ok());
  EXPECT_FALSE(fs::exists(File()));
}

// A missing parent directory is reported with ENOENT and its own message, not as a damaged file.
TEST_F(KeptSettingTest, AnUnwritableDirectorySaysWhy) {
  const fs::path missing = dir_ / "saknas" / kSettingsFileName;
  const Outcome kept = KeepSetting(missing, "a", "1");
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.failure().message, "filen eller mappen finns inte");
  EXPECT_EQ(kept.failure().code, ENOENT);
}

}  // namespace
}  // namespace numora
