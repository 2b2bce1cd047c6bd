#include "report/report_layout.h"

#include <algorithm>

namespace numora {

namespace {

// Bands narrower than a hair do not count as overflowing: the heights are rounded
// millimetres and a page that fits exactly must not spill over.
constexpr double kTolerance = 1e-6;

class PageFiller {
 public:
  PageFiller(const ReportTemplate& report, std::vector<LaidOutPage>& pages) : report_(report), pages_(pages) {
    bodyTop_ = kTopMarginMm + report.pageHeader.height;
    bodyBottom_ = kPageHeightMm - kBottomMarginMm - report.pageFooter.height;
    StartPage();
  }

  double BodyHeight() const { return bodyBottom_ - bodyTop_; }
  double Remaining() const { return bodyBottom_ - y_; }
  bool PageHasBody() const { return y_ > bodyTop_ + kTolerance; }

  void Place(BandKind kind, int record) {
    const double height = BandOf(report_, kind).height;
    if (PageHasBody() && height > Remaining() + kTolerance) NewPage();
    pages_.back().bands.push_back({kind, y_, record});
    y_ += height;
  }

  void NewPage() {
    FinishPage();
    StartPage();
  }

  void FinishPage() { pages_.back().bands.push_back({BandKind::PageFooter, bodyBottom_, -1}); }

 private:
  void StartPage() {
    pages_.emplace_back();
    pages_.back().bands.push_back({BandKind::PageHeader, kTopMarginMm, -1});
    y_ = bodyTop_;
  }

  const ReportTemplate& report_;
  std::vector<LaidOutPage>& pages_;
  double bodyTop_ = 0;
  double bodyBottom_ = 0;
  double y_ = 0;
};

// [first, last) ranges of records with the same break value.
std::vector<std::pair<int, int>> Groups(const ReportTemplate& report, const std::vector<Record>& records) {
  std::vector<std::pair<int, int>> groups;
  const std::string& field = report.group->breakField;
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    const std::string value = FieldValue(report.columns, records[i], field);
    if (groups.empty() || FieldValue(report.columns, records[groups.back().first], field) != value) {
      groups.push_back({i, i + 1});
    } else {
      groups.back().second = i + 1;
    }
  }
  return groups;
}

void PlaceGroups(const ReportTemplate& report, const std::vector<Record>& records, PageFiller& filler) {
  const GroupBands& group = *report.group;
  for (const auto& [first, last] : Groups(report, records)) {
    const double height = group.header.height + (last - first) * report.detail.height + group.footer.height;
    const bool fitsOnEmptyPage = height <= filler.BodyHeight() + kTolerance;
    if (group.keepTogether && fitsOnEmptyPage && filler.PageHasBody() && height > filler.Remaining() + kTolerance) {
      filler.NewPage();
    }
    filler.Place(BandKind::GroupHeader, first);
    for (int i = first; i < last; ++i) filler.Place(BandKind::Detail, i);
    filler.Place(BandKind::GroupFooter, last - 1);
  }
}

}  // namespace

std::string FieldValue(const std::vector<std::string>& columns, const Record& record, const std::string& name) {
  for (std::size_t i = 0; i < columns.size() && i < record.size(); ++i) {
    if (columns[i] == name) return record[i];
  }
  return {};
}

const Band& BandOf(const ReportTemplate& report, BandKind kind) {
  switch (kind) {
    case BandKind::PageHeader: return report.pageHeader;
    case BandKind::GroupHeader: return report.group->header;
    case BandKind::Detail: return report.detail;
    case BandKind::GroupFooter: return report.group->footer;
    case BandKind::PageFooter: break;
  }
  return report.pageFooter;
}

std::vector<LaidOutPage> LayOut(const ReportTemplate& report, const std::vector<Record>& records) {
  std::vector<LaidOutPage> pages;
  PageFiller filler(report, pages);
  if (report.group) {
    PlaceGroups(report, records, filler);
  } else {
    for (int i = 0; i < static_cast<int>(records.size()); ++i) filler.Place(BandKind::Detail, i);
  }
  filler.FinishPage();
  return pages;
}

}  // namespace numora
