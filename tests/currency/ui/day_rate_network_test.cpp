// "Kurs för en dag…" over a real network connection, against a server of the test's own on
// 127.0.0.1 that answers as the bank does (…/Observations/{series}/{from}/{to}: the
// series' banking days in the interval, HTTP 204 when there are none), from the series
// kept in tests/data/riksbank/. The server counts the calls: a day kept in Kurser.txt is
// answered without one. The register file stays byte for byte as it was throughout.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>

#include "core/entry_format.h"
#include "currency/conversion.h"
#include "currency/kept_rates.h"
#include "currency/ui/rate_fetch.h"
#include "kit/entry_field.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/local_http_server.h"

namespace numora {
namespace {

using testing::Bytes;
using testing::FormFixture;
using testing::LocalHttpServer;
using testing::Response;
using testing::RiksbankFixture;

// The bank: the days of the asked series within from..to, in its own form.
LocalHttpServer::Reply BankAnswer(const QByteArray& request) {
  // The pattern is anchored at GET and needs a space after the to-date, so only a request line
  // ending in series/from/to is answered. The series must be SEK, three capitals, then PMI, as in
  // SEKEURPMI.
  static const QRegularExpression asked(
      QStringLiteral("^GET /swea/v1/Observations/(SEK[A-Z]{3}PMI)/(\\d{4}-\\d\\d-\\d\\d)/(\\d{4}-\\d\\d-\\d\\d) "));
  // Latin-1 turns every request byte into one character, so the ASCII-only pattern can match any
  // bytes the client sends.
  const QRegularExpressionMatch match = asked.match(QString::fromLatin1(request));
  if (!match.hasMatch()) return Bytes(Response(404, "{\"statusCode\":404}"));
  const std::string series = match.captured(1).toStdString();
  const std::filesystem::path file =
      std::filesystem::path(NUMORA_TEST_DATA) / "riksbank" / ("series_" + series + ".json");
  // A series with no file under riksbank/ gets the same 404 as a request the pattern rejects.
  if (!std::filesystem::exists(file)) return Bytes(Response(404, "{\"statusCode\":404}"));
  // If the stored series fails to parse, the EXPECT flags it, and the loop below walks an empty
  // vector, so the reply becomes a 204.
  const RatesAnswer all = ReadSeriesAnswer(RiksbankFixture(("series_" + series + ".json").c_str()), series);
  EXPECT_TRUE(all.ok()) << all.failure().message;
  QByteArray body = "[";
  for (const FetchedRate& r : all.ok() ? all.value() : std::vector<FetchedRate>()) {
    // Dates in yyyy-mm-dd order the same as strings and as days, so this keeps from..to with both
    // ends included. For example, 2025-04-16/2025-04-26 keeps Friday 2025-04-25 and drops
    // 2025-04-15.
    if (r.date < match.captured(2).toStdString() || r.date > match.captured(3).toStdString()) continue;
    // A size above 1 means an entry already follows the "[", so commas go only between entries.
    if (body.size() > 1) body += ",\n";
    // The value is copied as the series' own text, so the client gets the bank's digits unchanged,
    // such as 11.062.
    body += "{\"date\": \"" + QByteArray::fromStdString(r.date) +
            "\", \"value\": " + QByteArray::fromStdString(r.valueText) + "}";
  }
  // A body that is still only "[" means no day fell in the interval, and that is answered 204
  // without a body.
  if (body.size() == 1) return Bytes("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
  return Bytes(Response(200, body + "]"));
}

// The fixture points the program at the local server through the address variable and opens the
// day-rate panel on the currency page. After each test it checks that the register bytes are
// unchanged and puts the variable back as it was.
class DayRateOverTheNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both presence and value are saved, because an unset variable and an empty one differ.
    // TearDown restores whichever of the two held.
    hadAddress_ = qEnvironmentVariableIsSet(kRiksbankAddressVariable);
    savedAddress_ = qgetenv(kRiksbankAddressVariable);
    // The lambda reads reply on every request, so a test can switch between a canned answer and
    // the bank partway through. The damaged-file test does this by setting reply to nullptr.
    server.answer = [this](const QByteArray& request) { return reply ? reply(request) : BankAnswer(request); };
    // The address is set before Start and before any lookup, so every fetch in the test goes to
    // 127.0.0.1.
    qputenv(kRiksbankAddressVariable, server.Base().toUtf8());
    // The fetcher is declared before f, so members are destroyed in reverse order and f goes first
    // while the fetcher it points to still exists.
    f.rateFetcher = &fetcher;
    f.Start();
    // The register snapshot is taken after Start, and TearDown compares it with the bytes on disk
    // then.
    registerBefore = f.RegisterBytesOnDisk();
    f.Action(MenuItem::AktiveraValuta)->trigger();
    // Ctrl+D in ValutaIn opens the panel. The ASSERT ends SetUp, and with it the test, if the
    // panel did not appear.
    f.Key("ValutaIn", Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(f.Find("pnlDagskurs")->isVisible());
  }
  void TearDown() override {
    EXPECT_EQ(f.RegisterBytesOnDisk(), registerBefore);
    if (hadAddress_)
      qputenv(kRiksbankAddressVariable, savedAddress_);
    else
      qunsetenv(kRiksbankAddressVariable);
  }

  // Types the day, the code and the amount over what the fields hold, Enter in the
  // amount, and waits until the panel has answered.
  void LookUp(const char* date, const char* code, const char* amount) {
    // The date field takes digits only, so 2025-04-30 is typed as 20250430.
    TypeOver("DagskursDatum", QString::fromLatin1(date).remove(u'-'));
    // Selecting the combo's text first makes the typed code replace the old one rather than extend
    // it.
    f.Find<QComboBox>("DagskursValuta")->lineEdit()->selectAll();
    f.Type("DagskursValuta", QString::fromLatin1(code));
    TypeOver("DagskursBelopp", QString::fromLatin1(amount));
    f.Key("DagskursBelopp", Qt::Key_Return);
    // The wait returns as soon as the status does not start with "Hämtar". Lookups that never
    // fetch therefore return at once, and a fetch gets up to 20 s.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Status().startsWith(QStringLiteral("Hämtar")); }, 20000));
  }
  void TypeOver(const char* field, const QString& text) {
    f.Find<EntryField>(field)->selectAll();
    f.Type(field, text);
  }
  QString Text(const char* label) { return f.Find<QLabel>(label)->text(); }
  QString Status() { return Text("lblDagskursStatus"); }
  QString Sek() { return f.Find<EntryField>("DagskursSek")->text(); }
  QString InCurrency() { return f.Find<EntryField>("DagskursValutaBelopp")->text(); }
  std::filesystem::path Kept() { return f.Dir() / kKeptRatesFileName; }

  LocalHttpServer server;
  std::function<LocalHttpServer::Reply(const QByteArray&)> reply;  // null: the bank
  NetworkRateFetcher fetcher{NetworkRateFetcher::kDefaultTimeout};
  FormFixture f;
  std::string registerBefore;

 private:
  QByteArray savedAddress_;
  bool hadAddress_ = false;
};

// The figures as the currency page makes them of the bank's digits and the amount.
QString PageFigure(const char* digits, Extended amount, bool sek) {
  // The figure is converted and formatted by the same functions the currency page uses, so the
  // expectations follow its rounding. The digits must parse, since the result of RateOfDigits is
  // dereferenced.
  const Conversion c = Convert(Real6(amount), *RateOfDigits(digits));
  // sek chooses the SEK side (given) and otherwise the foreign amount (bought). For example, 1000
  // at 11.062 shows as 11 062,00.
  return QString::fromStdString(ShowRealText(sek ? c.given : c.bought, formats::Amount14()));
}

TEST_F(DayRateOverTheNetwork, EachDayGetsTheLastRateOnOrBeforeItAndSaysWhy) {
  struct Case {
    const char* name;
    const char* date;
    const char* code;
    const char* asked;  // the request's path after Observations/
    const char* rate;   // lblDagskurs
    const char* from;   // lblDagskursDatum
    const char* digits;
    const char* sek;  // 1 000 at the bank's rate, as the page shows it
  };
  // Each asked interval runs from ten days before the day to the day itself. For example,
  // 2025-04-26 asks 2025-04-16/2025-04-26, and the date label names the banking day actually used.
  const Case cases[] = {
      {"a banking day", "2025-04-30", "EUR", "SEKEURPMI/2025-04-20/2025-04-30", "1 EUR = 11,062 SEK",
       "Kursen är från 2025-04-30.", "11.062", "11\u00A0062,00"},
      {"saturday", "2025-04-26", "EUR", "SEKEURPMI/2025-04-16/2025-04-26", "1 EUR = 11,064 SEK",
       "Kursen är från 2025-04-25 (lördag: kursen från fredag 2025-04-25).", "11.064", "11\u00A0064,00"},
      {"sunday", "2025-04-27", "EUR", "SEKEURPMI/2025-04-17/2025-04-27", "1 EUR = 11,064 SEK",
       "Kursen är från 2025-04-25 (söndag: kursen från fredag 2025-04-25).", "11.064", "11\u00A0064,00"},
      {"holiday week", "2025-12-26", "EUR", "SEKEURPMI/2025-12-16/2025-12-26", "1 EUR = 11,081 SEK",
       "Kursen är från 2025-12-23 (fredag 2025-12-26 är ingen bankdag: kursen från tisdag 2025-12-23).", "11.081",
       "11\u00A0081,00"},
      {"today before publication", "2026-12-16", "EUR", "SEKEURPMI/2026-12-06/2026-12-16", "1 EUR = 11,061 SEK",
       "Kursen är från 2026-12-15 (ingen kurs publicerad ännu för i dag: kursen från i går).", "11.061",
       "11\u00A0061,00"},
      {"not in the register", "2025-04-30", "MXN", "SEKMXNPMI/2025-04-20/2025-04-30", "1 MXN = 0,6612 SEK",
       "Kursen är från 2025-04-30.", "0.6612", "661,20"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Kept());  // each day asked of the bank, none answered from the last
    // The count is taken before the lookup, so each case must add exactly one request.
    const int calls = static_cast<int>(server.requests.size());
    LookUp(c.date, c.code, "1000");
    ASSERT_EQ(server.requests.size(), calls + 1) << c.name;
    // The request must name the series and interval exactly and be HTTP/1.1. On failure, the first
    // 80 bytes are shown.
    EXPECT_TRUE(server.requests.back().startsWith("GET /swea/v1/Observations/" + QByteArray(c.asked) + " HTTP/1.1"))
        << c.name << ": " << server.requests.back().left(80).toStdString();
    EXPECT_EQ(Text("lblDagskurs"), QString::fromUtf8(c.rate)) << c.name << " " << Status().toStdString();
    EXPECT_EQ(Text("lblDagskursDatum"), QString::fromUtf8(c.from)) << c.name;
    EXPECT_EQ(Sek(), QString::fromUtf8(c.sek)) << c.name;
    // Checking both the literal and PageFigure ties the page's figure to the shared conversion as
    // well as to the written number.
    EXPECT_EQ(Sek(), PageFigure(c.digits, 1000.0L, true)) << c.name;
    EXPECT_EQ(InCurrency(), PageFigure(c.digits, 1000.0L, false)) << c.name;
    EXPECT_EQ(Status(), QStringLiteral("Hämtad från Riksbanken.")) << c.name;
  }
}

TEST_F(DayRateOverTheNetwork, TheAmountIsRoundedAsTheCurrencyPageRoundsIt) {
  // The amount is typed with a decimal comma, as the field expects.
  LookUp("2025-04-30", "EUR", "1234,56");
  EXPECT_EQ(Sek(), PageFigure("11.062", 1234.56L, true));
  EXPECT_EQ(Sek(), QStringLiteral("13\u00A0656,70"));  // 13 656.70... exactly 13656.70272
  EXPECT_EQ(InCurrency(), QStringLiteral("111,60"));   // 111.603...
}

TEST_F(DayRateOverTheNetwork, ADayKeptIsAnsweredAgainWithoutACall) {
  LookUp("2025-04-26", "EUR", "1000");
  ASSERT_EQ(server.requests.size(), 1);
  const std::string kept = testing::FileBytes(Kept());
  // The kept file must begin with its header line. rfind from position 0 tests only the start.
  EXPECT_EQ(kept.rfind("Numora kurser 1\n", 0), 0u);
  // The Saturday lookup stores Friday's rate and a "-" line for Saturday itself, so both days can
  // later be answered from the file.
  EXPECT_NE(kept.find("2025-04-25;SEKEURPMI;11.064\n2025-04-26;SEKEURPMI;-\n"), std::string::npos) << kept;

  LookUp("2025-04-26", "EUR", "2000");
  EXPECT_EQ(server.requests.size(), 1);
  EXPECT_EQ(Text("lblDagskursDatum"),
            QStringLiteral("Kursen är från 2025-04-25 (lördag: kursen från fredag 2025-04-25)."));
  // 2000 × 11.064 gives 22 128,00, taken from the kept Friday rate.
  EXPECT_EQ(Sek(), QStringLiteral("22\u00A0128,00"));
  EXPECT_TRUE(Status().startsWith(QStringLiteral("Ur Kurser.txt"))) << Status().toStdString();
  // Friday itself is known too; Sunday is not.
  LookUp("2025-04-25", "EUR", "1000");
  EXPECT_EQ(server.requests.size(), 1);
  LookUp("2025-04-27", "EUR", "1000");
  // Sunday was never stored, so looking it up costs the one new call.
  EXPECT_EQ(server.requests.size(), 2);
  // Today before publication is asked again: its rate may have come.
  LookUp("2026-12-16", "EUR", "1000");
  LookUp("2026-12-16", "EUR", "1000");
  // The count goes from 2 to 4: each of the two lookups of the unpublished day made its own call,
  // and neither was answered from the file.
  EXPECT_EQ(server.requests.size(), 4);
}

TEST_F(DayRateOverTheNetwork, ADamagedFileIsRefusedAndLeftUntilAFetchReplacesIt) {
  const std::string damaged = "Numora kurser 1\n2025-04-30;SEKEURPMI;11.062\n2025-04-31;SEKEURPMI;12\n";
  std::ofstream(Kept(), std::ios::binary) << damaged;
  // With the bank failing, the file's rate would be the only source, and it is still not used.
  reply = [](const QByteArray&) { return Bytes(Response(500, "")); };
  LookUp("2025-04-30", "EUR", "1000");
  EXPECT_EQ(server.requests.size(), 1);  // the file's rate for the day is not believed
  EXPECT_NE(Status().indexOf(QStringLiteral("Kurser.txt, rad 3: datumet \"2025-04-31\"")), -1)
      << Status().toStdString();
  EXPECT_NE(Status().indexOf(QStringLiteral("HTTP 500")), -1) << Status().toStdString();
  EXPECT_TRUE(Sek().isEmpty());
  // A failed fetch leaves the damaged file byte for byte as it was.
  EXPECT_EQ(testing::FileBytes(Kept()), damaged);

  reply = nullptr;
  LookUp("2025-04-30", "EUR", "1000");
  EXPECT_EQ(Sek(), QStringLiteral("11\u00A0062,00"));
  EXPECT_NE(Status().indexOf(QStringLiteral("Kurser.txt var skadad och är ersatt")), -1) << Status().toStdString();
  const Result<KeptRates> read = ReadKeptRates(testing::FileBytes(Kept()));
  ASSERT_TRUE(read.ok()) << read.failure().message;
  EXPECT_EQ(read.value().ValueOn("SEKEURPMI", "2025-04-30"), "11.062");
  EXPECT_FALSE(read.value().ValueOn("SEKEURPMI", "2025-04-31"));
  // Once a fetch succeeds, the damaged bytes are moved aside under Kurser.txt.skadad and a
  // readable file takes their place.
  EXPECT_EQ(testing::FileBytes(f.Dir() / "Kurser.txt.skadad"), damaged);
}

TEST_F(DayRateOverTheNetwork, EveryBadAnswerIsSaidAndNothingIsKept) {
  struct Case {
    const char* name;
    LocalHttpServer::Reply reply;
    const char* says;
  };
  const Case cases[] = {
      {"204", Bytes("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"), "HTTP 204"},
      {"429", Bytes(Response(429, "{\"statusCode\":429}")), "HTTP 429: för många anrop"},
      {"500", Bytes(Response(500, "")), "svarar med ett fel (HTTP 500)"},
      {"not JSON", Bytes(Response(200, "<html><h1>Fel</h1></html>")), "Riksbankens svar är inte läsbar JSON"},
      {"another day", Bytes(Response(200, "[{\"date\": \"2025-05-02\", \"value\": 11}]")),
       "Riksbankens svar har en kurs för 2025-05-02, utanför de dagar som frågades"},
      {"a flood", LocalHttpServer::Reply{{}, false, 64 << 20}, "större än 1 MB"},
  };
  for (const Case& c : cases) {
    // Capturing c by reference is valid because cases outlives every lookup in the loop.
    reply = [&c](const QByteArray&) { return c.reply; };
    LookUp("2025-04-30", "EUR", "1000");
    EXPECT_NE(Status().indexOf(QString::fromUtf8(c.says)), -1) << c.name << ": " << Status().toStdString();
    EXPECT_TRUE(Sek().isEmpty()) << c.name;
    EXPECT_TRUE(Text("lblDagskurs").isEmpty()) << c.name;
    // No bad answer, not even a 204, may create the kept file.
    EXPECT_FALSE(std::filesystem::exists(Kept())) << c.name;
  }
  // Outside text is shown as it is, never laid out.
  EXPECT_EQ(f.Find<QLabel>("lblDagskursStatus")->textFormat(), Qt::PlainText);
}

TEST_F(DayRateOverTheNetwork, AFutureDayOrOneBeforeTheSeriesIsSaidWithoutACall) {
  LookUp("2026-12-17", "EUR", "1000");
  EXPECT_NE(Status().indexOf(QStringLiteral("2026-12-17 har inte kommit än")), -1) << Status().toStdString();
  LookUp("1998-12-30", "EUR", "1000");
  EXPECT_NE(Status().indexOf(QStringLiteral("från och med 1999-01-04")), -1) << Status().toStdString();
  LookUp("2025-04-30", "XAU", "1000");
  EXPECT_NE(Status().indexOf(QStringLiteral("ingen kurs för XAU")), -1) << Status().toStdString();
  // None of the three lookups reached the server. The future date, the date before the series and
  // the unknown code are all refused locally.
  EXPECT_TRUE(server.requests.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(Kept()));
}

TEST_F(DayRateOverTheNetwork, EscWhileWaitingHangsUpAndClosesThePanel) {
  // With this reply, the panel is still fetching after the request has arrived, and the status
  // check below depends on that.
  reply = [](const QByteArray&) { return LocalHttpServer::Reply{{}, true, 0}; };
  // Only the amount is typed; the date and code are whatever the panel opened with.
  TypeOver("DagskursBelopp", QStringLiteral("1000"));
  f.Key("DagskursBelopp", Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests.isEmpty(); }, 5000));
  EXPECT_TRUE(Status().startsWith(QStringLiteral("Hämtar kursen från Riksbanken (http://127.0.0.1:")));
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_FALSE(f.Find("pnlDagskurs")->isVisible());
  EXPECT_EQ(f.FocusedName(), "ValutaIn");
  // The 100 ms wait gives a late result or error from the hung-up fetch time to raise a message
  // before the check.
  QTest::qWait(100);
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(Kept()));
}

}  // namespace
}  // namespace numora
