#include "finance/accrual.h"

#include "core/amounts.h"

namespace numora {

namespace {
bool InputsPresent(const AccrualFigures& f) {
  return !IsZeroAmount(f.Amount) && f.StartDay > 0 && f.EndDay > 0 && f.SettlementDay > 0;
}

ReportCell Kronor(Real6 value) { return AmountCell(value, " kr"); }

// The part of the amount on one side of the settlement day: the sheet names the day in
// the label, the printout in a column of its own.
ReportRow Part(const char* side, Real6 part, std::int32_t settlementDay, std::string_view settlementText) {
  const std::string label = std::string("Belopp för perioden ") + side;
  return {{WordsCell(label + (std::string_view(side) == "före" ? "  " : " "), label + " " + CsvDate(settlementDay)),
           PrintOnly(DateCell(settlementDay, std::string(settlementText))), Kronor(part)}};
}
}  // namespace

AccrualOutcome ComputeAccrual(AccrualFigures& f) {
  if (!InputsPresent(f)) return AccrualOutcome::MissingInput;
  const std::int32_t total = f.EndDay - f.StartDay;
  const std::int32_t before = f.SettlementDay - f.StartDay;
  const std::int32_t after = f.EndDay - f.SettlementDay;
  if (total <= 1 || before <= 0 || after <= 0) return AccrualOutcome::BadDates;
  const Real6 partBefore = Extended(f.Amount) * before / total;
  // From the stored part before, so that the parts add up to the amount.
  const Real6 partAfter = Extended(f.Amount) - Extended(partBefore);
  f.PartBefore = partBefore;
  f.PartAfter = partAfter;
  return AccrualOutcome::Computed;
}

ReportRows AccrualReportRows(const AccrualFigures& f, std::string_view startDateText, std::string_view endDateText,
                             std::string_view settlementDateText) {
  return {
      SheetOnlyRow({WordsCell("Uppgift"), WordsCell("Värde")}),
      LabelledFigure(WordsCell("Belopp att fördela i kronor"), Kronor(f.Amount)),
      PrintOnlyRow({BlankCell(), BlankCell()}),
      LabelledDate(WordsCell("Belopp gäller från ", "Belopp gäller från"), DateCell(f.StartDay, std::string(startDateText))),
      LabelledDate(WordsCell("Belopp gäller till ", "Belopp gäller till"), DateCell(f.EndDay, std::string(endDateText))),
      LabelledDate(WordsCell("Visa avräkning per ", "Visa avräkning per"),
                   DateCell(f.SettlementDay, std::string(settlementDateText))),
      PrintOnlyRow({WordsCell("  ")}),
      Part("före", f.PartBefore, f.SettlementDay, settlementDateText),
      Part("efter", f.PartAfter, f.SettlementDay, settlementDateText),
  };
}

}  // namespace numora
