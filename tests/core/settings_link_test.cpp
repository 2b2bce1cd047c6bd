// Installningar.txt as a symbolic link, to a settings file outside the folder or to
// nothing: a setting kept replaces the link with the folder's own file, and what is
// outside stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/settings_file.h"
#include "support/files.h"
#include "support/links.h"
#include "support/outcome.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::LinkTo;

const std::string kOutsideSettings = "Numora inställningar 1\r\nannat=kvar\r\n";

class SettingsLink : public ::testing::TestWithParam<LinkTo> {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-settings-link");
    ASSERT_FALSE(dir_.empty());
    link_ = std::make_unique<testing::OutsideLink>(GetParam(), File(), kOutsideSettings);
    if (!link_->Made()) GTEST_SKIP() << link_->Why();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path File() const { return dir_ / kSettingsFileName; }

  fs::path dir_;
  std::unique_ptr<testing::OutsideLink> link_;
};

TEST_P(SettingsLink, AKeptSettingReplacesTheLink) {
  const bool outside = GetParam() == LinkTo::OutsideFile;
  EXPECT_EQ(ReadKeptSetting(File(), "annat"), outside ? std::optional<std::string>("kvar") : std::nullopt);
  EXPECT_TRUE(testing::Succeeded(KeepSetting(File(), "amorteringsplan", "exakt")));
  EXPECT_TRUE(link_->ReplacedByAFile());
  EXPECT_EQ(testing::FileBytes(File()), outside ? "Numora inställningar 1\namorteringsplan=exakt\nannat=kvar\n"
                                                : "Numora inställningar 1\namorteringsplan=exakt\n");
  EXPECT_TRUE(link_->OutsideUntouched());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, SettingsLink, ::testing::Values(LinkTo::OutsideFile, LinkTo::Nothing),
                         [](const auto& info) { return std::string(testing::NameOf(info.param)); });

}  // namespace
}  // namespace numora
