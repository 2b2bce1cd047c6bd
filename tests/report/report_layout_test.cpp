// Laying reports out on pages: how many records a page takes, where the bands sit, and
// the group rules (break on a changed value, keep a group on one page where it fits).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_layout.h"
#include "report/report_template.h"

namespace numora {
namespace {

std::vector<Record> TapeRecordsOf(int count) {
  std::vector<Record> records;
  for (int i = 0; i < count; ++i) records.push_back({"+         " + std::to_string(i) + ".00   =  x "});
  return records;
}

int Details(const LaidOutPage& page) {
  int n = 0;
  for (const PlacedBand& band : page.bands) n += band.kind == BandKind::Detail ? 1 : 0;
  return n;
}

TEST(TapeLayout, PagesHoldTwentyEightLines) {
  // Body: 297 - 2 x 6.35 margins - 32.544 header - 13.229 footer = 238.527 mm,
  // which holds 28 detail bands of 8.467 mm (28.17).
  const struct {
    int records;
    int pages;
    int onLastPage;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {28, 1, 28}, {29, 2, 1}, {40, 2, 12}, {56, 2, 28}, {951, 34, 27}};
  for (const auto& c : cases) {
    const auto pages = LayOut(TemplateOf(ReportId::Tape), TapeRecordsOf(c.records));
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.records;
    EXPECT_EQ(Details(pages.back()), c.onLastPage) << c.records;
  }
}

TEST(TapeLayout, HeaderAndFooterSitAtTheMarginsOfEveryPage) {
  const ReportTemplate& tape = TemplateOf(ReportId::Tape);
  const auto pages = LayOut(tape, TapeRecordsOf(40));
  int record = 0;
  for (const LaidOutPage& page : pages) {
    ASSERT_GE(page.bands.size(), 3u);
    EXPECT_EQ(page.bands.front().kind, BandKind::PageHeader);
    EXPECT_DOUBLE_EQ(page.bands.front().top, 6.35);
    EXPECT_EQ(page.bands.back().kind, BandKind::PageFooter);
    EXPECT_DOUBLE_EQ(page.bands.back().top, 297.0 - 6.35 - 13.229);
    double expectedTop = 6.35 + 32.544;
    for (const PlacedBand& band : page.bands) {
      if (band.kind != BandKind::Detail) continue;
      EXPECT_EQ(band.record, record++);
      EXPECT_NEAR(band.top, expectedTop, 1e-9);
      expectedTop += 8.467;
    }
  }
  EXPECT_EQ(record, 40);
}

TEST(FieldValue, FindsACellByItsColumnsName) {
  const std::vector<std::string>& plan = TemplateOf(ReportId::Annuity).columns;
  const Record shortRecord{"1", "2", "100.00"};
  const Record longRecord{"1", "3", "1", "2", "3", "4", "5", "6", "extra"};
  EXPECT_EQ(FieldValue(plan, shortRecord, "Ranta"), "100.00");
  EXPECT_EQ(FieldValue(plan, shortRecord, "Skuld"), "");  // beyond a short record: empty
  EXPECT_EQ(FieldValue(plan, longRecord, "YearAmort"), "6");
  EXPECT_EQ(FieldValue(plan, longRecord, "NoSuchField"), "");
}

// A small template with a group: page header and footer of 10 mm leave a body of
// 297 - 12.7 - 20 = 264.3 mm; a group of n records takes 20 + 10 n + 10 mm.
ReportTemplate GroupTemplate(bool keepTogether) {
  ReportTemplate t;
  t.name = "rpGroupTest";
  t.columns = {"Key", "Text"};
  t.pageHeader = {10, {}};
  t.pageFooter = {10, {}};
  t.detail = {10, {}};
  GroupBands group;
  group.breakField = "Key";
  group.keepTogether = keepTogether;
  group.header = {20, {}};
  group.footer = {10, {}};
  t.group = group;
  return t;
}

std::vector<Record> Groups(const std::vector<int>& sizes) {
  std::vector<Record> records;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    for (int i = 0; i < sizes[g]; ++i) records.push_back({std::to_string(g + 1), "row " + std::to_string(i)});
  }
  return records;
}

// The bands of one page as a compact text: H header, D detail, F footer (group bands
// with their record), page header and footer left out.
std::string Shape(const LaidOutPage& page) {
  std::string s;
  for (const PlacedBand& band : page.bands) {
    if (band.kind == BandKind::GroupHeader) s += "H" + std::to_string(band.record) + " ";
    if (band.kind == BandKind::Detail) s += "D" + std::to_string(band.record) + " ";
    if (band.kind == BandKind::GroupFooter) s += "F" + std::to_string(band.record) + " ";
  }
  return s;
}

TEST(GroupLayout, EachChangeOfTheBreakFieldStartsAGroup) {
  const auto pages = LayOut(GroupTemplate(true), Groups({2, 1, 3}));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Shape(pages[0]), "H0 D0 D1 F1 H2 D2 F2 H3 D3 D4 D5 F5 ");
}

TEST(GroupLayout, SameValueAfterAnotherValueIsANewGroup) {
  std::vector<Record> records = {{"1", "a"}, {"2", "b"}, {"1", "c"}};
  const auto pages = LayOut(GroupTemplate(true), records);
  EXPECT_EQ(Shape(pages[0]), "H0 D0 F0 H1 D1 F1 H2 D2 F2 ");
}

TEST(GroupLayout, AGroupThatDoesNotFitStartsOnTheNextPage) {
  // Four groups of three take 4 x 60 = 240 mm; the fifth needs 60 and 24.3 are left.
  const auto pages = LayOut(GroupTemplate(true), Groups({3, 3, 3, 3, 3}));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Shape(pages[1]), "H12 D12 D13 D14 F14 ");
  EXPECT_DOUBLE_EQ(pages[1].bands[1].top, 6.35 + 10);
}

TEST(GroupLayout, WithoutKeepTogetherTheGroupIsSplit) {
  const auto pages = LayOut(GroupTemplate(false), Groups({3, 3, 3, 3, 3}));
  ASSERT_EQ(pages.size(), 2u);
  // The header (20 mm) still fits in 24.3 mm; the records go over.
  EXPECT_EQ(Shape(pages[1]), "D12 D13 D14 F14 ");
}

TEST(GroupLayout, AGroupTallerThanAPageFlowsOnWithoutAnEmptyPage) {
  // 30 records: 20 + 300 + 10 mm never fit; the group starts right away on page 1.
  const auto pages = LayOut(GroupTemplate(true), Groups({1, 30}));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Shape(pages[0]).substr(0, 15), "H0 D0 F0 H1 D1 ");
  // Body 264.3: first group 40, second header 20, then 20 details end at 260 mm.
  EXPECT_EQ(Details(pages[0]), 1 + 20);
  EXPECT_EQ(Details(pages[1]), 10);
}

TEST(GroupLayout, AnnuityPlanFooterShowsTheLastRecordOfTheYear) {
  const std::vector<Record> records = {
      {"1", "1", "10", "90", "10", "910", "0", "0"}, {"1", "2", "9", "91", "19", "819", "19", "181"},
      {"2", "3", "8", "92", "27", "727", "8", "92"}};
  const auto pages = LayOut(TemplateOf(ReportId::Annuity), records);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Shape(pages[0]), "H0 D0 D1 F1 H2 D2 F2 ");
}

}  // namespace
}  // namespace numora
