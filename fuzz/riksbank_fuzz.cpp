// The reader of the bank's rates answer on arbitrary bytes, the check of its dates and the
// plan made from what it read. None may crash nor throw; a refusal says why; what it
// accepts is a list of currencies, each once, with a calendar date and a positive rate; a
// plan offers only rates of the answer's newest days; and a plan taken into a register,
// with any row left out, changes only the rates it takes and the update date, which is
// the newest date taken.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "currency/day_rate.h"
#include "currency/rates_plan.h"
#include "currency/riksbank_answer.h"

namespace {

numora::CurrencyRegister SomeRegister() {
  numora::CurrencyRegister reg;
  const char* codes[numora::kCurrencySlots] = {"EUR", "USD", "GBP", "NOK", "", "CHF", "jpy", "XAU", "ISK", "CAD"};
  for (int slot = 0; slot < numora::kCurrencySlots; ++slot) {
    reg.SetCurrencyCode(slot, codes[slot]);
    reg.SetRateInSek(slot, static_cast<numora::Extended>(slot) + 0.5L);
  }
  return reg;
}

}  // namespace

// The bank's answer for one series' days: a refusal says why; what is accepted is the
// series' currency, each date once, and the choice of a day among them never faults
// unless a date lies outside the days asked.
void CheckSeriesAnswer(std::string_view bytes) {
  using namespace numora;
  const RatesAnswer answer = ReadSeriesAnswer(bytes, "SEKEURPMI");
  if (!answer.ok()) {
    if (answer.failure().message.rfind("Riksbankens svar", 0) != 0) std::abort();
    return;
  }
  std::set<std::string> dates;
  for (const FetchedRate& rate : answer.value())
    if (rate.code != "EUR" || !dates.insert(rate.date).second || !DateOfText(rate.date)) std::abort();
  const DayRateQuestion question = AskDayRate("EUR", {2025, 4, 30}, {2026, 12, 16}).value();
  const Outcome answers = CheckAnswerDays(answer.value(), question);
  const Result<DayRate> choice = ChooseDayRate(answer.value(), question, {2026, 12, 16});
  bool outside = false;
  for (const std::string& date : dates) outside = outside || date < "2025-04-20" || date > "2025-04-30";
  if (answers.ok() == outside || (outside && choice.ok()) || (choice.ok() && choice.value().rate.date > "2025-04-30"))
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numora;
  CheckSeriesAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  const RatesAnswer answer = ReadRatesAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!answer.ok()) {
    if (answer.failure().message.rfind("Riksbankens svar", 0) != 0) std::abort();
    return 0;
  }
  const std::vector<FetchedRate>& rates = answer.value();
  if (rates.empty()) std::abort();
  std::set<std::string> codes;
  for (const FetchedRate& rate : rates) {
    if (CurrencyOfSeries("SEK" + rate.code + "PMI") != rate.code || !codes.insert(rate.code).second) std::abort();
    if (rate.date.size() != 10 || rate.valueText.empty() || !(Extended(rate.rate) >= 0)) std::abort();
  }
  const Outcome dates = CheckAnswerDates(rates, CivilDate{2026, 12, 16});
  if (!dates.ok() && dates.failure().message.rfind("Riksbankens svar", 0) != 0) std::abort();
  const CurrencyRegister before = SomeRegister();
  RatesPlan plan = MakeRatesPlan(before, rates);
  if (plan.rows.size() != static_cast<std::size_t>(kCurrencySlots)) std::abort();
  std::string newest;
  for (const FetchedRate& rate : rates) newest = std::max(newest, rate.date);
  for (const RateRow& row : plan.rows)
    if (row.Offered() && row.date > newest) std::abort();
  // Leave out a row chosen by the input itself, as Space would.
  if (size > 0 && plan.Toggle(data[0] % kCurrencySlots) && plan.rows[data[0] % kCurrencySlots].Taken()) std::abort();
  CurrencyRegister after = before;
  ApplyRatesPlan(plan, after);
  for (const RateRow& row : plan.rows) {
    const Real6 expected = row.Taken() ? row.newRate : before.RateInSek(row.slot);
    if (after.RateInSek(row.slot).bytes() != expected.bytes()) std::abort();
  }
  std::string taken;
  for (const RateRow& row : plan.rows)
    if (row.Taken()) taken = std::max(taken, row.date);
  if (plan.Date() != taken || (plan.AnyTaken() && after.UpdateDate() != taken)) std::abort();
  for (std::size_t i = reg::kVatRate1; i < kRegisterSize; ++i) {
    const bool rate = i >= reg::kRatesInSek && i < reg::kSlotsEnd;
    if (!rate && after.bytes()[i] != before.bytes()[i]) std::abort();
  }
  return 0;
}
