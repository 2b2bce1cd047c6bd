#include "finance/interest.h"

#include "core/amounts.h"

namespace numora {

namespace {
constexpr Extended kDaysPerYear = 365;

bool InputsPresent(const InterestFigures& f) {
  return !IsZeroAmount(f.LoanAmount) && !IsZeroAmount(f.Rate) && f.StartDay > 0 && f.EndDay > 0;
}

ReportCell Kronor(Real6 value) { return AmountCell(value, " kr"); }
}  // namespace

InterestOutcome ComputeInterest(InterestFigures& f) {
  f.Interest = Real6(0.0L);
  if (!InputsPresent(f)) return InterestOutcome::MissingInput;
  if (f.EndDay <= f.StartDay) return InterestOutcome::BadDates;
  // Both ends count. The order of the steps is the order of the rounding at working
  // precision, so the last digit of every result stays the same as before.
  const std::int32_t days = (f.EndDay + 1) - f.StartDay;
  Extended t = Extended(f.LoanAmount) * Extended(f.Rate);
  t = t / 100;
  const Extended x = days * t;
  f.Interest = x / kDaysPerYear;
  return InterestOutcome::Computed;
}

ReportRows InterestReportRows(const InterestFigures& f, std::string_view startDateText, std::string_view endDateText) {
  return {
      SheetOnlyRow({WordsCell("Uppgift"), WordsCell("Värde")}),
      LabelledFigure(WordsCell("Lånebelopp i kronor"), Kronor(f.LoanAmount)),
      LabelledFigure(WordsCell("Räntesats i procent"), AmountCell(f.Rate, " %")),
      LabelledDate(WordsCell("Räkna ränta från"), DateCell(f.StartDay, std::string(startDateText))),
      LabelledDate(WordsCell("Räkna ränta till"), DateCell(f.EndDay, std::string(endDateText))),
      PrintOnlyRow({WordsCell("  ")}),
      LabelledFigure(WordsCell("Ränta för perioden =", "Ränta för perioden"), Kronor(f.Interest)),
  };
}

}  // namespace numora
