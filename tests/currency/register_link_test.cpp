// Valutor.dta as a symbolic link, to a register outside the folder or to nothing: it is
// read through the link, never written through it and never created at its target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/files.h"
#include "currency/register.h"
#include "support/files.h"
#include "support/links.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::LinkTo;

// A register of its own: every byte a pattern, so that a byte written shows.
std::string OutsideRegister() {
  std::string bytes(kRegisterSize + 40, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

class RegisterLink : public ::testing::TestWithParam<LinkTo> {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-register-link");
    ASSERT_FALSE(dir_.empty());
    path_ = dir_ / "Valutor.dta";
    link_ = std::make_unique<testing::OutsideLink>(GetParam(), path_, OutsideRegister());
    if (!link_->Made()) GTEST_SKIP() << link_->Why();
  }
  void TearDown() override { fs::remove_all(dir_); }

  bool Outside() const { return GetParam() == LinkTo::OutsideFile; }

  fs::path dir_;
  fs::path path_;
  std::unique_ptr<testing::OutsideLink> link_;
};

TEST_P(RegisterLink, IsReadThroughTheLinkButNeverWritten) {
  RegisterFile file(path_);
  CurrencyRegister reg;
  EXPECT_EQ(file.Load(reg), Outside() ? RegisterStatus::Ok : RegisterStatus::Missing);
  if (Outside()) {
    const std::string read(reinterpret_cast<const char*>(reg.bytes().data()), reg.bytes().size());
    EXPECT_EQ(read, OutsideRegister().substr(0, kRegisterSize));
  }
  reg.SetVatRate(1, 25.0L);
  EXPECT_EQ(file.Save(reg), RegisterStatus::RefusedLink);
  EXPECT_TRUE(link_->StillALink());
  EXPECT_TRUE(link_->OutsideUntouched());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

// A save by a program that read the register before the link was put there.
TEST_P(RegisterLink, PutThereAfterTheLoadIsRefusedAtTheSave) {
  const fs::path before = dir_ / "before.dta";
  std::ofstream(before, std::ios::binary) << std::string(kRegisterSize, '\0');
  RegisterFile file(before);
  CurrencyRegister reg;
  ASSERT_EQ(file.Load(reg), RegisterStatus::Ok);
  fs::remove(before);
  fs::rename(path_, before);  // the link, moved to the name the program read
  EXPECT_EQ(file.Save(reg), RegisterStatus::RefusedLink);
  EXPECT_TRUE(fs::is_symlink(before));
  EXPECT_TRUE(link_->OutsideUntouched());
}

INSTANTIATE_TEST_SUITE_P(Links, RegisterLink, ::testing::Values(LinkTo::OutsideFile, LinkTo::Nothing),
                         [](const auto& info) { return std::string(testing::NameOf(info.param)); });

}  // namespace
}  // namespace numora
