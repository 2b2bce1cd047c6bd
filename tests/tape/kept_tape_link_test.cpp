// A symbolic link at the name of each file the tape writes in its data folder (the kept
// tape, the keep-nothing mark, the lock, the tape put aside) and at a tape file saved: to a
// file outside the folder, or to nothing. The file outside stays byte for byte, nothing is
// made outside, and the program's own file takes the link's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "currency/register.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/links.h"
#include "support/outcome.h"
#include "tape/one_amount_tape.h"
#include "tape/tape_document.h"
#include "tape/tape_file.h"
#include "tape/tape_files.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::LinkTo;

using testing::TapeOf;

class TapeLinkTest : public ::testing::TestWithParam<LinkTo> {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTemporaryDirectory("numora-tape-link");
    ASSERT_FALSE(dir_.empty());
    if (std::string why; !testing::LinksCanBeMade(why)) GTEST_SKIP() << why;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The link at `name` in the folder (SetUp has skipped the test where none can be made).
  testing::OutsideLink& LinkAt(const fs::path& name) {
    link_ = std::make_unique<testing::OutsideLink>(GetParam(), dir_ / name);
    if (!link_->Made()) ADD_FAILURE() << link_->Why();
    return *link_;
  }
  std::unique_ptr<TapeDocument> DocumentOf(long double amount) {
    auto doc = std::make_unique<TapeDocument>(reg_);
    EXPECT_TRUE(testing::Succeeded(doc->Restore(TapeOf(amount))));
    return doc;
  }

  fs::path dir_;
  CurrencyRegister reg_;
  std::unique_ptr<testing::OutsideLink> link_;
};

TEST_P(TapeLinkTest, TheKeptTapeReplacesTheLinkAtTheEnd) {
  const testing::OutsideLink& link = LinkAt(kKeptTapeFile);
  TapeFiles files;
  TapeDocument doc(reg_);
  files.StartKeptTape(dir_, doc);  // what is outside is no tape: it is put aside, link and all
  EXPECT_TRUE(link.OutsideUntouched());
  EXPECT_EQ(files.KeepAtEnd(*DocumentOf(1111)).message, "");
  EXPECT_TRUE(link.ReplacedByAFile());
  EXPECT_EQ(FileBytes(dir_ / kKeptTapeFile), WriteTapeFile(TapeOf(1111)));
  EXPECT_TRUE(link.OutsideUntouched());
}

TEST_P(TapeLinkTest, TheKeepNothingMarkReplacesTheLink) {
  const testing::OutsideLink& link = LinkAt(kKeepNothingMark);
  TapeFiles files;
  TapeDocument doc(reg_);
  files.StartKeptTape(dir_, doc);
  EXPECT_EQ(files.SetKeepTape(false), "");
  EXPECT_TRUE(link.ReplacedByAFile());
  EXPECT_FALSE(files.KeepsTape());
  EXPECT_TRUE(link.OutsideUntouched());
  EXPECT_EQ(files.SetKeepTape(true), "");
  EXPECT_FALSE(fs::exists(dir_ / kKeepNothingMark));
  EXPECT_TRUE(link.OutsideUntouched());
}

// The lock holds no bytes of anyone's: the link gives way to the lock file, which keeps a
// second window out as it always does.
TEST_P(TapeLinkTest, TheLockReplacesTheLinkAndStillKeepsASecondWindowOut) {
  const testing::OutsideLink& link = LinkAt(kKeptTapeLock);
  TapeFiles first;
  TapeDocument doc(reg_);
  const KeptTapeStart start = first.StartKeptTape(dir_, doc);
  EXPECT_EQ(start.message, "");
  EXPECT_TRUE(first.OwnsKeptTape());
  EXPECT_TRUE(link.ReplacedByAFile());
  EXPECT_TRUE(link.OutsideUntouched());

  TapeFiles second;
  TapeDocument secondDoc(reg_);
  second.StartKeptTape(dir_, secondDoc);
  EXPECT_FALSE(second.OwnsKeptTape());
  EXPECT_TRUE(link.OutsideUntouched());
}

// A link where a damaged tape would be put aside is something put aside before: it is left
// as it is, and the tape goes to the next free name.
TEST_P(TapeLinkTest, ADamagedKeptTapeIsPutAsideBesideTheLink) {
  std::ofstream(dir_ / kKeptTapeFile, std::ios::binary) << "numora-remsa 1\nkey 1 <h1>BIG</h1><img> 1\n";
  const testing::OutsideLink& link = LinkAt(std::string(kKeptTapeFile) + ".trasig");
  TapeFiles files;
  TapeDocument doc(reg_);
  const KeptTapeStart start = files.StartKeptTape(dir_, doc);
  const std::filesystem::path aside = dir_ / (std::string(kKeptTapeFile) + ".trasig-2");
  EXPECT_NE(start.message.find("Filen har flyttats till " + aside.string() + "."), std::string::npos) << start.message;
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / (std::string(kKeptTapeFile) + ".trasig")));
  EXPECT_EQ(FileBytes(aside), "numora-remsa 1\nkey 1 <h1>BIG</h1><img> 1\n");
  EXPECT_TRUE(link.OutsideUntouched());
}

TEST_P(TapeLinkTest, ATapeFileSavedReplacesTheLink) {
  const testing::OutsideLink& link = LinkAt("Kvartal.remsa");
  TapeFiles files;
  const TapeFileOutcome saved = files.Save(*DocumentOf(2222), dir_ / "Kvartal.remsa");
  EXPECT_TRUE(saved.done) << saved.message;
  EXPECT_TRUE(link.ReplacedByAFile());
  EXPECT_EQ(FileBytes(dir_ / "Kvartal.remsa"), WriteTapeFile(TapeOf(2222)));
  EXPECT_TRUE(link.OutsideUntouched());
}

INSTANTIATE_TEST_SUITE_P(Links, TapeLinkTest, ::testing::Values(LinkTo::OutsideFile, LinkTo::Nothing),
                         [](const auto& info) { return std::string(testing::NameOf(info.param)); });

}  // namespace
}  // namespace numora
