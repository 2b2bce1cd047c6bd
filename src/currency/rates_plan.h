#pragma once
// What the bank's rates would change in the register, slot by slot, before anything is
// changed: the user sees the plan, leaves out any row, and takes the rest (Enter) or
// leaves it all (Esc).
//
// The bank's answer lists every series its currency group ever had: today's, and closed
// currencies with their last dates (DEM 2002-02-28, RUB 2022-03-25). Only a rate of the
// answer's newest days is today's; an older one is shown as closed and never taken.
#include <cstddef>
#include <string>
#include <vector>

#include "core/amounts.h"
#include "core/real6.h"
#include "currency/register.h"
#include "currency/riksbank_answer.h"
#include "platform/result.h"

namespace numora {

enum class PlanStatus {
  NewRate,      // the bank's rate differs from the slot's
  SameRate,     // the bank's rate is the slot's
  NotInAnswer,  // the answer has no series for the slot's code
  Closed,       // the answer's rate for the code is older than its newest days: a closed series
  NoCode,       // an empty slot
  TooSmall,     // below 0.009, which the register reads as "no rate": the slot keeps its own
};

// A rate this many times larger or smaller than the slot's is shown with a warning and
// taken only once the user has confirmed it: a slot may hold hundreds of a currency.
inline constexpr int kSuspectRateFactor = 10;
// A rate is today's when it is at most this many days older than the answer's newest:
// the bank's last few banking days, over a long weekend or Christmas.
inline constexpr int kCurrentRateDays = 7;
// An answer whose newest rate is older than this is not the bank's latest (the bank
// publishes every banking day): as old as the age warning of the pages.
inline constexpr int kOldestAnswerDays = 30;

struct RateRow {
  int slot = 0;
  std::string code;  // the slot's code, as the register holds it
  Real6 oldRate;
  Real6 newRate;     // the bank's rate (NewRate, SameRate, TooSmall)
  std::string date;  // the bank's date of its rate for the code (all but NotInAnswer, NoCode)
  PlanStatus status = PlanStatus::NotInAnswer;
  bool suspect = false;  // more than kSuspectRateFactor from a slot rate that is not zero
  bool marked = true;    // the user's choice: an offered rate left out is not taken

  // The bank's rate may go into the slot.
  bool Offered() const { return status == PlanStatus::NewRate || status == PlanStatus::SameRate; }
  bool Taken() const { return Offered() && marked; }
};

struct RatesPlan {
  std::vector<RateRow> rows;  // one per slot, in slot order

  bool AnyTaken() const;
  bool AnySuspect() const;  // among the rows taken
  // The update date the register gets: the newest date of the rates taken, the date of
  // the bank's latest rates. Empty when none is taken.
  std::string Date() const;
  // Marks a row left out, or takes it again; false for a row that offers nothing.
  bool Toggle(std::size_t row);
};

// Whether the answer's dates make sense on `today`; the failure says why not, in Swedish:
// a rate dated after tomorrow (no clock is that far off), or an answer whose newest rate
// is older than kOldestAnswerDays.
Outcome CheckAnswerDates(const std::vector<FetchedRate>& rates, const CivilDate& today);

// Codes are compared without regard to case or surrounding blanks ("eur " is EUR).
RatesPlan MakeRatesPlan(const CurrencyRegister& slots, const std::vector<FetchedRate>& rates);
// The taken rates into `reg`, and its update date := plan.Date(); nothing else changes.
void ApplyRatesPlan(const RatesPlan& plan, CurrencyRegister& reg);

// The columns of one row as the list shows them: code, old rate, new rate (rates as the
// register's rate cells show them), date and a note.
struct RateRowTexts {
  std::string code;
  std::string oldRate;
  std::string newRate;
  std::string date;
  std::string note;
};
RateRowTexts RowTexts(const RateRow& row);
// The question asked before a suspect rate is taken; it decides that row alone.
std::string SuspectQuestion(const RateRow& row);

}  // namespace numora
