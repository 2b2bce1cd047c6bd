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
#include <QThread>
#include <QTreeWidget>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <optional>

#include "currency/riksbank_answer.h"
#include "currency/ui/rate_fetch.h"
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
using testing::SampleRegister;

// Starts one fetch and turns the event loop until the callback has run, for up to 20 s. It then
// waits 20 ms more and expects exactly one call in all. The result handed back is whatever the
// callback last stored, or a default FetchResult if it never ran.
FetchResult FetchOnce(NetworkRateFetcher& fetcher, const QUrl& url, const QByteArray& key = {}) {
  FetchResult result;
  bool done = false;
  int calls = 0;
  fetcher.Fetch(url, key, [&](const FetchResult& r) {
    result = r;
    done = true;
    ++calls;
  });
  // The answer must come later, from the event loop; a callback run inside Fetch would already
  // have set done here.
  EXPECT_FALSE(done) << "answered before Fetch returned";
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
  // These extra 20 ms give a stray second callback time to arrive, so the count below would catch
  // it.
  QTest::qWait(20);
  EXPECT_EQ(calls, 1);
  return result;
}

// Short enough for the time-out case, long enough for a loaded build machine.
constexpr std::chrono::milliseconds kShortTimeout{1000};
// For the answers that are not about the time-out: a loaded machine (or Wine's sockets)
// may take more than a second to stream a megabyte.
constexpr std::chrono::milliseconds kAmpleTimeout{15000};

// The body must come back byte for byte, the request line must carry the group path, and a
// non-empty key must go out in the subscription header.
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

  // The same fetcher is used a second time with the default empty key: the second request must
  // carry no such header at all, whatever its case.
  FetchOnce(fetcher, server.LatestUrl());
  ASSERT_EQ(server.requests.size(), 2);
  EXPECT_FALSE(server.requests[1].toLower().contains("ocp-apim-subscription-key"));
}

// The first request gets a 302 to another path on the same host and port; the second gets the
// fixture, so the server sees two requests in all.
TEST(RatesOverTheNetwork, ARedirectOnTheSameServerIsFollowed) {
  LocalHttpServer server;
  server.answer = [&](const QByteArray& request) {
    if (request.startsWith("GET /swea/v1/")) return Bytes(Response(302, "", "Location: /spegel/latest\r\n"));
    return Bytes(Response(200, QByteArray::fromStdString(RiksbankFixture("latest_group130.json"))));
  };
  NetworkRateFetcher fetcher(kShortTimeout);
  const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
  ASSERT_TRUE(result.ok) << result.message.toStdString();
  EXPECT_TRUE(ReadRatesAnswer(result.body).ok());
  EXPECT_EQ(server.requests.size(), 2);
}

// A port nobody listens on: one that was just given back.
quint16 ClosedPort() {
  // Port 0 lets the system pick a free port; closing the probe gives it back, so connecting to it
  // is refused as long as nothing has taken it in between.
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// One failure shared by the fetcher test and the window test. `reply` gets the server so that it
// can name the server's own port. `says` is a fragment that must appear somewhere in the message;
// it need not be the whole message.
struct BadCase {
  const char* name;
  std::function<LocalHttpServer::Reply(LocalHttpServer&)> reply;  // null: no server at all
  const char* says;
};

// Built once; the same list drives both the check at the fetcher and the check through the window,
// so each bad answer is tested both ways.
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
       "hänvisade vidare till https://kurser.example.org, som inte följs."},
      {"redirect to another port",
       [](LocalHttpServer& s) {
         // Same host, but the port is one higher, so it is another server; only the text up to the
         // host is checked, since the port varies from run to run.
         return Bytes(Response(307, "", "Location: http://127.0.0.1:" + QByteArray::number(s.Port() + 1) + "/x\r\n"));
       },
       "hänvisade vidare till http://127.0.0.1:"},
      {"redirect to a file",
       [](LocalHttpServer&) { return Bytes(Response(302, "", "Location: file:///etc/passwd\r\n")); },
       "hänvisade vidare till file:///etc/passwd, som inte följs."},
      {"redirect with a user before the same host",
       [](LocalHttpServer& s) {
         // Host and port match the server exactly, but the address has a user part before the
         // host; it is still refused, so a matching host alone is not enough.
         return Bytes(Response(302, "", "Location: http://evil@127.0.0.1:" + QByteArray::number(s.Port()) + "/x\r\n"));
       },
       "hänvisade vidare till http://evil@127.0.0.1:"},
      {"no rates today", [](LocalHttpServer&) { return Bytes("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"); },
       "Riksbanken har inga kurser för den här dagen"},
      {"not JSON", [](LocalHttpServer&) { return Bytes(Response(200, "<html><body>Fel</body></html>")); },
       "Riksbankens svar är inte läsbar JSON"},
      {"bad value",
       [](LocalHttpServer&) {
         // The HTTP exchange succeeds and the fetcher hands back the body; it is the reader that
         // refuses the value "tio".
         return Bytes(Response(200, "[{\"seriesId\":\"SEKEURPMI\",\"date\":\"2026-12-15\",\"value\":\"tio\"}]"));
       },
       "kurs för SEKEURPMI som inte är ett tal"},
      {"announced larger than 1 MB",
       [](LocalHttpServer&) {
         // The body is only "[", so a refusal here can come from the declared length alone and not
         // from bytes counted.
         return Bytes("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2000000\r\n\r\n[");
       },
       "anger en längd som inte godtas"},
      {"announced length not a number",
       [](LocalHttpServer&) { return Bytes("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999999\r\n\r\n["); },
       "anger en längd som inte godtas"},
      {"streamed past 1 MB",
       [](LocalHttpServer&) {
         // The third field is 64 << 20, 67,108,864 bytes, the 64 megabytes that the check further
         // down says the client must not read in full.
         return LocalHttpServer::Reply{{}, false, 64 << 20};
       },
       "större än 1 MB"},
  };
  return cases;
}

// What the window would say: the fetcher's refusal, or the reader's.
std::string Outcome(const FetchResult& result) {
  // A refusal by the fetcher comes first. Only a body the fetcher accepted goes on to the reader.
  // The string is then the reader's failure message, or "läst" when both accept.
  if (!result.ok) return result.message.toStdString();
  const RatesAnswer answer = ReadRatesAnswer(result.body);
  return answer.ok() ? std::string("läst") : answer.failure().message;
}

// Each case gets a new server and fetcher. Only the time-out case gets the 1 s limit; the rest get
// 15 s so that a slow machine does not turn them into time-outs.
TEST(RatesOverTheNetwork, EveryBadAnswerIsRefusedWithWhatHappened) {
  for (const BadCase& c : BadCases()) {
    LocalHttpServer server;
    // In the connection-refused case `reply` is null, but this lambda never runs, because the
    // address then points at ClosedPort and not at this server.
    server.answer = [&](const QByteArray&) { return c.reply(server); };
    const QUrl url =
        c.reply ? server.LatestUrl() : QUrl(QStringLiteral("http://127.0.0.1:%1/swea/v1/x").arg(ClosedPort()));
    NetworkRateFetcher fetcher(std::string_view(c.name) == "time-out" ? kShortTimeout : kAmpleTimeout);
    const std::string outcome = Outcome(FetchOnce(fetcher, url));
    EXPECT_NE(outcome.find(c.says), std::string::npos) << c.name << ": " << outcome;
    // More than 1 MiB streamed shows the server really went past the limit; under 16 MiB shows the
    // client hung up early. Only the lower bound holds under Windows.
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

// The server never finishes its answer. After Cancel, the test waits twice the 1 s time-out, so a
// time-out callback that fired in spite of the cancel would be seen.
TEST(RatesOverTheNetwork, ACancelledFetchIsNeverAnswered) {
  LocalHttpServer server;
  server.answer = [](const QByteArray&) { return LocalHttpServer::Reply{{}, true, 0}; };
  NetworkRateFetcher fetcher(kShortTimeout);
  bool answered = false;
  fetcher.Fetch(server.LatestUrl(), {}, [&](const FetchResult&) { answered = true; });
  // Waiting until the request has reached the server makes Cancel end an open connection, not a
  // fetch that has not yet begun.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 5000));
  fetcher.Cancel();
  QTest::qWait(2 * static_cast<int>(kShortTimeout.count()));
  EXPECT_FALSE(answered);
}

// ---- answers bounded as they arrive

// A server on its own thread, with blocking sockets, so that it sends as fast as the
// connection takes (a server in the test's thread would wait on the test's event loop).
// `respond` gets the connected socket once the request's headers are in, writes what it
// likes and returns when it is done or the client has gone.
class ThreadedServer {
 public:
  using Respond = std::function<void(QTcpSocket& socket, const std::atomic<bool>& stop)>;
  // The constructor blocks on the future until Run has listened, so port_ is set before LatestUrl
  // can be used. The local promise, captured by reference, is still alive when set_value runs,
  // because get() returns only after it.
  explicit ThreadedServer(Respond respond) : respond_(std::move(respond)) {
    std::promise<quint16> port;
    std::future<quint16> listening = port.get_future();
    thread_.reset(QThread::create([this, &port] { Run(port); }));
    thread_->start();
    port_ = listening.get();
  }
  // stop_ ends every loop in Run and in the respond callbacks within about 50 ms; wait then joins
  // the thread before the members it uses go away.
  ~ThreadedServer() {
    stop_ = true;
    thread_->wait();
  }
  QUrl LatestUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/swea/v1/Observations/Latest/ByGroup/130").arg(port_));
  }
  // Read from the test's thread while Run writes it; it starts false and is set again after each
  // connection.
  bool ClientGone() const { return clientGone_; }

 private:
  // Serves one connection at a time. It accepts with 50 ms polls and gathers bytes until the blank
  // line that ends the headers, then hands the socket to respond_. It then waits for the client to
  // hang up, records that and aborts the socket.
  void Run(std::promise<quint16>& port) {
    QTcpServer server;
    server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
    port.set_value(server.serverPort());
    while (!stop_) {
      // The short wait lets the loop notice stop_ within 50 ms.
      if (!server.waitForNewConnection(50)) continue;
      std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
      QByteArray request;
      while (!stop_ && !request.contains("\r\n\r\n") && socket->state() == QAbstractSocket::ConnectedState)
        if (socket->waitForReadyRead(50)) request += socket->readAll();
      // respond_ runs only once the whole header block has come in; a client that left first, or a
      // stop, gets nothing.
      if (request.contains("\r\n\r\n")) respond_(*socket, stop_);
      // Said, the server listens on until the client hangs up (or the test ends).
      while (!stop_ && socket->state() == QAbstractSocket::ConnectedState) socket->waitForReadyRead(50);
      // False when the loop ended because of stop_ while still connected, so ClientGone reports an
      // end from the client's side (or an error) and not one caused by the test ending.
      clientGone_ = socket->state() != QAbstractSocket::ConnectedState;
      socket->abort();
    }
  }

  Respond respond_;
  std::unique_ptr<QThread> thread_;
  quint16 port_ = 0;
  // Written by the destructor on the test's thread and read by Run and the respond callbacks on
  // the server's thread.
  std::atomic<bool> stop_ = false;
  std::atomic<bool> clientGone_ = false;
};

bool Connected(QTcpSocket& socket) { return socket.state() == QAbstractSocket::ConnectedState; }

// Writes `bytes` whole, or until the client has gone or the test ends.
void WriteAll(QTcpSocket& socket, const QByteArray& bytes, const std::atomic<bool>& stop) {
  // The thread runs no event loop, so the queued bytes only go out while waitForBytesWritten is
  // called; the 50 ms polls keep stop and a lost client noticed.
  socket.write(bytes);
  while (!stop && Connected(socket) && socket.bytesToWrite() > 0) socket.waitForBytesWritten(50);
}

// 64 KiB chunks without pause, forever; `sent` counts what the connection took.
ThreadedServer::Respond ChunkedFlood(std::atomic<qint64>& sent) {
  // The chunked headers go out first; after that, a new chunk is queued only while fewer than four
  // chunks' worth are waiting. This keeps the server's own buffer small, so `sent` tracks what the
  // client took.
  return [&sent](QTcpSocket& socket, const std::atomic<bool>& stop) {
    WriteAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", stop);
    // The size line is hexadecimal: 10000 is 65,536, the length of the spaces; with its framing
    // each chunk is 7 + 65,536 + 2 = 65,545 bytes.
    const QByteArray chunk = "10000\r\n" + QByteArray(64 * 1024, ' ') + "\r\n";
    while (!stop && Connected(socket)) {
      if (socket.bytesToWrite() < 4 * chunk.size()) socket.write(chunk);
      const qint64 before = socket.bytesToWrite();
      socket.waitForBytesWritten(20);
      // The drop in queued bytes over the 20 ms wait is what the connection took; it is clamped at
      // zero so the count never goes down.
      sent += std::max<qint64>(0, before - socket.bytesToWrite());
    }
  };
}

// The headers and then a byte every `pause`, for as long as the client listens.
ThreadedServer::Respond Trickle(std::chrono::milliseconds pause, const QByteArray& headers) {
  // After the headers and "[", a positive pause sends one space per pause. A zero pause sends
  // nothing more and only polls every 50 ms, which is a stall. Whatever the client sends is read
  // and dropped.
  return [pause, headers](QTcpSocket& socket, const std::atomic<bool>& stop) {
    WriteAll(socket, headers + "[", stop);
    while (!stop && Connected(socket)) {
      if (pause.count() > 0) WriteAll(socket, " ", stop);
      socket.waitForReadyRead(pause.count() > 0 ? static_cast<int>(pause.count()) : 50);
      socket.readAll();
    }
  };
}

// Ends in the blank line that closes the headers; the chunked gzip case cuts the last two bytes
// off to slip in one more header.
const QByteArray kChunkedHeaders =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
// No length and no chunking: with Connection: close, the body ends only when the server closes.
const QByteArray kCloseHeaders = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";

// The process's peak resident memory, in bytes, from the kernel's own count; the peak is
// first set back to what is resident now, so that it is the peak of what follows.
// Nothing where the kernel does not say (Windows).
std::optional<qint64> StatusBytes(const char* field) {
  // Values in /proc/self/status are in kB, hence the factor of 1024: "VmRSS:   12345 kB" gives
  // stoll(" 12345 kB") = 12345, that is 12,641,280 bytes. stoll skips the leading blanks and stops
  // at the unit. With no such file or field the result is nullopt.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field))) * 1024;
  return std::nullopt;
}
// On Linux, writing "5" to clear_refs sets the peak resident size (VmHWM) back to the current one.
// Where the file cannot be opened the stream is not good and false comes back.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

// 20 << 20 is 20,971,520 bytes: how far the peak may rise above the resident size measured before
// the fetch.
constexpr qint64 kMemoryBound = 20 << 20;

TEST(RatesAnswerBounds, AFastChunkedFloodEndsAtOneMegabyteWithinTheMemoryBound) {
  std::atomic<qint64> sent = 0;
  ThreadedServer server(ChunkedFlood(sent));
  NetworkRateFetcher fetcher(NetworkRateFetcher::kDefaultTimeout);
  QTest::qWait(50);  // the fetcher's own start-up is the window's, not the answer's
  // The reset comes before the VmRSS reading, so a VmHWM read afterwards covers the fetch only.
  [[maybe_unused]] const bool peakReset = ResetPeakMemory();
  [[maybe_unused]] const std::optional<qint64> before = StatusBytes("VmRSS:");
  QElapsedTimer clock;
  clock.start();
  const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
  const qint64 took = clock.elapsed();
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.indexOf(QStringLiteral("större än 1 MB")), -1) << result.message.toStdString();
  // The answer must end because of its size, before the default time-out would end it.
  EXPECT_LT(took, NetworkRateFetcher::kDefaultTimeout.count());
  // The connection must be closed from the client's side, not left open after the refusal.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.ClientGone(); }, 5000)) << "the connection is still open";
#ifdef __linux__
  ASSERT_TRUE(before.has_value());
  const std::optional<qint64> peak = StatusBytes("VmHWM:");
  ASSERT_TRUE(peak.has_value());
  // Without the reset the peak is the program's whole life's, which only makes the check stricter.
  EXPECT_LT(*peak - *before, kMemoryBound) << "peak " << *peak << ", before " << *before << ", reset " << peakReset;
  // 32 << 20 is 33,554,432 bytes; the server must have drained less than that into the connection.
  EXPECT_LT(sent.load(), 32 << 20) << "the client read on long after the limit";
#endif
}

// After 300 ms of trickle, Cancel must drop the connection within 2 s, and the callback must never
// run.
TEST(RatesAnswerBounds, EscEndsTheConnectionAtOnce) {
  ThreadedServer server(Trickle(std::chrono::milliseconds(20), kCloseHeaders));
  NetworkRateFetcher fetcher(NetworkRateFetcher::kDefaultTimeout);
  bool answered = false;
  fetcher.Fetch(server.LatestUrl(), {}, [&](const FetchResult&) { answered = true; });
  QTest::qWait(300);
  fetcher.Cancel();
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.ClientGone(); }, 5000));
  EXPECT_LT(clock.elapsed(), 2000);
  QTest::qWait(100);
  EXPECT_FALSE(answered);
}

// Like BadCase, but for the threaded server. `server` builds a fresh Respond for each run.
// `timeout` is the fetcher's limit, which is also the base of the time check.
struct BoundCase {
  const char* name;
  std::function<ThreadedServer::Respond()> server;
  std::chrono::milliseconds timeout;
  const char* says;
};

QByteArray GzipBomb() { return QByteArray::fromStdString(RiksbankFixture("bomb_64mb.json.gz")); }

const std::vector<BoundCase>& BoundCases() {
  using std::chrono::milliseconds;
  static const std::vector<BoundCase> cases = {
      {"slow trickle", [] { return Trickle(milliseconds(50), kCloseHeaders); }, milliseconds(1000),
       "Riksbankens svar blev inte färdigt inom 1 sekund; hämtningen avbröts."},
      {"stalled", [] { return Trickle(milliseconds(0), kCloseHeaders); }, milliseconds(1000),
       "Riksbankens svar blev inte färdigt inom 1 sekund"},
      {"stalled before the headers",
       [] {
         // Reads the request but never writes a byte, not even a status line, so the wait is for
         // the headers, not the body.
         return ThreadedServer::Respond([](QTcpSocket& socket, const std::atomic<bool>& stop) {
           while (!stop && Connected(socket)) socket.waitForReadyRead(50);
         });
       },
       milliseconds(1000), "Riksbanken svarade inte inom 1 sekund"},
      {"gzip bomb",
       [] {
         // The whole compressed fixture goes out in one response with a length, marked as gzip.
         return ThreadedServer::Respond([](QTcpSocket& socket, const std::atomic<bool>& stop) {
           WriteAll(socket, Response(200, GzipBomb(), "Content-Encoding: gzip\r\n"), stop);
         });
       },
       milliseconds(15000), "kunde inte packas upp: det är skadat eller blir större än 1 MB uppackat"},
      {"gzip bomb, chunked",
       [] {
         return ThreadedServer::Respond([](QTcpSocket& socket, const std::atomic<bool>& stop) {
           const QByteArray bomb = GzipBomb();
           // left(size - 2) drops the final CRLF, so the encoding header lands before a new blank
           // line.
           WriteAll(socket, kChunkedHeaders.left(kChunkedHeaders.size() - 2) + "Content-Encoding: gzip\r\n\r\n", stop);
           // Parts of 4096 bytes; the size line is hexadecimal, so a full part is announced as
           // "1000".
           for (qsizetype at = 0; at < bomb.size() && !stop && Connected(socket); at += 4096) {
             const QByteArray part = bomb.mid(at, 4096);
             WriteAll(socket, QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n", stop);
           }
           WriteAll(socket, "0\r\n\r\n", stop);
         });
       },
       milliseconds(15000), "kunde inte packas upp: det är skadat eller blir större än 1 MB uppackat"},
      {"not gzip though said so",
       [] {
         // 300 bytes of 'x' marked as gzip are not gzip data; the whole message is checked,
         // including the closing sentence.
         return ThreadedServer::Respond([](QTcpSocket& socket, const std::atomic<bool>& stop) {
           WriteAll(socket, Response(200, QByteArray(300, 'x'), "Content-Encoding: gzip\r\n"), stop);
         });
       },
       milliseconds(15000),
       "Riksbankens svar var packat och kunde inte packas upp: det är skadat eller blir större än 1 MB "
       "uppackat. Kurserna hämtades inte."},
  };
  return cases;
}

// Each within the time limit and the memory bound, the connection closed.
TEST(RatesAnswerBounds, SlowStalledAndPackedAnswersEndWithinTheLimits) {
  // Each case has four bounds: peak memory, a message containing `says`, time within the limit
  // plus 3000 ms, and a connection closed by the client.
  for (const BoundCase& c : BoundCases()) {
    ThreadedServer server(c.server());
    NetworkRateFetcher fetcher(c.timeout);
    QTest::qWait(50);
    ResetPeakMemory();
    [[maybe_unused]] const std::optional<qint64> before = StatusBytes("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
#ifdef __linux__
    ASSERT_TRUE(before.has_value());
    // value_or(0) is only a fallback: the before-reading has already been asserted on Linux.
    EXPECT_LT(StatusBytes("VmHWM:").value_or(0) - *before, kMemoryBound) << c.name;
#endif
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_NE(result.message.indexOf(QString::fromUtf8(c.says)), -1) << c.name << ": " << result.message.toStdString();
    EXPECT_LT(clock.elapsed(), c.timeout.count() + 3000) << c.name;
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClientGone(); }, 5000)) << c.name << ": still connected";
  }
}

TEST(RatesAnswerBounds, AnAnnouncedLengthOverTheLimitOrNotANumberEndsItAtTheHeaders) {
  // Among the lengths are one byte over the megabyte (1048577), a number too large for any
  // integer, a negative one, trailing junk, a list of two and a hexadecimal form. Each must be
  // refused at the headers, within 5 s.
  for (const char* length : {"99999999999999999999999999", "1048577", "2000000", "-1", "12abc", "10, 10", "0x10"}) {
    // `length` is captured by reference; the server is destroyed at the end of each pass, before
    // the loop moves to the next value.
    ThreadedServer server([&](QTcpSocket& socket, const std::atomic<bool>& stop) {
      WriteAll(
          socket,
          QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: ") + length + "\r\n\r\n[",
          stop);
      // The rest never comes: the client is to hang up at the headers, not wait for it.
      while (!stop && Connected(socket)) socket.waitForReadyRead(50);
    });
    NetworkRateFetcher fetcher(NetworkRateFetcher::kDefaultTimeout);
    QElapsedTimer clock;
    clock.start();
    const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
    EXPECT_FALSE(result.ok) << length;
    EXPECT_NE(result.message.indexOf(QStringLiteral("anger en längd som inte godtas")), -1)
        << length << ": " << result.message.toStdString();
    EXPECT_LT(clock.elapsed(), 5000) << length;
  }
}

// The fixture padded with spaces to exactly kMaxRatesAnswerBytes, sent with a length and then
// chunked, must come back whole, so the limit is inclusive. The padding's size presumes the
// fixture is shorter than the limit.
TEST(RatesAnswerBounds, OneMegabyteExactlyIsStillTaken) {
  const std::string fixture = RiksbankFixture("latest_group130.json");
  const QByteArray body = QByteArray::fromStdString(fixture + std::string(kMaxRatesAnswerBytes - fixture.size(), ' '));
  for (const bool chunked : {false, true}) {
    ThreadedServer server([&](QTcpSocket& socket, const std::atomic<bool>& stop) {
      if (!chunked) {
        WriteAll(socket, Response(200, body), stop);
        return;
      }
      WriteAll(socket, kChunkedHeaders, stop);
      // Parts of 60000 bytes, announced as "ea60"; the last part is whatever is left.
      for (qsizetype at = 0; at < body.size(); at += 60000) {
        const QByteArray part = body.mid(at, 60000);
        WriteAll(socket, QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n", stop);
      }
      WriteAll(socket, "0\r\n\r\n", stop);
    });
    NetworkRateFetcher fetcher(kAmpleTimeout);
    const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
    ASSERT_TRUE(result.ok) << chunked << ": " << result.message.toStdString();
    EXPECT_EQ(result.body.size(), kMaxRatesAnswerBytes);
  }
}

// ---- https: the certificate is checked

QByteArray DataFile(const char* name) {
  // NUMORA_TEST_DATA is a path string put in front of the riksbank folder.
  QFile file(QStringLiteral(NUMORA_TEST_DATA "/riksbank/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// A TLS server on 127.0.0.1 with a certificate of its own for that address, which no
// system trusts; it answers every request with the group fixture.
class LocalHttpsServer : public QObject {
 public:
  // The server's certificate and key come from the test data. The default configuration is used,
  // so the trusted-certificate test's change to it also applies here.
  LocalHttpsServer() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(Certificate());
    tls.setPrivateKey(QSslKey(DataFile("local_server.key"), QSsl::Rsa));
    server_.setSslConfiguration(tls);
    EXPECT_TRUE(server_.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    // QSslServer reports a pending connection only after its handshake has completed; a client
    // that refuses the certificate never reaches the handler, and `requests` stays as it was.
    connect(&server_, &QSslServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
          request_ += socket->readAll();
          // The response waits for the blank line that ends the headers; then the fixture is
          // written once and the connection is closed.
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

// The fetcher must refuse over the certificate, and the server must count no request, so nothing
// was sent over the unverified connection.
TEST(RatesOverTheNetwork, NUMORA_NOT_UNDER_WINE(AnHttpsServerWhoseCertificateIsNotTrustedIsRefused)) {
  ASSERT_TRUE(QSslSocket::supportsSsl());
  LocalHttpsServer server;
  NetworkRateFetcher fetcher(std::chrono::milliseconds(5000));
  const FetchResult result = FetchOnce(fetcher, server.LatestUrl());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.indexOf(QStringLiteral("certifikatet godtogs inte")), -1) << result.message.toStdString();
  EXPECT_EQ(server.requests, 0);
}

// The server's certificate is added to the default CA set for this fetch only. The old default is
// put back before any ASSERT, so a failure cannot leave the changed trust in place for later
// tests.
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
  EXPECT_TRUE(ReadRatesAnswer(result.body).ok());
  EXPECT_EQ(server.requests, 1);
}

// ---- through the window: the register file as it was after every failure

class RatesWindowOverTheNetwork : public ::testing::Test {
 protected:
  // The address variable is saved here and restored in TearDown, since Start overwrites it and
  // later tests in the process would otherwise see this test's server.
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
    // The window takes the bank's address from this variable, so `base` decides where it connects.
    qputenv(kRiksbankAddressVariable, base.toUtf8());
    // Hands the window this fetcher in place of its own.
    f.rateFetcher = &fetcher;
    CurrencyRegister reg = SampleRegister();
    reg.SetUpdateDate("2026-10-01");
    f.Start(reg);
    // The two menu items open the register editor, with the focus on the rate table.
    f.Action(MenuItem::AktiveraValuta)->trigger();
    f.Action(MenuItem::HamtaValutaTabell)->trigger();
    ASSERT_EQ(f.FocusedName(), "tblValuta");
  }

 private:
  QByteArray savedAddress_;
  bool hadAddress_ = false;
};

// For each bad answer: F6 starts the fetch and shows the progress panel. The first message must
// contain `says`. Afterwards the panel is hidden, the focus is back on the table, the register
// file is unchanged and no settings file has appeared.
TEST_F(RatesWindowOverTheNetwork, EveryFailureLeavesTheRegisterFileByteForByte) {
  for (const BadCase& c : BadCases()) {
    LocalHttpServer server;
    server.answer = [&](const QByteArray&) { return c.reply(server); };
    NetworkRateFetcher fetcher(std::string_view(c.name) == "time-out" ? kShortTimeout : kAmpleTimeout);
    FormFixture f;
    // Without a reply function the window is pointed at the closed port, as in the test at the
    // fetcher.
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

// The answers that are to be cut short: a flood, a bomb, a length that is no length, a
// trickle, each through the window, the register file byte for byte as it was.
TEST_F(RatesWindowOverTheNetwork, AnswersCutShortLeaveTheRegisterFileByteForByte) {
  // The flood's byte count; the case's lambda captures it by reference and it outlives the loop.
  std::atomic<qint64> sent = 0;
  std::vector<BoundCase> cases = BoundCases();
  cases.push_back(
      {"chunked flood", [&] { return ChunkedFlood(sent); }, NetworkRateFetcher::kDefaultTimeout, "större än 1 MB"});
  cases.push_back({"length not a number",
                   [] {
                     return ThreadedServer::Respond([](QTcpSocket& socket, const std::atomic<bool>& stop) {
                       WriteAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999999\r\n\r\n[", stop);
                       while (!stop && Connected(socket)) socket.waitForReadyRead(50);
                     });
                   },
                   NetworkRateFetcher::kDefaultTimeout, "anger en längd som inte godtas"});
  for (const BoundCase& c : cases) {
    ThreadedServer server(c.server());
    NetworkRateFetcher fetcher(c.timeout);
    FormFixture f;
    const QString base = server.LatestUrl().toString().section(QStringLiteral("/Observations"), 0, 0);
    Start(f, fetcher, base);
    const std::string before = f.RegisterBytesOnDisk();
    f.Key("tblValuta", Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialogs.messages.isEmpty(); }, 20000)) << c.name;
    EXPECT_NE(f.dialogs.messages[0].indexOf(QString::fromUtf8(c.says)), -1)
        << c.name << ": " << f.dialogs.messages[0].toStdString();
    EXPECT_EQ(f.RegisterBytesOnDisk(), before) << c.name;
    // The register in memory must also still equal the one on disk, not only the file equal
    // itself.
    EXPECT_EQ(f.Form().Register().bytes(), f.RegisterOnDisk().bytes()) << c.name;
  }
}

// Esc while the server trickles: the connection is closed at once, nothing is said, the
// register file is as it was.
TEST_F(RatesWindowOverTheNetwork, EscWhileTheAnswerArrivesHangsUpAtOnce) {
  ThreadedServer server(Trickle(std::chrono::milliseconds(20), kCloseHeaders));
  NetworkRateFetcher fetcher(NetworkRateFetcher::kDefaultTimeout);
  FormFixture f;
  Start(f, fetcher, server.LatestUrl().toString().section(QStringLiteral("/Observations"), 0, 0));
  const std::string before = f.RegisterBytesOnDisk();
  f.Key("tblValuta", Qt::Key_F6);
  QTest::qWait(300);
  // The client must still be connected after 300 ms, so the hang-up that follows is Esc's doing.
  ASSERT_FALSE(server.ClientGone());
  f.KeyOnFocus(Qt::Key_Escape);
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.ClientGone(); }, 5000));
  EXPECT_LT(clock.elapsed(), 2000);
  QTest::qWait(100);
  EXPECT_TRUE(f.dialogs.messages.isEmpty());
  EXPECT_FALSE(f.Find("pnlRiksbanken")->isVisible());
  EXPECT_EQ(f.RegisterBytesOnDisk(), before);
}

// The first answer fills the list and Esc discards it, leaving the file as it was. A second answer
// with some rates missing is then taken with Return. Slot 6 gets 0.059, slot 9 (missing from the
// answer) is expected at 7.1, and the date and label follow the answer's day. The server sees
// exactly two requests.
TEST_F(RatesWindowOverTheNetwork, AGoodAnswerIsTakenAndEscLeavesTheFileAsItWas) {
  LocalHttpServer server;
  const char* fixture = "latest_group130.json";
  // `fixture` is captured by reference, so changing it below changes what the next request gets.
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
  EXPECT_EQ(list->topLevelItem(9)->text(4), QStringLiteral("saknas i svaret"));
  f.KeyOnFocus(Qt::Key_Return);
  CurrencyRegister disk;
  // Only the first kRegisterSize bytes of the file are copied into a fresh register, which is then
  // read through its accessors.
  std::copy_n(f.RegisterBytesOnDisk().begin(), kRegisterSize, disk.bytes().begin());
  EXPECT_EQ(disk.RateInSek(6).bytes(), Real6(0.059L).bytes());
  EXPECT_EQ(disk.RateInSek(9).bytes(), Real6(7.1L).bytes());
  EXPECT_EQ(disk.UpdateDate(), "2026-12-15");
  // The new date is one day before the fixture's today, so the label carries no age.
  EXPECT_EQ(f.Find<QLabel>("lblKursUppdatering")->text(), QStringLiteral("Växelkurser uppdaterade 2026-12-15"));
  EXPECT_EQ(server.requests.size(), 2);
}

}  // namespace
}  // namespace numora
