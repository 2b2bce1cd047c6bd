#include "report/report_table.h"

namespace numora {

const ReportInfo& InfoOf(ReportId id) {
  static const ReportInfo kTable[] = {
      {"counter.rpd", "Remsa.pdf", true, "Remsa"},                // Tape
      {"ranta.rpd", "Ranta.pdf", true, "Ränta"},                  // Interest
      {"period.rpd", "Periodisera.pdf", false, "Periodisering"},  // Accrual
      {"leasing.rpd", "Leasing.pdf", false, "Leasing"},           // Leasing
      {"annuitet.rpd", "Annuitet.pdf", true, "Annuitet"},         // Annuity
      {"counter.rpd", "Remsa.pdf", true, "Remsa"},                // TapeWithNotes
  };
  return kTable[static_cast<int>(id)];
}

}  // namespace numora
