#pragma once
// What the bank's rates would change in the register, slot by slot, before anything is
// changed: the user sees the plan and takes it (Enter) or leaves it (Esc).
#include <string>
#include <vector>

#include "core/real6.h"
#include "currency/register.h"
#include "currency/riksbank_answer.h"

namespace numora {

enum class PlanStatus {
  NewRate,       // the bank's rate differs from the slot's
  SameRate,      // the bank's rate is the slot's
  NotPublished,  // the bank has no rate for the slot's code
  NoCode,        // an empty slot
  TooSmall,      // below 0.009, which the register reads as "no rate": the slot keeps its own
};

// A rate this many times larger or smaller than the slot's is shown with a warning and
// taken only once the user has confirmed it: a slot may hold hundreds of a currency.
inline constexpr int kSuspectRateFactor = 10;

struct RateRow {
  int slot = 0;
  std::string code;  // the slot's code, as the register holds it
  Real6 oldRate;
  Real6 newRate;     // the bank's rate (NewRate, SameRate, TooSmall)
  std::string date;  // the bank's date of that rate
  PlanStatus status = PlanStatus::NotPublished;
  bool suspect = false;  // more than kSuspectRateFactor from a slot rate that is not zero

  bool Taken() const { return status == PlanStatus::NewRate || status == PlanStatus::SameRate; }
};

struct RatesPlan {
  std::vector<RateRow> rows;  // one per slot, in slot order
  // The update date the register gets: the oldest date of the rates taken, so that the
  // age the pages show is never younger than the oldest rate. Empty when none is taken.
  std::string date;

  bool AnyTaken() const;
  bool AnySuspect() const;
};

// Codes are compared without regard to case or surrounding blanks ("eur " is EUR).
RatesPlan MakeRatesPlan(const CurrencyRegister& slots, const std::vector<FetchedRate>& rates);
// The taken rates into `reg`, and its update date := plan.date; nothing else changes.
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
// The question asked before suspect rates are taken.
std::string SuspectQuestion(const RatesPlan& plan);

}  // namespace numora
