#include "finance/accrual.h"

#include "core/amounts.h"

namespace numora {

namespace {
bool InputsPresent(const AccrualFigures& f) {
  return !IsZeroAmount(f.Amount) && f.StartDay > 0 && f.EndDay > 0 && f.SettlementDay > 0;
}

std::string Figure(Real6 value) { return FormatAmount(value, 14, 2) + " kr"; }

// An empty date field still fills its column with a blank, like the other blank cells.
std::string DateColumn(std::string_view text) { return text.empty() ? std::string(" ") : std::string(text); }

std::string Columns(std::string_view text, std::string_view second, std::string_view third) {
  return std::string(text) + '\t' + std::string(second) + '\t' + std::string(third);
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

std::vector<std::string> AccrualReportLines(const AccrualFigures& f, std::string_view startDateText,
                                            std::string_view endDateText, std::string_view settlementDateText) {
  const std::string settlement = DateColumn(settlementDateText);
  return {
      Columns("Belopp att fördela i kronor", " ", Figure(f.Amount)),
      std::string(" \t "),
      Columns("Belopp gäller från ", DateColumn(startDateText), " "),
      Columns("Belopp gäller till ", DateColumn(endDateText), " "),
      Columns("Visa avräkning per ", settlement, " "),
      "  ",
      Columns("Belopp för perioden före  ", settlement, Figure(f.PartBefore)),
      Columns("Belopp för perioden efter ", settlement, Figure(f.PartAfter)),
  };
}

std::vector<CsvRow> AccrualSpreadsheetRows(const AccrualFigures& f) {
  const std::string settlement = CsvDate(f.SettlementDay);
  return {{"Uppgift", "Värde"},
          {"Belopp att fördela i kronor", CsvNumber(f.Amount)},
          {"Belopp gäller från", CsvDate(f.StartDay)},
          {"Belopp gäller till", CsvDate(f.EndDay)},
          {"Visa avräkning per", settlement},
          {"Belopp för perioden före " + settlement, CsvNumber(f.PartBefore)},
          {"Belopp för perioden efter " + settlement, CsvNumber(f.PartAfter)}};
}

}  // namespace numora
