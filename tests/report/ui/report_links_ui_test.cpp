// A symbolic link where a printout or an export writes, to a file outside the folder or to
// nothing. The data file, written in place, is refused with a message naming it, and no
// output is asked for; the PDF and the spreadsheet, replaced whole, take the link's place.
// What is outside stays byte for byte; nothing is made there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"
#include "support/rows_of_lines.h"
#include "support/fake_host.h"
#include "support/files.h"
#include "support/links.h"
#include "tape/tape_print.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using testing::FileBytes;
using testing::LinkTo;

const std::vector<std::string> kTape = {
    "+         12.50   =         12.50",
    "+          7.50   =         20.00",
};

class ReportLink : public ::testing::TestWithParam<LinkTo> {
 protected:
  void SetUp() override {
    if (std::string why; !testing::LinksCanBeMade(why)) GTEST_SKIP() << why;
  }
  void LinkAt(const fs::path& path) {
    link_ = std::make_unique<testing::OutsideLink>(GetParam(), path);
    ASSERT_TRUE(link_->Made()) << link_->Why();
  }
  bool PrintTapeAsPdf() {
    host.chooser.answers = {kOutputPdf};
    return PrintReport(host.Reports(), ReportId::Tape, TapeRows(kTape));
  }

  FakeHost host;
  std::unique_ptr<testing::OutsideLink> link_;
};

TEST_P(ReportLink, TheDataFileIsRefusedAndNamed) {
  const fs::path data = host.shell.ReportDir / "counter.rpd";
  LinkAt(data);
  EXPECT_FALSE(PrintTapeAsPdf());
  EXPECT_EQ(host.dialogs.messages,
            QStringList{QString::fromStdString("Kan ej skapa rapportfil " + data.string() +
                                               ": det är en symbolisk länk, och programmet skriver aldrig genom en "
                                               "länk.")});
  EXPECT_TRUE(host.chooser.titles.isEmpty()) << "no output is asked for";
  EXPECT_FALSE(fs::exists(host.shell.ExportDir / "Remsa.pdf"));
  EXPECT_TRUE(link_->StillALink());
  EXPECT_TRUE(link_->OutsideUntouched());
}

TEST_P(ReportLink, ThePdfReplacesTheLink) {
  LinkAt(host.shell.ExportDir / "Remsa.pdf");
  EXPECT_TRUE(PrintTapeAsPdf());
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join("\n").toStdString();
  EXPECT_TRUE(link_->ReplacedByAFile());
  EXPECT_EQ(FileBytes(host.shell.ExportDir / "Remsa.pdf").substr(0, 5), "%PDF-");
  EXPECT_TRUE(link_->OutsideUntouched());
}

TEST_P(ReportLink, TheSpreadsheetReplacesTheLink) {
  LinkAt(host.shell.ExportDir / "Remsa.csv");
  EXPECT_TRUE(ExportSpreadsheet(host.Reports(), ReportId::Tape, ReportRows{ReportRow{}}));
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join("\n").toStdString();
  EXPECT_TRUE(link_->ReplacedByAFile());
  EXPECT_TRUE(link_->OutsideUntouched());
}

INSTANTIATE_TEST_SUITE_P(Links, ReportLink, ::testing::Values(LinkTo::OutsideFile, LinkTo::Nothing),
                         [](const auto& info) { return std::string(testing::NameOf(info.param)); });

}  // namespace
}  // namespace numora
