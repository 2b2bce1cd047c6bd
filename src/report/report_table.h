#pragma once
// The printouts and what the common printing sequence needs to know of each: the data
// file it reads, the PDF it exports and whether the printer starts from one copy. A tape
// with notes prints with a second column, from the same data file name.
#include <map>
#include <string>

namespace numora {

// AnnuityPlan is the plan window's printout, of the plan chosen there (rounded or exact).
enum class ReportId { Tape, Interest, Accrual, Leasing, Annuity, TapeWithNotes, AnnuityPlan };

struct ReportInfo {
  const char* dataFile;  // in ReportDir
  const char* pdfFile;   // in ExportDir
  bool resetCopies;      // the printer starts from 1 copy each time
  const char* title;     // UTF-8: the preview's caption and the printer queue's job name
  const char* csvFile;   // in ExportDir: the same figures for a spreadsheet
  const char* subject;   // UTF-8: the report as a long printout's progress names it ("remsan")
};

const ReportInfo& InfoOf(ReportId id);

// Texts a printout sets in its report's labels each time it runs, by label key. The
// amortisation plan fills the three value labels of its page header with these keys.
inline constexpr const char* kPlanLoanAmount = "Lanebelopp";
inline constexpr const char* kPlanRate = "Rantesats";
inline constexpr const char* kPlanTermYears = "Amorteringstid";
// The plan window's printout has these too: which plan it is, payments a year, the payment.
inline constexpr const char* kPlanTitle = "Plan";
inline constexpr const char* kPlanPerYear = "BetalningarPerAr";
inline constexpr const char* kPlanPayment = "Betalning";

struct ReportValues {
  std::map<std::string, std::string> labels;  // key -> UTF-8 text
};

}  // namespace numora
