// The data-file writers and the report engine's pure half on arbitrary figures and texts:
// records written through the one channel come back line for line (each cut to the line
// length, in Windows-1252), and every printout's template lays the records out on
// pages with each record's detail band placed exactly once, inside the paper.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/cp1252.h"
#include "report/data_file.h"
#include "report/report_layout.h"
#include "report/report_table.h"
#include "report/report_template.h"

namespace {

using namespace numora;

const std::filesystem::path& Dir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("numora_fuzz_report_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Records of fields: a 0x00 byte ends a field, 0x01 ends a record. Line ends and TABs are
// the channel's own, so they are kept out of the texts.
std::vector<std::vector<std::string>> Records(const std::uint8_t* data, std::size_t size) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  for (std::size_t i = 0; i < size && records.size() < 400; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == 0)
      records.back().emplace_back();
    else if (c == 1)
      records.emplace_back(1);
    else if (c != '\r' && c != '\n' && c != '\t')
      records.back().back() += c;
  }
  return records;
}

void LayOutEveryReport(const std::vector<Record>& records) {
  for (ReportId id : {ReportId::Tape, ReportId::Interest, ReportId::Accrual, ReportId::Leasing, ReportId::Annuity,
                      ReportId::AnnuityPlan}) {
    const ReportTemplate& report = TemplateOf(id);
    const std::vector<LaidOutPage> pages = LayOut(report, records);
    if (pages.empty()) std::abort();
    std::vector<int> shown(records.size(), 0);
    for (const LaidOutPage& page : pages)
      for (const PlacedBand& band : page.bands) {
        if (band.top < 0 || band.top > kPageHeightMm) std::abort();
        if (band.kind == BandKind::Detail) ++shown.at(static_cast<std::size_t>(band.record));
      }
    for (int n : shown)
      if (n != 1) std::abort();
    for (const Record& r : records)
      for (const std::string& column : report.columns) (void)FieldValue(report.columns, r, column);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto records = Records(data, size);
  ReportFile file;
  if (file.Create(Dir(), "fuzz.rpd") != 0) std::abort();
  for (const auto& fields : records) file.WriteRecord(fields);
  if (file.Close() != 0) std::abort();
  int error = 0;
  const std::vector<std::string> lines = ReadDataLines(Dir() / "fuzz.rpd", &error);
  if (error != 0 || lines.size() != records.size()) std::abort();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (Cp1252Length(lines[i]) > kMaxDataLineLength) std::abort();
    const std::size_t fields = SplitTabFields(lines[i]).size();
    if (fields > records[i].size() || (Cp1252Length(lines[i]) < kMaxDataLineLength && fields != records[i].size()))
      std::abort();
  }
  LayOutEveryReport(records);
  return 0;
}
