#pragma once
// An amount that covers a period, split at a settlement date in proportion to plain day
// differences: the settlement day itself falls in neither part and the period's weight is
// end minus start. The part after is the amount minus the stored part before, so the two
// always add up to the amount. Invalid input never touches the parts: the page keeps
// showing the last good split.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/report_rows.h"
#include "core/real6.h"

namespace numora {

struct AccrualFigures {
  Real6 Amount;
  std::int32_t StartDay = 0;  // day numbers; 0 or less is an absent date
  std::int32_t EndDay = 0;
  std::int32_t SettlementDay = 0;
  Real6 PartBefore;
  Real6 PartAfter;
};

enum class AccrualOutcome {
  Computed,
  MissingInput,  // amount of zero or an absent date: nothing changes, no message
  BadDates       // period shorter than two days or settlement not strictly inside it
};

// Sets both parts only when Computed.
AccrualOutcome ComputeAccrual(AccrualFigures& figures);

// What the printout (period.rpd) and the spreadsheet (Periodisering.csv) say: labels, the
// dates as the date fields show them and the two parts; the sheet has a header row and
// each label beside its value.
ReportRows AccrualReportRows(const AccrualFigures& figures, std::string_view startDateText,
                             std::string_view endDateText, std::string_view settlementDateText);

}  // namespace numora
