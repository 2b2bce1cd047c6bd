#pragma once
// Laying a template out on pages, before anything is drawn: which band goes where, for
// which record. Knowing every page first is what gives the footer its page count.
#include <string>
#include <vector>

#include "report/report_template.h"

namespace numora {

using Record = std::vector<std::string>;  // a row's printed cells in column order, UTF-8

// The value of a named column of a record, or an empty text for an unknown name or a
// record shorter than the template's columns.
std::string FieldValue(const std::vector<std::string>& columns, const Record& record, const std::string& name);

enum class BandKind { PageHeader, GroupHeader, Detail, GroupFooter, PageFooter };

struct PlacedBand {
  BandKind kind;
  double top;  // millimetres from the top of the paper
  int record;  // the record the band shows, -1 for none
};

struct LaidOutPage {
  std::vector<PlacedBand> bands;
};

// Page header at the top margin and page footer at the bottom margin of every page; the
// detail (and group) bands fill the space between, in record order. A group that does not
// fit on the rest of a page, but fits on an empty one, starts on the next page. There is
// always at least one page, even without records.
std::vector<LaidOutPage> LayOut(const ReportTemplate& report, const std::vector<Record>& records);

const Band& BandOf(const ReportTemplate& report, BandKind kind);

}  // namespace numora
