// Rates that say their age: more than 30 days before today, the update date gets a hint.
#include <gtest/gtest.h>

#include "currency/conversion.h"

namespace numora {
namespace {

TEST(RateAge, DaysFromTheUpdateDate) {
  const CivilDate today{2026, 12, 16};
  struct Case {
    const char* date;
    std::optional<int> days;
    const char* hint;
  } cases[] = {
      {"2026-12-16", 0, ""},
      {"2026-11-16", 30, ""},  // 30 days is not more than 30
      {"2026-11-15", 31, "(31 dagar sedan)"},
      {"2025-12-16", 365, "(365 dagar sedan)"},
      {"2024-02-29", 1021, "(1021 dagar sedan)"},
      {"2027-01-01", -16, ""},  // a date ahead of the clock says nothing
      {"", std::nullopt, ""},
      {"261201", std::nullopt, ""},
      {"2026-13-01", std::nullopt, ""},
      {"2026-02-30", std::nullopt, ""},
      {"2026/12/01", std::nullopt, ""},
      {"20x6-12-01", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RateAgeDays(c.date, today), c.days) << c.date;
    EXPECT_EQ(RateAgeHint(c.date, today), c.hint) << c.date;
  }
}

}  // namespace
}  // namespace numora
