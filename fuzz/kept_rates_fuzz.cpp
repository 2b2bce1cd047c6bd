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
  const KeptRatesRead read = ReadKeptRates(bytes);
  if (!read.ok) {
    if (read.message.rfind("Kurser.txt", 0) != 0 || read.rates.Size() != 0) std::abort();
    return 0;
  }
  if (read.rates.Size() > kMaxKeptRates) std::abort();
  const std::string written = KeptRatesText(read.rates);
  const KeptRatesRead again = ReadKeptRates(written);
  if (!again.ok || again.rates.Lines() != read.rates.Lines() || KeptRatesText(again.rates) != written) std::abort();
  const CivilDate today{2026, 12, 16};
  for (const auto& [key, value] : read.rates.Lines()) {
    const DayRateQuestion question =
        AskDayRate(CurrencyOfSeries(key.second).value_or(""), *DateOfText(key.first), today);
    if (!question.ok) continue;
    const auto known = KnownRates(read.rates, question.series, question.from, question.to);
    if (!known) continue;
    const DayRateChoice choice = ChooseDayRate(*known, question, today);
    if (choice.badAnswer || (value != kNoRateMark && (!choice.ok || choice.rate.date != key.first))) std::abort();
  }
  return 0;
}
