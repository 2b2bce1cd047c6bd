// The text size kept in the settings file: the four sizes read back as written, anything
// else is the default; each size as the scale factor Qt reads.
#include "core/text_size.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings_file.h"
#include "support/files.h"
#include "support/outcome.h"

namespace numora {
namespace {

TEST(TextSize, EverySizeIsReadBackAsKept) {
  for (int percent : kTextSizes) EXPECT_EQ(TextSizeOf(TextSizeValue(percent)), percent) << percent;
}

TEST(TextSize, AnythingElseIsTheDefault) {
  const struct {
    const char* name;
    std::optional<std::string> kept;
  } cases[] = {
      {"Missing", std::nullopt}, {"Empty", ""},      {"NotOffered", "130"}, {"Spaced", " 150"},
      {"WithPercent", "150 %"},  {"Decimal", "1.5"}, {"Zero", "0"},         {"Negative", "-150"},
      {"LeadingZero", "0150"},   {"Word", "stor"},   {"Huge", "1000"},      {"Trailing", "150x"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextSizeOf(c.kept), kDefaultTextSize) << c.name;
}

TEST(TextSize, ScaleFactorWithAPointWhateverTheLocale) {
  const struct {
    int percent;
    const char* factor;
  } cases[] = {{100, "1"}, {125, "1.25"}, {150, "1.5"}, {200, "2"}};
  for (const auto& c : cases) EXPECT_EQ(ScaleFactorOf(c.percent), c.factor) << c.percent;
}

// The size goes into the settings file beside the other choices and leaves them as they were.
TEST(TextSize, KeptBesideTheOtherChoices) {
  const std::filesystem::path dir = testing::MakeTemporaryDirectory("numora-textsize");
  const std::filesystem::path file = dir / kSettingsFileName;
  ASSERT_TRUE(testing::Succeeded(KeepSetting(file, "amorteringsplan", "exakt")));
  ASSERT_TRUE(testing::Succeeded(KeepSetting(file, kTextSizeSetting, TextSizeValue(150))));
  EXPECT_EQ(TextSizeOf(ReadKeptSetting(file, kTextSizeSetting)), 150);
  EXPECT_EQ(ReadKeptSetting(file, "amorteringsplan"), "exakt");
  EXPECT_EQ(testing::FileBytes(file), "Numora inställningar 1\namorteringsplan=exakt\ntextstorlek=150\n");
  std::filesystem::remove_all(dir);
}

// A file from before the text size was kept, and a damaged one, start at the size laid out for.
TEST(TextSize, AnOlderOrDamagedFileGivesTheDefault) {
  const std::filesystem::path dir = testing::MakeTemporaryDirectory("numora-textsize");
  const std::filesystem::path file = dir / kSettingsFileName;
  std::ofstream(file, std::ios::binary) << "Numora inställningar 1\namorteringsplan=exakt\nremsmapp=/home/anna\n";
  EXPECT_EQ(TextSizeOf(ReadKeptSetting(file, kTextSizeSetting)), kDefaultTextSize);
  std::ofstream(file, std::ios::binary) << "Numora inställningar 1\ntextstorlek=150\ntrasig\n";
  EXPECT_EQ(TextSizeOf(ReadKeptSetting(file, kTextSizeSetting)), kDefaultTextSize);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace numora
