#pragma once
// A real symbolic link where the program writes a file, pointing out of the test's folder:
// at a file of the user's that must stay byte for byte as it was, or at a name in a folder
// of its own where nothing may be created. Header-only, so that the pure test programs can
// use it too.
//
// Windows lets only an administrator (or a developer-mode desktop) make a symbolic link;
// where it cannot be made, the test is skipped and says why.
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "support/files.h"

namespace numora::testing {

enum class LinkTo { OutsideFile, Nothing };

inline const char* NameOf(LinkTo to) { return to == LinkTo::OutsideFile ? "ToAFileOutside" : "Dangling"; }

class OutsideLink {
 public:
  static constexpr const char* kOutsideBytes = "the user's own file\r\nnot the program's\r\n";

  // Makes the link at `at` (to a file of `bytes`); Made() says whether it could be.
  OutsideLink(LinkTo to, const std::filesystem::path& at, std::string bytes = kOutsideBytes)
      : to_(to), at_(at), bytes_(std::move(bytes)) {
    outsideDir_ = MakeTemporaryDirectory("numora-outside");
    if (outsideDir_.empty()) {
      why_ = "no folder outside";
      return;
    }
    target_ = outsideDir_ / "target.txt";
    if (to == LinkTo::OutsideFile) std::ofstream(target_, std::ios::binary) << bytes_;
    std::error_code ec;
    std::filesystem::create_symlink(target_, at_, ec);
    if (ec)
      why_ = "no symbolic link could be made: " + ec.message();
    else if (!std::filesystem::is_symlink(at_, ec))
      why_ = "the system said it made a symbolic link, but there is none";  // Wine's stub
  }
  ~OutsideLink() {
    std::error_code ec;
    if (!outsideDir_.empty()) std::filesystem::remove_all(outsideDir_, ec);
  }
  OutsideLink(const OutsideLink&) = delete;
  OutsideLink& operator=(const OutsideLink&) = delete;

  bool Made() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  const std::filesystem::path& Target() const { return target_; }

  // The file outside is as it was, byte for byte, or (for a dangling link) was never made;
  // nothing else was put beside it.
  bool OutsideUntouched() const {
    std::error_code ec;
    const auto entries = std::distance(std::filesystem::directory_iterator(outsideDir_, ec), {});
    if (to_ == LinkTo::Nothing) return entries == 0 && !std::filesystem::exists(target_, ec);
    return entries == 1 && std::filesystem::is_regular_file(target_, ec) && FileBytes(target_) == bytes_;
  }
  // The link is still there, still pointing where it did.
  bool StillALink() const {
    std::error_code ec;
    return std::filesystem::is_symlink(at_, ec) && std::filesystem::read_symlink(at_, ec) == target_;
  }
  // The link has given way to a regular file of the program's.
  bool ReplacedByAFile() const {
    std::error_code ec;
    return !std::filesystem::is_symlink(at_, ec) && std::filesystem::is_regular_file(at_, ec);
  }

 private:
  LinkTo to_;
  std::filesystem::path at_;
  std::string bytes_;
  std::filesystem::path outsideDir_;
  std::filesystem::path target_;
  std::string why_;
};

// Whether a symbolic link can be made here at all, and if not why: a test skips itself
// (GTEST_SKIP in its SetUp) rather than fail where the system lets no user make one.
inline bool LinksCanBeMade(std::string& why) {
  const std::filesystem::path dir = MakeTemporaryDirectory("numora-probe");
  if (dir.empty()) {
    why = "no temporary folder";
    return false;
  }
  bool made = false;
  {
    const OutsideLink probe(LinkTo::Nothing, dir / "probe");
    made = probe.Made();
    why = probe.Why();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return made;
}

}  // namespace numora::testing
