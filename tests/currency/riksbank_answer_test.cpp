// The bank's answer read into rates: the fixtures in the bank's own format, each kind of
// answer the reader refuses, and the rates as exact as a typed rate cell.
#include "currency/riksbank_answer.h"

#include <gtest/gtest.h>

#include "currency/conversion.h"
#include "support/fixtures.h"

namespace numora {
namespace {

using testing::RiksbankFixture;

// The rate a user gets by typing the bank's digits into the register's rate cell.
Real6 TypedRate(std::string text) {
  // The bank writes a full stop as its decimal mark, while the rate cell's text uses a comma
  // (RateCellText gives "0,05900"), so each full stop is turned into a comma, as a user would type
  // it, before the cell reads the text.
  for (char& c : text)
    if (c == '.') c = ',';
  // When the cell refuses the text, the EXPECT below fails the test. A default Real6 is still
  // returned so that the caller's comparison runs and reports its own mismatch.
  const std::optional<Real6> rate = ReadRateCell(text);
  EXPECT_TRUE(rate.has_value()) << text;
  return rate.value_or(Real6());
}

// Linear search that returns the first rate with the code, or nullptr when no rate has it. It
// reads answer.value(), so callers use it only after asserting answer.ok(), and they assert
// non-null before dereferencing.
const FetchedRate* Find(const RatesAnswer& answer, const std::string& code) {
  for (const FetchedRate& rate : answer.value())
    if (rate.code == code) return &rate;
  return nullptr;
}

// The group's answer lists every series it ever had: today's 29 currencies, 23 closed ones
// with their last dates, and SEKETT (one krona), which names no currency.
TEST(RatesAnswer, GroupOfTheBankGivesEveryCurrencyWithItsDateAndDigits) {
  const RatesAnswer answer = ReadRatesAnswer(RiksbankFixture("latest_group130.json"));
  ASSERT_TRUE(answer.ok()) << answer.failure().message;
  // 29 current and 23 closed currencies give 52. The one-krona series adds nothing because it
  // names no currency.
  ASSERT_EQ(answer.value().size(), 52u);
  EXPECT_EQ(answer.value().front().code, "ATS");
  EXPECT_EQ(answer.value().front().date, "2002-02-28");
  // The one-krona series is dropped rather than read as a currency with the letters between its
  // prefix and suffix.
  EXPECT_EQ(Find(answer, "ETT"), nullptr);
  ASSERT_NE(Find(answer, "RUB"), nullptr);
  // A closed currency stays in the list with the date of its last observation instead of being
  // dropped as old.
  EXPECT_EQ(Find(answer, "RUB")->date, "2022-03-25");
  const FetchedRate* eur = Find(answer, "EUR");
  ASSERT_NE(eur, nullptr);
  EXPECT_EQ(eur->date, "2026-12-15");
  // valueText keeps the digits exactly as the bank wrote them, for display beside the parsed rate.
  EXPECT_EQ(eur->valueText, "10.888");
  // Comparing bytes rather than numbers demands the very same stored Real6 that typing the digits
  // would give, with no rounding difference.
  EXPECT_EQ(eur->rate.bytes(), TypedRate("10.888").bytes());
  const FetchedRate* jpy = Find(answer, "JPY");
  ASSERT_NE(jpy, nullptr);
  EXPECT_EQ(jpy->rate.bytes(), TypedRate("0.059").bytes());
  // The rate cell always shows five decimals with a comma, so 0.059 reads back as "0,05900".
  EXPECT_EQ(RateCellText(jpy->rate), "0,05900");
}

// The bank's answer for one series is {date, value}: it says no currency, so it is no
// answer to the group's question.
TEST(RatesAnswer, OneSeriesAnswerNamesNoCurrencyAndIsRefused) {
  // Both a real fixture and a hand-written top-level object are refused: the group's answer must
  // be an array, and a single object is reported with its own message.
  for (const std::string& body :
       {RiksbankFixture("latest_one_series.json"),
        std::string("{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":10.888}")}) {
    const RatesAnswer answer = ReadRatesAnswer(body);
    EXPECT_FALSE(answer.ok()) << body;
    // Here the whole message is checked, not just a part of it, because this case has a wording of
    // its own.
    EXPECT_EQ(answer.failure().message,
              "Riksbankens svar har inte den väntade formen: en enda observation utan valuta, där listan över "
              "valutagruppens kurser väntades.");
  }
}

// Every number the bank may write with up to five decimals becomes exactly the rate the
// same digits typed into the register would: never a double in between.
TEST(RatesAnswer, RateIsTheTypedRateOfTheSameDigits) {
  // The digits cover an integer ("1"), one decimal, four and five decimals, and the largest value
  // the register holds (seven integer and five decimal digits). One more integer digit is refused
  // further down.
  for (const char* digits :
       {"10.888", "0.059", "0.07532", "1", "0.1", "12345.67891", "9999999.99999", "0.00901", "11.05", "1.4594"}) {
    const RatesAnswer answer =
        ReadRatesAnswer(std::string("[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":") + digits + "}]");
    ASSERT_TRUE(answer.ok()) << digits << ": " << answer.failure().message;
    EXPECT_EQ(answer.value()[0].rate.bytes(), TypedRate(digits).bytes()) << digits;
    // The kept text is the bank's digits unchanged, with no reformatting to a fixed number of
    // decimals.
    EXPECT_EQ(answer.value()[0].valueText, digits);
  }
}

// Each body is valid JSON that differs from the fixtures' layout, and each must still yield
// exactly one currency rate with the expected code and value.
TEST(RatesAnswer, WhatJsonAllowsAndTheBankMightSendIsRead) {
  struct Case {
    const char* body;
    const char* code;
    Extended rate;
  };
  const Case cases[] = {
      {" \r\n\t[ { \"value\" : 10.888 , \"date\" : \"2026-12-15\" , \"seriesId\" : \"SEKEURPMI\" } ] \n", "EUR",
       10.888L},
      {"[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":1.0888E1,\"unit\":\"SEK\",\"extra\":[1,{}]}]",
       "EUR", 10.888L},
      {"[{\"seriesId\":\"SEK\\u0055SDPMI\",\"date\":\"2026-12-15\",\"value\":10.4167}]", "USD", 10.4167L},
      {"[{\"seriesId\":\"SECBREPOEFF\",\"date\":\"2026-12-15\",\"value\":-0.5},"
       "{\"seriesId\":\"SEKNOKPMI\",\"date\":\"2026-12-15\",\"value\":0.9312,\"note\":\"v\\u00e4gledande "
       "\\ud83d\\ude00\"}]",
       "NOK", 0.9312L},
  };
  for (const Case& c : cases) {
    const RatesAnswer answer = ReadRatesAnswer(c.body);
    ASSERT_TRUE(answer.ok()) << c.body << ": " << answer.failure().message;
    // The size of one shows that the non-currency series in the last case is skipped rather than
    // refused, even though its value is negative.
    ASSERT_EQ(answer.value().size(), 1u) << c.body;
    EXPECT_EQ(answer.value()[0].code, c.code);
    // The expected value goes through the Real6 constructor from a long double, so exponent and
    // plain notation must land on the same stored bytes.
    EXPECT_EQ(answer.value()[0].rate.bytes(), Real6(c.rate).bytes()) << c.body;
  }
}

// Builds a one-entry array for the SEKEURPMI series. The date is spliced in as raw JSON, so
// callers pass its quotes themselves, which lets a case send an unquoted number as the date.
std::string One(const std::string& value, const std::string& date = "\"2026-12-15\"") {
  return "[{\"seriesId\":\"SEKEURPMI\",\"date\":" + date + ",\"value\":" + value + "}]";
}

// Each bad body must be refused with a message that contains the case's text and starts with the
// common prefix of all answer failures.
TEST(RatesAnswer, EveryBadAnswerIsRefusedWithWhatIsWrong) {
  struct Case {
    std::string body;
    const char* says;
  };
  // The cases cover: character positions counted from 1 (an empty body ends at 1, and the "x" in
  // "[] x" is at 4); nesting 100 deep refused; a broken UTF-8 sequence, a lone surrogate and a raw
  // newline inside a string; a leading zero and a trailing point; a truncated word; a non-array
  // top level; missing, repeated and mistyped members; non-positive or overflowing values; quoted
  // or null values; an eight-digit integer part; impossible or differently formatted dates; a
  // series given twice; no currency series at all; and one byte over the size limit.
  const Case cases[] = {
      {"", "inte läsbar JSON (svaret tar slut vid tecken 1)"},
      {"<html><body>Too Many Requests</body></html>", "inte läsbar JSON"},
      {"[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":10.888}", "inte läsbar JSON"},
      {"[] x", "inte läsbar JSON (text efter slutet vid tecken 4)"},
      {std::string(100, '[') + std::string(100, ']'), "för djupt nästlat"},
      {"[{\"seriesId\":\"SEK\xC3\x28PMI\"}]", "felaktig UTF-8"},
      {"[{\"seriesId\":\"\\ud800\"}]", "felaktig teckenkod"},
      {"[{\"seriesId\":\"a\nb\"}]", "styrtecken i text"},
      {"[01.5]", "inte läsbar JSON"},
      {"[1.]", "siffra väntades"},
      {"[tru]", "okänt ord"},
      {"\"SEKEURPMI\"", "inte den väntade formen: en lista av kurser väntades"},
      {"[1]", "post 1 är inte ett objekt"},
      {"[{\"date\":\"2026-12-15\",\"value\":1}]", "post 1 saknar seriesId"},
      {"[{\"seriesId\":\"SEKEURPMI\",\"value\":1}]", "post 1 saknar date"},
      {"[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\"}]", "post 1 saknar value"},
      {"[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":1,\"value\":2}]", "post 1 har value två gånger"},
      {"[{\"seriesId\":7,\"date\":\"2026-12-15\",\"value\":1}]", "seriesId är inte en text"},
      {One("-10.888"), "kurs för SEKEURPMI som inte är ett positivt tal: \"-10.888\""},
      {One("0"), "inte är ett positivt tal"},
      {One("0.0e5"), "inte är ett positivt tal"},
      {One("1e99999"), "inte är ett positivt tal"},
      {One("\"10.888\""), "kurs för SEKEURPMI som inte är ett tal: \"10.888\""},
      {One("null"), "som inte är ett tal: null"},
      {One("10000000"), "större än registret rymmer"},
      {One("10.888", "\"2026-13-01\""), "felaktigt datum för SEKEURPMI: \"2026-13-01\""},
      {One("10.888", "\"2026-02-30\""), "felaktigt datum"},
      {One("10.888", "\"15/12/2026\""), "felaktigt datum"},
      {One("10.888", "\"2026-12-15T00:00:00\""), "felaktigt datum"},
      {One("10.888", "20261215"), "felaktigt datum för SEKEURPMI: inte en text"},
      {"[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":1},"
       "{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-14\",\"value\":2}]",
       "SEKEURPMI finns två gånger"},
      {"[]", "innehåller inga valutakurser"},
      {"[{\"seriesId\":\"SECBREPOEFF\",\"date\":\"2026-12-15\",\"value\":4}]", "innehåller inga valutakurser"},
      {std::string(kMaxRatesAnswerBytes + 1, ' '), "större än 1 MB"},
  };
  // Bodies are cut to 80 characters in failure output, because the last case is more than a
  // megabyte of spaces.
  for (const Case& c : cases) {
    const RatesAnswer answer = ReadRatesAnswer(c.body);
    EXPECT_FALSE(answer.ok()) << c.body.substr(0, 80);
    // Only a substring is required, so a case can name just the part of the message that tells it
    // apart from the others.
    EXPECT_NE(answer.failure().message.find(c.says), std::string::npos)
        << c.body.substr(0, 80) << "\n  says: " << answer.failure().message << "\n  expected: " << c.says;
    // rfind with position 0 only checks whether the message starts with the prefix, so a prefix of
    // 0 means the message begins with it.
    EXPECT_EQ(answer.failure().message.rfind("Riksbankens svar", 0), 0u) << answer.failure().message;
  }
}

// Together with the one-byte-larger case above, this pins the size limit as inclusive: a body of
// exactly kMaxRatesAnswerBytes is read.
TEST(RatesAnswer, OneMegabyteIsStillRead) {
  std::string body = "[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":10.888}]";
  // The padding is trailing whitespace, which JSON allows after the top-level value, so only the
  // size is being tested.
  body += std::string(kMaxRatesAnswerBytes - body.size(), ' ');
  EXPECT_TRUE(ReadRatesAnswer(body).ok());
}

// Only an exact SEK prefix, three upper-case ASCII letters and a PMI suffix name a currency.
TEST(RatesAnswer, CurrencyOfASeries) {
  EXPECT_EQ(CurrencyOfSeries("SEKEURPMI"), "EUR");
  EXPECT_EQ(CurrencyOfSeries("SEKJPYPMI"), "JPY");
  // The rejected names are: a rate series, a name one letter short, lower case, one letter too
  // long, the currencies in reverse order, a non-ASCII sign and the empty name.
  for (const char* other : {"SECBREPOEFF", "SEKEURPM", "SEKeurPMI", "SEKEURPMIX", "EURSEKPMI", "SEK€PMI", ""})
    EXPECT_FALSE(CurrencyOfSeries(other).has_value()) << other;
}

// A non-empty environment value wins. An empty or null one falls back to the kept setting, and an
// empty or absent setting gives the bank's default address.
TEST(RatesAddress, EnvironmentThenSettingThenDefault) {
  const std::optional<std::string> kept = "https://spegel.example/swea/v1";
  EXPECT_EQ(ChosenRatesAddress("http://127.0.0.1:8080/v1", kept), "http://127.0.0.1:8080/v1");
  EXPECT_EQ(ChosenRatesAddress("", kept), "https://spegel.example/swea/v1");
  EXPECT_EQ(ChosenRatesAddress(nullptr, kept), "https://spegel.example/swea/v1");
  EXPECT_EQ(ChosenRatesAddress(nullptr, std::string()), "https://api.riksbank.se/swea/v1");
  EXPECT_EQ(ChosenRatesAddress(nullptr, std::nullopt), "https://api.riksbank.se/swea/v1");
}

TEST(RatesAddress, OnlyHttpsAndTheLocalTestServer) {
  for (const char* good : {"https://api.riksbank.se/swea/v1", "https://proxy.example:8443", "http://127.0.0.1",
                           "http://127.0.0.1:45678/swea/v1", "http://127.0.0.1/x"})
    EXPECT_TRUE(CheckRatesAddress(good).ok()) << good;
  for (const char* bad : {"http://api.riksbank.se/swea/v1", "ftp://127.0.0.1/", "http://127.0.0.1.example.com/",
                          "http://127.0.0.1@evil/", "http://127.0.0.1:/", "http://127.0.0.1:123456",
                          "http://localhost:80/", "https://", "https:///x", "https://a b", "api.riksbank.se", ""})
    EXPECT_FALSE(CheckRatesAddress(bad).ok()) << bad;
}

// The key is sent for https to the bank's own host with no port and no user part, whatever the
// path. A local address gets it only when the same address came from the environment for this run.
// Mirrors, look-alike hosts and plain http get no key.
TEST(RatesAddress, TheKeyGoesOnlyToTheBankAndToATestServerOfTheRun) {
  const char* local = "http://127.0.0.1:8080/v1";
  struct Case {
    const char* base;
    const char* fromEnvironment;
    bool key;
  };
  const Case cases[] = {
      {"https://api.riksbank.se/swea/v1", nullptr, true},
      {"https://api.riksbank.se", nullptr, true},
      {"https://api.riksbank.se/annan/v2", nullptr, true},
      {local, local, true},
      {local, nullptr, false},  // a local port from the settings file
      {local, "http://127.0.0.1:9/v1", false},
      {"https://spegel.example/swea/v1", nullptr, false},
      {"https://spegel.example/swea/v1", "https://spegel.example/swea/v1", false},
      {"https://api.riksbank.se.example.org/swea/v1", nullptr, false},
      {"https://api.riksbank.se:8443/swea/v1", nullptr, false},
      {"https://api.riksbank.se@example.org/swea/v1", nullptr, false},
      {"http://api.riksbank.se/swea/v1", nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyGoesTo(c.base, c.fromEnvironment), c.key) << c.base << " from " << (c.fromEnvironment ? "env" : "-");
}

// The group path is appended after trailing slashes are removed, so "v1//" does not end up with a
// doubled slash.
TEST(RatesAddress, LatestRatesOfTheCurrencyGroup) {
  EXPECT_EQ(LatestRatesUrl("https://api.riksbank.se/swea/v1"),
            "https://api.riksbank.se/swea/v1/Observations/Latest/ByGroup/130");
  EXPECT_EQ(LatestRatesUrl("http://127.0.0.1:9/v1//"), "http://127.0.0.1:9/v1/Observations/Latest/ByGroup/130");
}

}  // namespace
}  // namespace numora
