#include "finance/interest.h"

#include "core/amounts.h"

namespace numora {

namespace {
constexpr Extended kDaysPerYear = 365;

bool InputsPresent(const InterestFigures& f) {
  return !IsZeroAmount(f.LoanAmount) && !IsZeroAmount(f.Rate) && f.StartDay > 0 && f.EndDay > 0;
}

std::string Figure(Real6 value, std::string_view unit) { return FormatAmount(value, 14, 2) + std::string(unit); }

// An empty date field still fills its column with a blank, like the other blank cells.
std::string DateColumn(std::string_view text) { return text.empty() ? std::string(" ") : std::string(text); }

std::string Columns(std::string_view text, std::string_view second, std::string_view third) {
  return std::string(text) + '\t' + std::string(second) + '\t' + std::string(third);
}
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

std::vector<std::string> InterestReportLines(const InterestFigures& f, std::string_view startDateText,
                                             std::string_view endDateText) {
  return {
      Columns("Lånebelopp i kronor", " ", Figure(f.LoanAmount, " kr")),
      Columns("Räntesats i procent", " ", Figure(f.Rate, " %")),
      Columns("Räkna ränta från", DateColumn(startDateText), " "),
      Columns("Räkna ränta till", DateColumn(endDateText), " "),
      "  ",
      Columns("Ränta för perioden =", " ", Figure(f.Interest, " kr")),
  };
}

std::vector<CsvRow> InterestSpreadsheetRows(const InterestFigures& f) {
  return {{"Uppgift", "Värde"},
          {"Lånebelopp i kronor", CsvNumber(f.LoanAmount)},
          {"Räntesats i procent", CsvNumber(f.Rate)},
          {"Räkna ränta från", CsvDate(f.StartDay)},
          {"Räkna ränta till", CsvDate(f.EndDay)},
          {"Ränta för perioden", CsvNumber(f.Interest)}};
}

}  // namespace numora
