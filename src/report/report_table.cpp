#include "report/report_table.h"

namespace numora {

const ReportInfo& InfoOf(ReportId id) {
  static const ReportInfo kTable[] = {
      {"counter.rpd", "Remsa.pdf", true, "Remsa", "Remsa.csv"},                        // Tape
      {"ranta.rpd", "Ranta.pdf", true, "Ränta", "Ranta.csv"},                          // Interest
      {"period.rpd", "Periodisera.pdf", false, "Periodisering", "Periodisering.csv"},  // Accrual
      {"leasing.rpd", "Leasing.pdf", false, "Leasing", "Leasing.csv"},                 // Leasing
      {"annuitet.rpd", "Annuitet.pdf", true, "Annuitet", "Annuitet.csv"},              // Annuity
      {"counter.rpd", "Remsa.pdf", true, "Remsa", "Remsa.csv"},                        // TapeWithNotes
      {"plan.rpd", "Amorteringsplan.pdf", true, "Amorteringsplan", "Annuitet.csv"},    // AnnuityPlan
  };
  return kTable[static_cast<int>(id)];
}

}  // namespace numora
