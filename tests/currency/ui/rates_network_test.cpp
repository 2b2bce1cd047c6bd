// The bank's rates over a real network connection, against a small HTTP server of the
// test's own on 127.0.0.1 (never the bank): good answers in the bank's format and every
// bad one, first at the fetcher, then through the window with the register file byte for
// byte as it was after each failure.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>
#include <functional>

#include "currency/riksbank_answer.h"
#include "currency/ui/rate_fetch.h"
#include "support/files.h"
#include "support/form_fixture.h"

namespace numora {
namespace {

using testing::FormFixture;
using testing::RiksbankFixture;
using testing::SampleRegister;

QByteArray Response(int status, const QByteArray& body, const QByteArray& extraHeaders = {}) {
  return "HTTP/1.1 " + QByteArray::number(status) +
         " X\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// One answer per request, chosen by the test from the request it got. An answer may also
// be silence (the time-out), or a body streamed without a length until the client hangs up.
class LocalHttpServer : public QObject {
 public:
  struct Reply {
    QByteArray bytes;          // written at once, then the connection is closed
    bool silent = false;       // nothing is ever written
    qint64 streamedBytes = 0;  // a 200 without a length, then this many bytes of blanks
  };

  LocalHttpServer() {
    EXPECT_TRUE(server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::Accept);
  }
  quint16 Port() const { return server_.serverPort(); }
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1/swea/v1").arg(Port()); }
  QUrl LatestUrl() const { return QUrl(QString::fromStdString(LatestRatesUrl(Base().toStdString()))); }

  std::function<Reply(const QByteArray& request)> answer;
  QList<QByteArray> requests;
  qint64 streamed = 0;  // bytes of a streamed body written so far

 private:
  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        if (!buffer->contains("\r\n\r\n")) return;
        requests << *buffer;
        Answer(socket, answer(*buffer));
        buffer->clear();
      });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void Answer(QTcpSocket* socket, const Reply& reply) {
    if (reply.silent) return;
    if (reply.streamedBytes == 0) {
      socket->write(reply.bytes);
      socket->disconnectFromHost();
      return;
    }
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
    const qint64 total = reply.streamedBytes;
    auto more = [this, socket, total] {
      // Written as the client reads, so that the bytes written say how much it took.
      if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0) return;
      if (streamed >= total) {
        socket->disconnectFromHost();
        return;
      }
      const QByteArray chunk(64 * 1024, ' ');
      streamed += socket->write(chunk);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, more);
    more();
  }

  QTcpServer server_;
};

LocalHttpServer::Reply Bytes(const QByteArray& bytes) { return {bytes, false, 0}; }

FetchResult FetchOnce(NetworkRateFetcher& fetcher, const QUrl& url, const QByteArray& key = {}) {
  FetchResult result;
  bool done = false;
  int calls = 0;
  fetcher.Fetch(url, key, [&](const FetchResult& r) {
    result = r;
    done = true;
    ++calls;
  });
  EXPECT_FALSE(done) << "answered before Fetch returned";
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
  QTest::qWait(20);
  EXPECT_EQ(calls, 1);
  return result;
}

// Short enough for the time-out case, long enough for a loaded build machine.
constexpr std::chrono::milliseconds kShortTimeout{1000};
// For the answers that are not about the time-out: a loaded machine (or Wine's sockets)
// may take more than a second to stream a megabyte.
constexpr std::chrono::milliseconds kAmpleTimeout{15000};

TEST(RatesOverTheNetwork, TheBanksAnswerArrivesWholeWithTheKeyInItsHeader) {
  LocalHttpServer server;
  const std::string body = RiksbankFixture("latest_group130.json");
  server.answer = [&](const QByteArray&) { return Bytes(Response(200, QByteArray::fromStdString(body))); };
  NetworkRateFetcher fetcher(kShortTimeout);
  const FetchResult result = FetchOnce(fetcher, server.LatestUrl(), "nyckel-1");
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_EQ(result.body, body);
  ASSERT_EQ(server.requests.size(), 1);
  EXPECT_TRUE(server.requests[0].startsWith("GET /swea/v1/Observations/Latest/ByGroup/130 HTTP/1.1\r\n"));
  EXPECT_TRUE(server.requests[0].contains("\r\nOcp-Apim-Subscription-Key: nyckel-1\r\n"));

  FetchOnce(fetcher, server.LatestUrl());
  ASSERT_EQ(server.requests.size(), 2);
  EXPECT_FALSE(server.requests[1].toLower().contains("ocp-apim-subscription-key"));
}

TEST(RatesOverTheNetwork, ARedirectOnTheSameServerIsFollowed) {
  LocalHttpServer server;
  server.answer = [&](const QByteArray& request) {
    if (request.startsWith("GET /swea/v1/")) return Bytes(Response(302, "", "Location: /spegel/latest\r\n"));
    return Bytes(Response(200, QByteArray::fromStdString(RiksbankFixture("latest_one_series.json"))));
  };
  NetworkRateFetcher fetcher(kShortTimeout);
  const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(ReadRatesAnswer(result.body).ok);
  EXPECT_EQ(server.requests.size(), 2);
}

// A port nobody listens on: one that was just given back.
quint16 ClosedPort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

struct BadCase {
  const char* name;
  std::function<LocalHttpServer::Reply(LocalHttpServer&)> reply;  // null: no server at all
  const char* says;
};

const std::vector<BadCase>& BadCases() {
  static const std::vector<BadCase> cases = {
      {"connection refused", nullptr, "tog inte emot anslutningen"},
      {"time-out",
       [](LocalHttpServer&) {
         return LocalHttpServer::Reply{{}, true, 0};
       },
       "Riksbanken svarade inte inom 1 sekund; hämtningen avbröts."},
      {"429", [](LocalHttpServer&) { return Bytes(Response(429, "{\"statusCode\":429}")); },
       "HTTP 429: för många anrop"},
      {"503", [](LocalHttpServer&) { return Bytes(Response(503, "down")); }, "svarar med ett fel (HTTP 503)"},
      {"500", [](LocalHttpServer&) { return Bytes(Response(500, "")); }, "svarar med ett fel (HTTP 500)"},
      {"404", [](LocalHttpServer&) { return Bytes(Response(404, "")); }, "svarade med HTTP 404"},
      {"redirect elsewhere",
       [](LocalHttpServer&) {
         return Bytes(Response(301, "", "Location: https://kurser.example.org/swea/v1/Observations\r\n"));
       },
       "hänvisade vidare till en annan adress (kurser.example.org)"},
      {"redirect to another port",
       [](LocalHttpServer& s) {
         return Bytes(Response(307, "", "Location: http://127.0.0.1:" + QByteArray::number(s.Port() + 1) + "/x\r\n"));
       },
       "hänvisade vidare till en annan adress"},
      {"not JSON", [](LocalHttpServer&) { return Bytes(Response(200, "<html><body>Fel</body></html>")); },
       "Riksbankens svar är inte läsbar JSON"},
      {"bad value",
       [](LocalHttpServer&) {
         return Bytes(Response(200, "[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":\"tio\"}]"));
       },
       "kurs för SEKEURPMI som inte är ett tal"},
      {"announced larger than 1 MB",
       [](LocalHttpServer&) {
         return Bytes("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2000000\r\n\r\n[");
       },
       "större än 1 MB"},
      {"streamed past 1 MB",
       [](LocalHttpServer&) {
         return LocalHttpServer::Reply{{}, false, 64 << 20};
       },
       "större än 1 MB"},
  };
  return cases;
}

// What the window would say: the fetcher's refusal, or the reader's.
std::string Outcome(const FetchResult& result) {
  if (!result.ok) return result.message.toStdString();
  const RatesAnswer answer = ReadRatesAnswer(result.body);
  return answer.ok ? std::string("läst") : answer.message;
}

TEST(RatesOverTheNetwork, EveryBadAnswerIsRefusedWithWhatHappened) {
  for (const BadCase& c : BadCases()) {
    LocalHttpServer server;
    server.answer = [&](const QByteArray&) { return c.reply(server); };
    const QUrl url =
        c.reply ? server.LatestUrl() : QUrl(QStringLiteral("http://127.0.0.1:%1/swea/v1/x").arg(ClosedPort()));
    NetworkRateFetcher fetcher(std::string_view(c.name) == "time-out" ? kShortTimeout : kAmpleTimeout);
    const std::string outcome = Outcome(FetchOnce(fetcher, url));
    EXPECT_NE(outcome.find(c.says), std::string::npos) << c.name << ": " << outcome;
    if (std::string(c.name) == "streamed past 1 MB") {
      // It hung up soon after the first megabyte instead of reading all 64. (Wine's loopback
      // takes tens of megabytes into its buffers before the reader has a say.)
#ifndef _WIN32
      EXPECT_LT(server.streamed, 16 << 20) << server.streamed;
#endif
      EXPECT_GT(server.streamed, 1 << 20);
    }
  }
}

TEST(RatesOverTheNetwork, OnlyHttpsAndTheLocalServerAreAsked) {
  NetworkRateFetcher fetcher(kShortTimeout);
  for (const char* url : {"http://localhost:1/x", "http://api.riksbank.se/swea/v1", "ftp://127.0.0.1/x",
                          "http://user@127.0.0.1:1/x", "https:///x"}) {
    const FetchResult result = FetchOnce(fetcher, QUrl(QString::fromLatin1(url)));
    EXPECT_FALSE(result.ok) << url;
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Adressen till Riksbanken används inte"))) << url;
  }
  EXPECT_TRUE(IsAllowedRatesUrl(QUrl(QStringLiteral("https://api.riksbank.se/swea/v1"))));
  EXPECT_TRUE(IsAllowedRatesUrl(QUrl(QStringLiteral("http://127.0.0.1:8080/v1"))));
}

TEST(RatesOverTheNetwork, ACancelledFetchIsNeverAnswered) {
  LocalHttpServer server;
  server.answer = [](const QByteArray&) { return LocalHttpServer::Reply{{}, true, 0}; };
  NetworkRateFetcher fetcher(kShortTimeout);
  bool answered = false;
  fetcher.Fetch(server.LatestUrl(), {}, [&](const FetchResult&) { answered = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 5000));
  fetcher.Cancel();
  QTest::qWait(2 * static_cast<int>(kShortTimeout.count()));
  EXPECT_FALSE(answered);
}

// ---- https: the certificate is checked

QByteArray DataFile(const char* name) {
  QFile file(QStringLiteral(NUMORA_TEST_DATA "/riksbank/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// A TLS server on 127.0.0.1 with a certificate of its own for that address, which no
// system trusts; it answers every request with the group fixture.
class LocalHttpsServer : public QObject {
 public:
  LocalHttpsServer() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(Certificate());
    tls.setPrivateKey(QSslKey(DataFile("local_server.key"), QSsl::Rsa));
    server_.setSslConfiguration(tls);
    EXPECT_TRUE(server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    connect(&server_, &QSslServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
          request_ += socket->readAll();
          if (!request_.contains("\r\n\r\n")) return;
          ++requests;
          socket->write(Response(200, QByteArray::fromStdString(RiksbankFixture("latest_group130.json"))));
          socket->disconnectFromHost();
        });
      }
    });
  }
  static QSslCertificate Certificate() { return QSslCertificate(DataFile("local_server.crt")); }
  QUrl LatestUrl() const {
    return QUrl(
        QStringLiteral("https://127.0.0.1:%1/swea/v1/Observations/Latest/ByGroup/130").arg(server_.serverPort()));
  }
  int requests = 0;  // requests that came through the handshake

 private:
  QSslServer server_;
  QByteArray request_;
};

TEST(RatesOverTheNetwork, NUMORA_NOT_UNDER_WINE(AnHttpsServerWhoseCertificateIsNotTrustedIsRefused)) {
  ASSERT_TRUE(QSslSocket::supportsSsl());
  LocalHttpsServer server;
  NetworkRateFetcher fetcher(std::chrono::milliseconds(5000));
  const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.indexOf(QStringLiteral("certifikatet godtogs inte")), -1) << result.message.toStdString();
  EXPECT_EQ(server.requests, 0);
}

TEST(RatesOverTheNetwork, NUMORA_NOT_UNDER_WINE(AnHttpsServerWithATrustedCertificateIsRead)) {
  ASSERT_TRUE(QSslSocket::supportsSsl());
  const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
  QSslConfiguration trusting = before;
  trusting.addCaCertificate(LocalHttpsServer::Certificate());
  QSslConfiguration::setDefaultConfiguration(trusting);
  LocalHttpsServer server;
  NetworkRateFetcher fetcher(std::chrono::milliseconds(5000));
  const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
  QSslConfiguration::setDefaultConfiguration(before);
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(ReadRatesAnswer(result.body).ok);
  EXPECT_EQ(server.requests, 1);
}

// ---- through the window: the register file as it was after every failure

class RatesWindowOverTheNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    hadAddress_ = qEnvironmentVariableIsSet(kRiksbankAddressVariable);
    savedAddress_ = qgetenv(kRiksbankAddressVariable);
  }
  void TearDown() override {
    if (hadAddress_)
      qputenv(kRiksbankAddressVariable, savedAddress_);
    else
      qunsetenv(kRiksbankAddressVariable);
  }

  // The window with the network fetcher, asked at `base`, in the register editor.
  void Start(FormFixture& f, NetworkRateFetcher& fetcher, const QString& base) {
    qputenv(kRiksbankAddressVariable, base.toUtf8());
    f.rateFetcher = &fetcher;
    CurrencyRegister reg = SampleRegister();
    reg.SetUpdateDate("2026-10-01");
    f.Start(reg);
    f.Action("mnuAktiveraValuta")->trigger();
    f.Action("mnuHamtaValutaTabell")->trigger();
    ASSERT_EQ(f.FocusedName(), "tblValuta");
  }

 private:
  QByteArray savedAddress_;
  bool hadAddress_ = false;
};

TEST_F(RatesWindowOverTheNetwork, EveryFailureLeavesTheRegisterFileByteForByte) {
  for (const BadCase& c : BadCases()) {
    LocalHttpServer server;
    server.answer = [&](const QByteArray&) { return c.reply(server); };
    NetworkRateFetcher fetcher(std::string_view(c.name) == "time-out" ? kShortTimeout : kAmpleTimeout);
    FormFixture f;
    Start(f, fetcher, c.reply ? server.Base() : QStringLiteral("http://127.0.0.1:%1/swea/v1").arg(ClosedPort()));
    const std::string before = f.RegisterBytesOnDisk();
    f.Key("tblValuta", Qt::Key_F6);
    EXPECT_TRUE(f.Find("pnlRiksbanken")->isVisible()) << c.name;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialogs.messages.isEmpty(); }, 20000)) << c.name;
    EXPECT_NE(f.dialogs.messages[0].indexOf(QString::fromUtf8(c.says)), -1)
        << c.name << ": " << f.dialogs.messages[0].toStdString();
    EXPECT_FALSE(f.Find("pnlRiksbanken")->isVisible()) << c.name;
    EXPECT_EQ(f.FocusedName(), "tblValuta") << c.name;
    EXPECT_EQ(f.RegisterBytesOnDisk(), before) << c.name;
    EXPECT_FALSE(std::filesystem::exists(f.Dir() / "Installningar.txt")) << c.name;
  }
}

TEST_F(RatesWindowOverTheNetwork, AGoodAnswerIsTakenAndEscLeavesTheFileAsItWas) {
  LocalHttpServer server;
  const char* fixture = "latest_group130.json";
  server.answer = [&](const QByteArray&) {
    return Bytes(Response(200, QByteArray::fromStdString(RiksbankFixture(fixture))));
  };
  NetworkRateFetcher fetcher(NetworkRateFetcher::kDefaultTimeout);
  FormFixture f;
  Start(f, fetcher, server.Base());
  const std::string before = f.RegisterBytesOnDisk();

  f.Key("tblValuta", Qt::Key_F6);
  auto* list = f.Find<QTreeWidget>("lstKursandringar");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == kCurrencySlots; }, 20000));
  f.KeyOnFocus(Qt::Key_Escape);
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
  EXPECT_TRUE(f.dialogs.messages.isEmpty());

  fixture = "latest_some_missing.json";
  f.Key("tblValuta", Qt::Key_F6);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == kCurrencySlots; }, 20000));
  EXPECT_EQ(list->topLevelItem(6)->text(2), QStringLiteral("0,05900"));
  EXPECT_EQ(list->topLevelItem(9)->text(4), QStringLiteral("publiceras ej"));
  f.KeyOnFocus(Qt::Key_Return);
  CurrencyRegister disk;
  std::copy_n(f.RegisterBytesOnDisk().begin(), kRegisterSize, disk.bytes().begin());
  EXPECT_EQ(disk.RateInSek(6).bytes(), Real6(0.059L).bytes());
  EXPECT_EQ(disk.RateInSek(9).bytes(), Real6(7.1L).bytes());
  EXPECT_EQ(disk.UpdateDate(), "2026-12-14");
  EXPECT_EQ(f.Find<QLabel>("lblKursUppdatering")->text(), QStringLiteral("Växelkurser uppdaterade 2026-12-14"));
  EXPECT_EQ(server.requests.size(), 2);
}

}  // namespace
}  // namespace numora
