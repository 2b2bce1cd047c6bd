#pragma once
// Fetching the bank's answer over the network, behind the RateFetcher seam so that page
// tests can script it. NetworkRateFetcher is the program's: Qt Network, asynchronous (the
// window goes on drawing and reading keys), the system proxy, certificates checked.
//
// It refuses, each with a Swedish message: an address that is neither https nor
// http://127.0.0.1, no connection, a time-out, an HTTP status other than 200, a redirect
// to another host, an answer larger than kMaxRatesAnswerBytes (it hangs up as soon as
// the size is known or passed). What the body says is the reader's business
// (currency/riksbank_answer.h).
//
// The answer is bounded while it arrives: Qt's network thread reads no further ahead
// than a small buffer, the bytes are counted as Qt hands them over (decoded, whatever the
// transfer or content encoding) and the fetch ends the moment the count passes the limit;
// the time limit covers the whole exchange, however slowly or quickly the server sends.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/result.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace numora {

struct FetchResult {
  bool ok = false;
  std::string body;  // the answer, when ok
  QString message;   // why not, when not ok
};

class RateFetcher {
 public:
  using Done = std::function<void(const FetchResult&)>;
  virtual ~RateFetcher() = default;
  // Starts a GET of `url`; `done` is called once, from the event loop, never before Fetch
  // returns, and not at all after Cancel. `key`, when not empty, goes in the header the
  // bank reads a subscription key from. One fetch at a time: a new one cancels the last.
  virtual void Fetch(const QUrl& url, const QByteArray& key, Done done) = 0;
  // Ends a fetch under way at once, the connection included.
  virtual void Cancel() = 0;
};

// Where the bank is asked and with which key: NUMORA_RIKSBANK_URL for the run, else the
// address kept in the settings file, else the bank's own. The key (NUMORA_RIKSBANK_KEY)
// only where it may go (KeyGoesTo): never to an address someone wrote into the settings
// file.
struct RatesSource {
  std::string base;
  Outcome address;  // whether the address is asked (CheckRatesAddress)
  QByteArray key;   // never shown, stored nor logged
};
RatesSource ChosenRatesSource(const std::filesystem::path& settingsFile);
// Whether the bank can be asked at `source` through `fetcher` (null: the program has no
// network); the failure is the sentence the user is shown.
Outcome CanAskBank(const RatesSource& source, const RateFetcher* fetcher);

// The address may be fetched: https with a host, or plain http to 127.0.0.1.
bool IsAllowedRatesUrl(const QUrl& url);
// A subscription key may go with a request to `url`: the bank's own host, or a test
// server on this computer.
bool MayCarryKey(const QUrl& url);

class NetworkRateFetcher : public QObject, public RateFetcher {
  Q_OBJECT
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{15000};
  explicit NetworkRateFetcher(std::chrono::milliseconds timeout = kDefaultTimeout, QObject* parent = nullptr);
  ~NetworkRateFetcher() override;

  void Fetch(const QUrl& url, const QByteArray& key, Done done) override;
  void Cancel() override;

 private:
  void Send(const QUrl& url);
  void HeadersArrived();
  void ReadSome();
  void Finished(QNetworkReply* reply);
  void TimedOut();
  bool PastDeadline() const;
  // Ends the exchange now and answers `result` from the event loop.
  void Abandon(const QString& message);
  void Answer(FetchResult result);
  FetchResult ResultOf(QNetworkReply* reply);
  bool FollowRedirect(QNetworkReply* reply, FetchResult& refusal);
  // Inside one of the reply's own signals, Qt does not expect the reply to be ended:
  // then the abort waits for the event loop (nothing more is read from it meanwhile).
  enum class Drop { Now, FromReplySignal };
  void DropReply(Drop when = Drop::Now);
  void HangUp();
  QString TimeoutText() const;

  QNetworkAccessManager* manager_;
  QPointer<QNetworkReply> reply_;
  QTimer timer_;
  QElapsedTimer clock_;  // since the fetch began: the deadline holds even while data pours in
  std::chrono::milliseconds timeout_;
  QByteArray key_;
  Done done_;
  std::string body_;
  int redirects_ = 0;
  unsigned generation_ = 0;  // a refusal queued before a Cancel is not answered
};

}  // namespace numora
