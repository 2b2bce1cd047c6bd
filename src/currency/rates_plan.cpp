/*
 * Compares each register slot with the bank's answer before anything changes. MakeRatesPlan finds
 * the answer's newest date once, then RowFor classifies each slot as empty, absent, closed, zero,
 * same or new, marking far-off rates as suspect. Toggle flips the mark only on rows that offer a
 * rate, and Taken, which needs both an offer and a mark, decides what AnyTaken, AnySuspect, Date
 * and ApplyRatesPlan see. CheckAnswerDates checks the answer's dates separately, and RowTexts and
 * SuspectQuestion turn a row into text for the user.
 */
#include "currency/rates_plan.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/amounts.h"
#include "currency/conversion.h"

namespace numora {

namespace {

// Trims only spaces and upper-cases only ASCII a to z, so " eur " becomes "EUR" and an all-blank
// code becomes empty.
std::string NormalCode(std::string code) {
  const std::size_t first = code.find_first_not_of(' ');
  const std::size_t last = code.find_last_not_of(' ');
  code = first == std::string::npos ? std::string() : code.substr(first, last - first + 1);
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

// The first series with the code wins; the pointer stays valid while `rates` lives.
const FetchedRate* RateFor(const std::vector<FetchedRate>& rates, const std::string& code) {
  for (const FetchedRate& rate : rates)
    if (rate.code == code) return &rate;
  return nullptr;
}

// Before every date: what a text that is no date counts as (the reader lets none through).
constexpr std::int32_t kBeforeAllDays = std::numeric_limits<std::int32_t>::min() / 2;

// The day number of "2026-12-15".
std::int32_t DayOfText(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return kBeforeAllDays;
  // A field counts only when from_chars takes all n characters; otherwise -1, which IsValidDate
  // then rejects, as in "2026-1x-15".
  const auto field = [&](std::size_t at, std::size_t n) {
    int value = -1;
    const char* first = date.data() + at;
    const auto [end, error] = std::from_chars(first, first + n, value);
    return error == std::errc() && end == first + n ? value : -1;
  };
  const CivilDate day{field(0, 4), field(5, 2), field(8, 2)};
  return IsValidDate(day) ? DayNumber(day) : kBeforeAllDays;
}

// The first day whose rates are today's: kCurrentRateDays before the newest in the answer.
std::int32_t FirstCurrentDay(const std::vector<FetchedRate>& rates) {
  // An empty answer leaves newest at kBeforeAllDays, and subtracting the days from that half-range
  // value cannot overflow.
  std::int32_t newest = kBeforeAllDays;
  for (const FetchedRate& rate : rates) newest = std::max(newest, DayOfText(rate.date));
  return newest - kCurrentRateDays;
}

bool FarApart(Real6 oldRate, Real6 newRate) {
  if (IsZeroAmount(oldRate)) return false;  // no rate before: nothing to compare with
  const Extended o = oldRate < 0 ? -Extended(oldRate) : Extended(oldRate);
  const Extended n = newRate;
  // With an old rate of 1, a new rate of 10.5 or 0.09 is suspect, and exactly 10 is not.
  return n > o * kSuspectRateFactor || n * kSuspectRateFactor < o;
}

RateRow RowFor(const CurrencyRegister& slots, int slot, const std::vector<FetchedRate>& rates,
               std::int32_t firstCurrentDay) {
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
    row.status = PlanStatus::NotInAnswer;
    return row;
  }
  // The date is set before the closed check so a closed row can show when the series stopped.
  row.date = rate->date;
  if (DayOfText(rate->date) < firstCurrentDay) {
    row.status = PlanStatus::Closed;
    return row;
  }
  row.newRate = rate->rate;
  if (IsZeroAmount(rate->rate)) {
    row.status = PlanStatus::TooSmall;
    return row;
  }
  // Equal means the same six stored bytes, not merely a close value.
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

// The empty start compares below any date, so the first taken row's date replaces it.
std::string RatesPlan::Date() const {
  std::string newest;
  // yyyy-mm-dd compares as text in date order.
  for (const RateRow& row : rows)
    if (row.Taken() && row.date > newest) newest = row.date;
  return newest;
}

bool RatesPlan::Toggle(std::size_t row) {
  if (row >= rows.size() || !rows[row].Offered()) return false;
  rows[row].marked = !rows[row].marked;
  return true;
}

Outcome CheckAnswerDates(const std::vector<FetchedRate>& rates, const CivilDate& today) {
  const std::int32_t todayNumber = DayNumber(today);
  const FetchedRate* newest = nullptr;
  for (const FetchedRate& rate : rates) {
    // For today 26 April, a rate dated the 27th passes and the 28th fails. A date that cannot be
    // read counts as before all days and passes this check.
    if (DayOfText(rate.date) > todayNumber + 1)
      return Failure{"Riksbankens svar har ett datum som inte har kommit än för SEK" + rate.code + "PMI: " + rate.date +
                     "."};
    if (!newest || rate.date > newest->date) newest = &rate;
  }
  // An empty answer passes, and a newest rate exactly kOldestAnswerDays old is still accepted.
  if (newest && DayOfText(newest->date) < todayNumber - kOldestAnswerDays)
    return Failure{"Riksbankens svar har inga aktuella kurser: den senaste är från " + newest->date + "."};
  return {};
}

RatesPlan MakeRatesPlan(const CurrencyRegister& slots, const std::vector<FetchedRate>& rates) {
  RatesPlan plan;
  const std::int32_t firstCurrentDay = FirstCurrentDay(rates);
  // One row per slot in order, so a row's index equals its slot, which Toggle relies on.
  for (int slot = 0; slot < kCurrencySlots; ++slot) plan.rows.push_back(RowFor(slots, slot, rates, firstCurrentDay));
  return plan;
}

void ApplyRatesPlan(const RatesPlan& plan, CurrencyRegister& reg) {
  for (const RateRow& row : plan.rows)
    if (row.Taken()) reg.SetRateInSek(row.slot, row.newRate);
  const std::string date = plan.Date();
  // With nothing taken the register keeps its old update date.
  if (!date.empty()) reg.SetUpdateDate(date);
}

RateRowTexts RowTexts(const RateRow& row) {
  RateRowTexts texts;
  texts.code = row.code;
  texts.oldRate = RateCellText(row.oldRate);
  // These are the statuses for which RowFor set newRate.
  const bool hasNew =
      row.status == PlanStatus::NewRate || row.status == PlanStatus::SameRate || row.status == PlanStatus::TooSmall;
  texts.newRate = hasNew ? RateCellText(row.newRate) : std::string();
  texts.date = row.date;
  switch (row.status) {
    case PlanStatus::NewRate: texts.note = row.suspect ? "OBS! över 10 gånger" : "ny kurs"; break;
    case PlanStatus::SameRate: texts.note = "oförändrad"; break;
    case PlanStatus::NotInAnswer: texts.note = "saknas i svaret"; break;
    case PlanStatus::Closed: texts.note = "stängd sedan " + row.date; break;
    case PlanStatus::NoCode: texts.note = "tom rad"; break;
    case PlanStatus::TooSmall: texts.note = "under 0,009"; break;
  }
  return texts;
}

std::string SuspectQuestion(const RateRow& row) {
  return "Kursen för " + row.code + " (" + RateCellText(row.oldRate) + " blir " + RateCellText(row.newRate) +
         ") skiljer sig mer än " + std::to_string(kSuspectRateFactor) +
         " gånger från registrets. Ta in Riksbankens kurs för " + row.code + " ändå?";
}

}  // namespace numora
