#include "report/report_table.h"

namespace numora {

const ReportInfo& InfoOf(ReportId id) {
  static const ReportInfo kTable[] = {
      {"counter.rpd", "Remsa.pdf", true, "Remsa", "Remsa.csv", "remsan"},                                 // Tape
      {"ranta.rpd", "Ranta.pdf", true, "Ränta", "Ranta.csv", "ränteberäkningen"},                         // Interest
      {"period.rpd", "Periodisera.pdf", false, "Periodisering", "Periodisering.csv", "periodiseringen"},  // Accrual
      {"leasing.rpd", "Leasing.pdf", false, "Leasing", "Leasing.csv", "leasingkalkylen"},                 // Leasing
      {"annuitet.rpd", "Annuitet.pdf", true, "Annuitet", "Annuitet.csv", "annuitetsberäkningen"},         // Annuity
      {"counter.rpd", "Remsa.pdf", true, "Remsa", "Remsa.csv", "remsan"},  // TapeWithNotes
      {"plan.rpd", "Amorteringsplan.pdf", true, "Amorteringsplan", "Annuitet.csv", "amorteringsplanen"},  // AnnuityPlan
  };
  return kTable[static_cast<int>(id)];
}

}  // namespace numora
