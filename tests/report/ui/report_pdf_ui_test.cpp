// Real PDFs from the report engine, read back with poppler's tools (support/pdf_text.h):
// the words and their order, the word boxes where an edge matters, the page count and the
// embedded fonts.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "report/data_file.h"
#include "report/report_layout.h"
#include "report/report_template.h"
#include "report/ui/report_engine.h"
#include "support/pdf_text.h"
#include "support/rows_of_lines.h"
#include "tape/tape_print.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::PdfWord;

constexpr double kPointsPerMm = 72.0 / 25.4;

using Line = std::vector<PdfWord>;

// A report rendered to a PDF file in a temporary directory, read back page by page.
class PdfFile {
 public:
  explicit PdfFile(const PaintableReport& report) {
    path_ = fs::path(dir_.path().toStdString()) / "report.pdf";
    const QByteArray bytes = RenderPdf(report).value();
    EXPECT_EQ(ReplaceFileWhole(path_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))), 0);
  }

  int Pages() const { return testing::PdfPageCount(path_); }

  // The words of each text line of one page, spaces collapsed.
  std::vector<std::string> TextLines(int page) const { return testing::PdfWordLines(path_, page); }

  // The word boxes of one page, gathered into lines by their top (the text tool's own
  // lines split a row at wide gaps).
  std::vector<Line> BoxLines(int page) const {
    std::vector<Line> lines;
    for (const PdfWord& word : testing::PdfWords(path_, page)) {
      if (lines.empty() || word.yMin - lines.back().front().yMin > 2.0) lines.emplace_back();
      lines.back().push_back(word);
    }
    for (Line& line : lines) {
      std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    }
    return lines;
  }

  std::string Fonts() const { return testing::PdfFonts(path_); }

 private:
  QTemporaryDir dir_;
  fs::path path_;
};

std::string Joined(const Line& line) {
  std::string s;
  for (const PdfWord& w : line) s += (s.empty() ? "" : " ") + w.text;
  return s;
}

// The tape lines as the tape page hands them to the report.
std::vector<Record> TapeReportRecords(const std::vector<std::string>& lines) {
  return PrintedRecords(TapeReportRows(lines, {}));
}

std::vector<std::string> NumberedTape(int lines) {
  std::vector<std::string> tape;
  for (int i = 1; i <= lines; ++i) {
    std::string amount = std::to_string(i) + ".00";
    tape.push_back("+" + std::string(14 - 4, ' ') + "1.00   =" + std::string(14 - amount.size(), ' ') + amount);
  }
  return tape;
}

const QDateTime kPrinted(QDate(2026, 3, 15), QTime(14, 5));

TEST(TapePdf, EveryLineEndsAtOneRightEdgeUnderTheHeaderLabel) {
  const std::vector<std::string> tape = {
      "+         12.50   =         12.50",  "+          7.50   =         20.00",
      "=    inkl moms    =         25.00*", "---------- Nollställt ----------",
      "x          3.00   =  1234567890.00",  // longer than the designed box
  };
  ReportDocument doc(TemplateOf(ReportId::Tape), TapeReportRecords(tape), {}, kPrinted);
  PdfFile pdf(doc);
  ASSERT_EQ(pdf.Pages(), 1);

  const std::vector<std::string> text = pdf.TextLines(1);
  ASSERT_EQ(text.size(), 7u);
  EXPECT_EQ(text[0], "Ostrel räknemaskin");
  EXPECT_EQ(text[1], "+ 12.50 = 12.50");
  EXPECT_EQ(text[2], "+ 7.50 = 20.00");
  EXPECT_EQ(text[3], "= inkl moms = 25.00*");
  EXPECT_EQ(text[4], "---------- Nollställt ----------");
  EXPECT_EQ(text[5], "x 3.00 = 1234567890.00");
  EXPECT_EQ(text[6], "Ostrel System www.ostrel.example.com 2026-03-15 14:05 Sida 1 av 1");

  // The field's right edge: left margin 15.35 + 185.208 mm; the header label ends there
  // too (148.432 + 36.777). A total's "*" takes the last column; every other line has
  // its space there, so all last digits stand one column (0.6 em of 12 pt) to the left.
  const double edge = (15.35 + 185.208) * kPointsPerMm;
  const double column = 0.6 * 12;
  const std::vector<Line> boxes = pdf.BoxLines(1);
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_NEAR(boxes[0].back().xMax, edge, 0.5) << Joined(boxes[0]);
  for (std::size_t i = 1; i <= 5; ++i) {
    const bool total = boxes[i].back().text.back() == '*';
    EXPECT_NEAR(boxes[i].back().xMax, total ? edge : edge - column, 0.2) << Joined(boxes[i]);
  }
  // The last digits of the total and of an ordinary line in the same column.
  EXPECT_NEAR(boxes[3].back().xMax - column, boxes[2].back().xMax, 0.2);
}

// Lines far longer than the designed box and its 50 characters: a balance grown by
// multiplications, and a recalled total that shows a long figure twice. Each is printed
// whole, ending at the one right edge; the one too wide for the page is condensed so that
// it starts at the left margin, not beyond the paper's edge.
TEST(TapePdf, LongLinesArePrintedWholeAndStayOnThePaper) {
  const std::string balance = "=-12 345 678 901 234 567 890 000 000 000 000.00";
  const std::vector<std::string> tape = {
      "x 99 999 999.99   " + balance,                                                 // 65 characters
      "+" + balance.substr(1) + "   " + balance + "   " + balance + "   " + balance,  // 197, beyond any page
      "+         12.50   =         12.50",
  };
  ReportDocument doc(TemplateOf(ReportId::Tape), TapeReportRecords(tape), {}, kPrinted);
  PdfFile pdf(doc);
  const std::vector<Line> boxes = pdf.BoxLines(1);
  ASSERT_EQ(boxes.size(), 5u);
  const double edge = (15.35 + 185.208) * kPointsPerMm;
  const double column = 0.6 * 12;
  const double margin = 15.35 * kPointsPerMm;
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(Joined(boxes[i]), testing::SingleSpaced(tape[i - 1]));
    EXPECT_GE(boxes[i].front().xMin, margin - 0.5) << Joined(boxes[i]);
    EXPECT_LE(boxes[i].back().xMax, edge) << Joined(boxes[i]);
  }
  // 65 characters and the added space need no condensing: the last digit in the column of
  // every other line, the first where the width puts it.
  EXPECT_NEAR(boxes[1].back().xMax, edge - column, 0.5);
  EXPECT_NEAR(boxes[1].front().xMin, edge - 66 * column, 0.5);
  EXPECT_NEAR(boxes[3].back().xMax, edge - column, 0.5);
  // 197 characters, condensed: from the left margin to the right edge.
  EXPECT_NEAR(boxes[2].front().xMin, margin, 0.5);
  EXPECT_GT(boxes[2].back().xMax, edge - column);
}

TEST(TapePdf, FortyLinesFlowOntoASecondPage) {
  ReportDocument doc(TemplateOf(ReportId::Tape), TapeReportRecords(NumberedTape(40)), {}, kPrinted);
  PdfFile pdf(doc);
  ASSERT_EQ(pdf.Pages(), 2);
  const auto first = pdf.TextLines(1);
  const auto second = pdf.TextLines(2);
  EXPECT_EQ(first.front(), "Ostrel räknemaskin");
  EXPECT_EQ(second.front(), "Ostrel räknemaskin");
  EXPECT_EQ(first[1], "+ 1.00 = 1.00");
  EXPECT_EQ(first[28], "+ 1.00 = 28.00");
  EXPECT_EQ(second[1], "+ 1.00 = 29.00");
  EXPECT_EQ(second[12], "+ 1.00 = 40.00");
  EXPECT_NE(first.back().find("Sida 1 av 2"), std::string::npos) << first.back();
  EXPECT_NE(second.back().find("Sida 2 av 2"), std::string::npos) << second.back();
  EXPECT_EQ(second.size(), 14u);  // header, 12 lines, footer
}

TEST(TapePdf, OneRecordGivesOnePageWithHeaderLineAndFooter) {
  ReportDocument doc(TemplateOf(ReportId::Tape), TapeReportRecords({"+         12.50   =         12.50"}), {},
                     kPrinted);
  PdfFile pdf(doc);
  ASSERT_EQ(pdf.Pages(), 1);
  EXPECT_EQ(pdf.TextLines(1),
            (std::vector<std::string>{"Ostrel räknemaskin", "+ 12.50 = 12.50",
                                      "Ostrel System www.ostrel.example.com 2026-03-15 14:05 Sida 1 av 1"}));
}

TEST(TapePdf, FooterSitsAtTheBottomMargin) {
  ReportDocument doc(TemplateOf(ReportId::Tape), TapeReportRecords(NumberedTape(2)), {}, kPrinted);
  PdfFile pdf(doc);
  const auto boxes = pdf.BoxLines(1);
  // Footer band top 297 - 6.35 - 13.229 mm, its texts 3.704 mm lower.
  EXPECT_NEAR(boxes.back().front().yMin, (297 - 6.35 - 13.229 + 3.704) * kPointsPerMm, 1.5);
  EXPECT_NEAR(boxes.back().front().xMin, (15.35 + 6.879) * kPointsPerMm, 0.5);
}

TEST(ReportPdf, TheLiberationFontsAreEmbedded) {
  ReportDocument doc(TemplateOf(ReportId::Tape), TapeReportRecords(NumberedTape(3)), {}, kPrinted);
  PdfFile pdf(doc);
  const std::string fonts = pdf.Fonts();
  for (const char* name : {"LiberationMono-Bold", "LiberationSans-Bold", "LiberationSans"}) {
    EXPECT_NE(fonts.find(name), std::string::npos) << fonts;
  }
  std::istringstream in(fonts);
  int fontLines = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("Liberation") == std::string::npos) continue;
    ++fontLines;
    EXPECT_NE(line.find(" yes "), std::string::npos) << line;  // emb column
  }
  EXPECT_GE(fontLines, 3);
  EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
}

// A template with a group, its labels saying where each band was drawn.
ReportTemplate GroupTemplate() {
  const Font arial10{FontFace::Arial, 10, false};
  ReportTemplate t;
  t.name = "rpGroupTest";
  t.columns = {"Key", "Text"};
  t.pageHeader = {10, {{ElementKind::Label, {0, 2, 30, 5}, "Sidhuvud", arial10}}};
  t.pageFooter = {10, {{ElementKind::PageDescription, {0, 2, 30, 5}, {}, arial10}}};
  t.detail = {10, {{ElementKind::Field, {20, 2, 40, 5}, "Text", arial10}}};
  GroupBands group;
  group.breakField = "Key";
  group.header = {
      20,
      {{ElementKind::Label, {0, 2, 20, 5}, "Grupp", arial10}, {ElementKind::Field, {20, 2, 10, 5}, "Key", arial10}}};
  group.footer = {
      10,
      {{ElementKind::Label, {0, 2, 20, 5}, "Summa", arial10}, {ElementKind::Field, {20, 2, 40, 5}, "Text", arial10}}};
  t.group = group;
  return t;
}

TEST(GroupPdf, BreaksOnEveryChangeAndKeepsAGroupOnOnePage) {
  // Five groups of three records, 60 mm each; a 264.3 mm body holds four of them.
  std::vector<std::string> lines;
  for (int g = 1; g <= 5; ++g) {
    for (int r = 1; r <= 3; ++r)
      lines.push_back(std::to_string(g) + "\trad " + std::to_string(g) + "." + std::to_string(r));
  }
  const ReportTemplate report = GroupTemplate();
  ReportDocument doc(report, PrintedRecords(RowsOfLines(lines)), {}, kPrinted);
  PdfFile pdf(doc);
  ASSERT_EQ(pdf.Pages(), 2);
  const auto first = pdf.TextLines(1);
  ASSERT_EQ(first.size(), 1u + 4 * 5 + 1);
  EXPECT_EQ(first[1], "Grupp 1");
  EXPECT_EQ(first[2], "rad 1.1");
  EXPECT_EQ(first[4], "rad 1.3");
  EXPECT_EQ(first[5], "Summa rad 1.3");  // the footer shows the group's last record
  EXPECT_EQ(first[6], "Grupp 2");
  EXPECT_EQ(first[20], "Summa rad 4.3");
  EXPECT_EQ(first[21], "Sida 1 av 2");
  EXPECT_EQ(pdf.TextLines(2), (std::vector<std::string>{"Sidhuvud", "Grupp 5", "rad 5.1", "rad 5.2", "rad 5.3",
                                                        "Summa rad 5.3", "Sida 2 av 2"}));
}

TEST(AnnuityPdf, YearsWithTheirHeadingsSumsAndHeaderValues) {
  const ReportTemplate& plan = TemplateOf(ReportId::Annuity);
  const std::vector<std::string> lines = {
      "1\t1\t500.00\t1 000.00\t500.00\t99 000.00\t\t",
      "1\t2\t495.00\t1 005.00\t995.00\t97 995.00\t995.00\t2 005.00",
      "2\t3\t490.00\t1 010.00\t1 485.00\t96 985.00\t490.00\t1 010.00",
  };
  ReportValues values;
  values.labels = {{kPlanLoanAmount, "100 000"}, {kPlanRate, "6.00"}, {kPlanTermYears, "10"}};
  ReportDocument doc(plan, PrintedRecords(RowsOfLines(lines)), values, kPrinted);
  PdfFile pdf(doc);
  ASSERT_EQ(pdf.Pages(), 1);
  const std::string all = [&] {
    std::string s;
    for (const auto& l : pdf.TextLines(1)) s += l + "\n";
    return s;
  }();
  for (const char* expected : {"Amorteringsplan Annuitetlån", "Lånebelopp 100 000", "Räntesats i % 6.00",
                               "Amorteringstid år 10", "År 1", "Period nr Ränta Amortering Ack. ränta Lånesaldo",
                               // "-" ends 1 mm before the period number: the text tool joins them.
                               "1 -1 500.00 1 000.00 500.00 99 000.00", "1 -2 495.00", "Summa för året 995.00 2 005.00",
                               "År 2", "Summa för året 490.00 1 010.00", "Sida 1 av 1"}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
  }
  // The year sums of the records are printed only in the group footer.
  EXPECT_EQ(all.find("2 -3 490.00 1 010.00 1 485.00 96 985.00 490.00"), std::string::npos) << all;
}

}  // namespace
}  // namespace numora
