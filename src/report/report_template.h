#pragma once
// A report template as data: the names of the printed cells of a row, and the bands with
// every printed element. One renderer (ui/report_engine.h) draws any template; the
// five printouts differ only in their tables (report_template.cpp).
//
// Units are millimetres: x from the left margin, y from the top of the band. Fonts are
// named by the faces the layouts were designed for; the renderer maps them to their
// metric-compatible equivalents so the positions hold.
#include <optional>
#include <string>
#include <vector>

#include "report/report_table.h"

namespace numora {

enum class FontFace { Arial, CourierNew };
enum class Align { Left, Right };

struct Font {
  FontFace face = FontFace::Arial;
  double points = 10;
  bool bold = false;
};

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

enum class ElementKind {
  Label,            // fixed text
  Field,            // a printed cell of the current row, by its column's name
  Value,            // a text the printout sets each run (ReportValues), by key
  Line,             // a horizontal line along the top (or bottom) of its box
  MakerText,        // footer: maker name and web address
  PrintDate,        // footer: date and time of printing
  PageDescription,  // footer: "Sida n av m"
};

struct Element {
  ElementKind kind = ElementKind::Label;
  Box box;
  std::string text;  // label text, field name or value key
  Font font;
  Align align = Align::Left;
  double weight = 0;    // lines: points
  bool bottom = false;  // lines: along the bottom edge of the box
};

struct Band {
  double height = 0;
  std::vector<Element> elements;
};

// Records that share the value of breakField form a group, framed by its bands.
struct GroupBands {
  std::string breakField;
  bool keepTogether = true;  // start the group on a new page when it fits there but not here
  Band header;
  Band footer;  // shows the fields of the group's last record
};

struct ReportTemplate {
  std::string name;
  // The names of a row's printed cells, in the order the rows give them (core/report_rows.h).
  std::vector<std::string> columns;
  double leftMargin = 20.0;
  bool twoPass = false;
  Band pageHeader;
  Band detail;
  Band pageFooter;
  std::optional<GroupBands> group;
};

// A4 portrait and the margins every report shares.
inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
inline constexpr double kTopMarginMm = 6.35;
inline constexpr double kBottomMarginMm = 6.35;
inline constexpr double kRightMarginMm = 6.35;

inline constexpr const char* kMakerFooterText = "Ostrel System   www.ostrel.example.com";

const ReportTemplate& TemplateOf(ReportId id);

}  // namespace numora
