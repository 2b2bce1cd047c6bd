#pragma once
// Simple interest on an amount at a yearly percentage between two dates. Both the first
// and the last day count, and every year has 365 days, so a leap year earns 366/365 of
// the yearly interest. The figures live for the whole run; the page reads its fields into
// them and shows what ComputeInterest leaves in `Interest`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/report_rows.h"
#include "core/real6.h"

namespace numora {

struct InterestFigures {
  Real6 LoanAmount;
  Real6 Rate;                 // percent per year
  std::int32_t StartDay = 0;  // day numbers; 0 or less is an absent date
  std::int32_t EndDay = 0;
  Real6 Interest;
};

enum class InterestOutcome {
  Computed,
  MissingInput,  // an amount or rate of zero, or an absent date: interest 0, no message
  BadDates       // the end is not after the start: interest 0 and "Felaktiga datum!"
};

// Sets figures.Interest in every case (0 unless Computed).
InterestOutcome ComputeInterest(InterestFigures& figures);

// What the printout (ranta.rpd) and the spreadsheet (Ranta.csv) say: labels, the dates
// (printed as the date fields show them) and the stored figures; the sheet has a header
// row and each label beside its value.
ReportRows InterestReportRows(const InterestFigures& figures, std::string_view startDateText,
                              std::string_view endDateText);

}  // namespace numora
