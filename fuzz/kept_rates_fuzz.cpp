// The reader of Kurser.txt on arbitrary bytes. It may not crash nor throw; a refusal names
// the file and keeps nothing; what it accepts is written back by the writer to a file it
// reads again as the same lines, and every day it knows answers a lookup without a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "currency/day_rate.h"
#include "currency/kept_rates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace numora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Result<KeptRates> read = ReadKeptRates(bytes);
  if (!read.ok()) {
    if (read.failure().message.rfind("Kurser.txt", 0) != 0) std::abort();
    return 0;
  }
  const KeptRates& rates = read.value();
  if (rates.Size() > kMaxKeptRates) std::abort();
  const std::string written = KeptRatesText(rates);
  const Result<KeptRates> again = ReadKeptRates(written);
  if (!again.ok() || again.value().Lines() != rates.Lines() || KeptRatesText(again.value()) != written) std::abort();
  const CivilDate today{2026, 12, 16};
  for (const auto& [key, value] : rates.Lines()) {
    const Result<DayRateQuestion> question =
        AskDayRate(CurrencyOfSeries(key.second).value_or(""), *DateOfText(key.first), today);
    if (!question.ok()) continue;
    const DayRateQuestion& asked = question.value();
    const auto known = KnownRates(rates, asked.series, asked.from, asked.to);
    if (!known) continue;
    if (!CheckAnswerDays(*known, asked).ok()) std::abort();
    const Result<DayRate> choice = ChooseDayRate(*known, asked, today);
    if (value != kNoRateMark && (!choice.ok() || choice.value().rate.date != key.first)) std::abort();
  }
  return 0;
}
