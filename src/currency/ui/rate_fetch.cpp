#include "currency/ui/rate_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

#include "currency/riksbank_answer.h"

namespace numora {

namespace {

constexpr int kMaxRedirects = 5;

bool IsLocalTestServer(const QUrl& url) { return url.scheme() == u"http" && url.host() == u"127.0.0.1"; }

bool SameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

QString HostText(const QUrl& url) {
  return url.port() < 0 ? url.host() : url.host() + u':' + QString::number(url.port());
}

QString Refused(const QString& what) { return what + QStringLiteral(" Kurserna hämtades inte."); }

QString NetworkErrorText(QNetworkReply* reply) {
  const QString host = HostText(reply->url());
  switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
      return Refused(QStringLiteral("Riksbanken kunde inte nås: %1 tog inte emot anslutningen.").arg(host));
    case QNetworkReply::HostNotFoundError:
      return Refused(
          QStringLiteral("Riksbanken kunde inte nås: datorn %1 hittades inte (saknas nätförbindelse?).").arg(host));
    case QNetworkReply::RemoteHostClosedError:
      return Refused(QStringLiteral("Riksbanken kunde inte nås: %1 stängde anslutningen utan svar.").arg(host));
    case QNetworkReply::SslHandshakeFailedError:
      return Refused(QStringLiteral("Förbindelsen med %1 kunde inte göras säker: certifikatet godtogs inte (%2).")
                         .arg(host, reply->errorString()));
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return Refused(QStringLiteral("Riksbanken kunde inte nås genom systemets proxy (%1).").arg(reply->errorString()));
    default: return Refused(QStringLiteral("Riksbanken kunde inte nås (%1).").arg(reply->errorString()));
  }
}

QString StatusText(int status) {
  if (status == 429)
    return Refused(
        QStringLiteral("Riksbanken tar inte emot fler frågor från den här datorn just nu (HTTP 429: för många "
                       "anrop). Försök igen om en stund."));
  if (status >= 500)
    return Refused(QStringLiteral("Riksbankens tjänst svarar med ett fel (HTTP %1). Försök igen senare.").arg(status));
  if (status == 401 || status == 403)
    return Refused(QStringLiteral("Riksbanken godtog inte frågan (HTTP %1): kontrollera nyckeln i "
                                  "NUMORA_RIKSBANK_KEY.")
                       .arg(status));
  return Refused(QStringLiteral("Riksbanken svarade med HTTP %1 i stället för kurserna.").arg(status));
}

}  // namespace

bool IsAllowedRatesUrl(const QUrl& url) {
  if (!url.isValid() || !url.userInfo().isEmpty()) return false;
  if (url.scheme() == u"https") return !url.host().isEmpty();
  return IsLocalTestServer(url);
}

NetworkRateFetcher::NetworkRateFetcher(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), manager_(new QNetworkAccessManager(this)), timeout_(timeout) {
  // The proxy the desktop is set up with (http_proxy and its kin on Linux).
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &NetworkRateFetcher::TimedOut);
}

NetworkRateFetcher::~NetworkRateFetcher() { Cancel(); }

void NetworkRateFetcher::Fetch(const QUrl& url, const QByteArray& key, Done done) {
  Cancel();
  done_ = std::move(done);
  key_ = key;
  body_.clear();
  tooLarge_ = false;
  timedOut_ = false;
  redirects_ = 0;
  if (!IsAllowedRatesUrl(url)) {
    // Answered from the event loop like every other outcome.
    const unsigned generation = generation_;
    QTimer::singleShot(0, this, [this, generation] {
      if (generation != generation_) return;
      Answer({false,
              {},
              Refused(QStringLiteral("Adressen till Riksbanken används inte: bara https:// (och http://127.0.0.1 "
                                     "för prov) godtas."))});
    });
    return;
  }
  timer_.start(timeout_);
  Send(url);
}

void NetworkRateFetcher::Cancel() {
  ++generation_;
  done_ = nullptr;
  timer_.stop();
  DropReply();
}

void NetworkRateFetcher::Send(const QUrl& url) {
  QNetworkRequest request(url);
  // Redirects are looked at here: only one to the same host is followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setRawHeader("Accept", "application/json");
  if (!key_.isEmpty()) request.setRawHeader("Ocp-Apim-Subscription-Key", key_);
  // A server on this very computer is never reached through a proxy.
  manager_->setProxy(IsLocalTestServer(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                            : QNetworkProxy(QNetworkProxy::DefaultProxy));
  body_.clear();
  QNetworkReply* reply = manager_->get(request);
  reply_ = reply;
  connect(reply, &QNetworkReply::metaDataChanged, this, &NetworkRateFetcher::HeadersArrived);
  connect(reply, &QNetworkReply::readyRead, this, &NetworkRateFetcher::ReadSome);
  connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

// A length announced beyond the limit ends the fetch before the body is read.
void NetworkRateFetcher::HeadersArrived() {
  if (!reply_) return;
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() > static_cast<qint64>(kMaxRatesAnswerBytes)) {
    tooLarge_ = true;
    // Not from inside the reply's own signal, which Qt does not expect to end the reply.
    QMetaObject::invokeMethod(reply_.data(), &QNetworkReply::abort, Qt::QueuedConnection);
  }
}

void NetworkRateFetcher::ReadSome() {
  if (!reply_ || tooLarge_) return;
  const QByteArray chunk = reply_->readAll();
  body_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  if (body_.size() > kMaxRatesAnswerBytes) {
    tooLarge_ = true;
    body_.clear();
    reply_->abort();
  }
}

void NetworkRateFetcher::TimedOut() {
  timedOut_ = true;
  if (reply_) reply_->abort();
}

void NetworkRateFetcher::Finished(QNetworkReply* reply) {
  if (reply != reply_) return;  // a reply dropped by Cancel or a redirect
  if (!tooLarge_ && !timedOut_ && reply->error() == QNetworkReply::NoError) ReadSome();
  FetchResult refusal;
  if (FollowRedirect(reply, refusal)) return;
  const FetchResult result = refusal.message.isEmpty() ? ResultOf(reply) : refusal;
  DropReply();
  Answer(result);
}

FetchResult NetworkRateFetcher::ResultOf(QNetworkReply* reply) {
  if (tooLarge_) return {false, {}, Refused(QStringLiteral("Riksbankens svar är större än 1 MB; hämtningen avbröts."))};
  if (timedOut_ || reply->error() == QNetworkReply::TimeoutError) {
    const auto seconds = std::max<long long>(1, (timeout_.count() + 999) / 1000);
    const QString within = seconds == 1 ? QStringLiteral("1 sekund") : QStringLiteral("%1 sekunder").arg(seconds);
    return {false, {}, Refused(QStringLiteral("Riksbanken svarade inte inom %1; hämtningen avbröts.").arg(within))};
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 0) return {false, {}, NetworkErrorText(reply)};
  if (status != 200) return {false, {}, StatusText(status)};
  if (reply->error() != QNetworkReply::NoError) return {false, {}, NetworkErrorText(reply)};
  return {true, std::move(body_), {}};
}

// True when the reply was a redirect to the same host that is now being followed; a
// redirect anywhere else fills `refusal`.
bool NetworkRateFetcher::FollowRedirect(QNetworkReply* reply, FetchResult& refusal) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (tooLarge_ || timedOut_ || status < 300 || status > 399 || status == 304) return false;
  const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
  if (!target.isValid()) return false;
  const QUrl next = reply->url().resolved(target);
  if (!SameOrigin(next, reply->url()) || !IsAllowedRatesUrl(next)) {
    refusal = {false,
               {},
               Refused(QStringLiteral("Riksbanken hänvisade vidare till en annan adress (%1), som inte följs.")
                           .arg(HostText(next)))};
    return false;
  }
  if (++redirects_ > kMaxRedirects) {
    refusal = {false, {}, Refused(QStringLiteral("Riksbanken hänvisade vidare för många gånger."))};
    return false;
  }
  DropReply();
  Send(next);
  return true;
}

void NetworkRateFetcher::DropReply() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  reply->disconnect(this);
  if (reply->isRunning()) reply->abort();
  reply->deleteLater();
}

void NetworkRateFetcher::Answer(FetchResult result) {
  timer_.stop();
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

}  // namespace numora
