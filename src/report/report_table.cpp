#include "report/report_table.h"

namespace numora {

const ReportInfo& InfoOf(ReportId id) {
  static const ReportInfo kTable[] = {
      {"counter.rpd", "Remsa.pdf", true},        // Tape
      {"ranta.rpd", "Ranta.pdf", true},          // Interest
      {"period.rpd", "Periodisera.pdf", false},  // Accrual
      {"leasing.rpd", "Leasing.pdf", false},     // Leasing
      {"annuitet.rpd", "Annuitet.pdf", true},    // Annuity
  };
  return kTable[static_cast<int>(id)];
}

}  // namespace numora
