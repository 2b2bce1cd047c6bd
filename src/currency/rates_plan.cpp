#include "currency/rates_plan.h"

#include "core/amounts.h"
#include "currency/conversion.h"

namespace numora {

namespace {

std::string NormalCode(std::string code) {
  const std::size_t first = code.find_first_not_of(' ');
  const std::size_t last = code.find_last_not_of(' ');
  code = first == std::string::npos ? std::string() : code.substr(first, last - first + 1);
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

const FetchedRate* RateFor(const std::vector<FetchedRate>& rates, const std::string& code) {
  for (const FetchedRate& rate : rates)
    if (rate.code == code) return &rate;
  return nullptr;
}

bool FarApart(Real6 oldRate, Real6 newRate) {
  if (IsZeroAmount(oldRate)) return false;  // no rate before: nothing to compare with
  const Extended o = oldRate < 0 ? -Extended(oldRate) : Extended(oldRate);
  const Extended n = newRate;
  return n > o * kSuspectRateFactor || n * kSuspectRateFactor < o;
}

RateRow RowFor(const CurrencyRegister& slots, int slot, const std::vector<FetchedRate>& rates) {
  RateRow row;
  row.slot = slot;
  row.code = slots.CurrencyCode(slot);
  row.oldRate = slots.RateInSek(slot);
  const std::string code = NormalCode(row.code);
  if (code.empty()) {
    row.status = PlanStatus::NoCode;
    return row;
  }
  const FetchedRate* rate = RateFor(rates, code);
  if (!rate) {
    row.status = PlanStatus::NotPublished;
    return row;
  }
  row.newRate = rate->rate;
  row.date = rate->date;
  if (IsZeroAmount(rate->rate)) {
    row.status = PlanStatus::TooSmall;
    return row;
  }
  row.status = row.newRate.bytes() == row.oldRate.bytes() ? PlanStatus::SameRate : PlanStatus::NewRate;
  row.suspect = FarApart(row.oldRate, row.newRate);
  return row;
}

}  // namespace

bool RatesPlan::AnyTaken() const {
  for (const RateRow& row : rows)
    if (row.Taken()) return true;
  return false;
}

bool RatesPlan::AnySuspect() const {
  for (const RateRow& row : rows)
    if (row.Taken() && row.suspect) return true;
  return false;
}

RatesPlan MakeRatesPlan(const CurrencyRegister& slots, const std::vector<FetchedRate>& rates) {
  RatesPlan plan;
  for (int slot = 0; slot < kCurrencySlots; ++slot) {
    plan.rows.push_back(RowFor(slots, slot, rates));
    const RateRow& row = plan.rows.back();
    // yyyy-mm-dd compares as text in date order.
    if (row.Taken() && (plan.date.empty() || row.date < plan.date)) plan.date = row.date;
  }
  return plan;
}

void ApplyRatesPlan(const RatesPlan& plan, CurrencyRegister& reg) {
  for (const RateRow& row : plan.rows)
    if (row.Taken()) reg.SetRateInSek(row.slot, row.newRate);
  if (!plan.date.empty()) reg.SetUpdateDate(plan.date);
}

RateRowTexts RowTexts(const RateRow& row) {
  RateRowTexts texts;
  texts.code = row.code;
  texts.oldRate = RateCellText(row.oldRate);
  const bool hasNew =
      row.status == PlanStatus::NewRate || row.status == PlanStatus::SameRate || row.status == PlanStatus::TooSmall;
  texts.newRate = hasNew ? RateCellText(row.newRate) : std::string();
  texts.date = row.date;
  switch (row.status) {
    case PlanStatus::NewRate: texts.note = row.suspect ? "OBS! över 10 gånger" : "ny kurs"; break;
    case PlanStatus::SameRate: texts.note = "oförändrad"; break;
    case PlanStatus::NotPublished: texts.note = "publiceras ej"; break;
    case PlanStatus::NoCode: texts.note = "tom rad"; break;
    case PlanStatus::TooSmall: texts.note = "under 0,009"; break;
  }
  return texts;
}

std::string SuspectQuestion(const RatesPlan& plan) {
  std::string codes;
  for (const RateRow& row : plan.rows) {
    if (!row.Taken() || !row.suspect) continue;
    codes += (codes.empty() ? "" : ", ") + row.code + " (" + RateCellText(row.oldRate) + " blir " +
             RateCellText(row.newRate) + ")";
  }
  return "Kursen för " + codes + " skiljer sig mer än " + std::to_string(kSuspectRateFactor) +
         " gånger från registrets. Ta in Riksbankens kurser ändå?";
}

}  // namespace numora
