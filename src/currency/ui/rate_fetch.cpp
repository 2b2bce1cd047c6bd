#include "currency/ui/rate_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "core/settings_file.h"
#include "currency/riksbank_answer.h"

namespace numora {

namespace {

constexpr int kMaxRedirects = 5;
// How far Qt's network thread may read ahead of what the fetcher has taken: the memory an
// answer can hold at any moment, whatever the server sends.
constexpr qint64 kReadAheadBytes = 64 * 1024;
constexpr std::string_view kBankHost = "api.riksbank.se";

bool IsLocalTestServer(const QUrl& url) {
  return url.scheme() == u"http" && url.host() == u"127.0.0.1" && url.userInfo().isEmpty();
}

bool SameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port() && a.userInfo() == b.userInfo();
}

QString HostText(const QUrl& url) {
  return url.port() < 0 ? url.host() : url.host() + u':' + QString::number(url.port());
}

// Where a redirect pointed, as the server wrote it: scheme, user, host and port; an
// address without a host (file:///…) with its path. Never a password.
QString AddressText(const QUrl& url) {
  constexpr int kShown = 100;
  const QString text =
      url.host().isEmpty()
          ? url.toString(QUrl::RemovePassword | QUrl::RemoveQuery | QUrl::RemoveFragment)
          : url.toString(QUrl::RemovePassword | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
  if (text.isEmpty()) return QStringLiteral("en tom adress");
  return text.size() > kShown ? text.left(kShown) + u'…' : text;
}

QString Refused(const QString& what) { return what + QStringLiteral(" Kurserna hämtades inte."); }

const QString kTooLarge = QStringLiteral("Riksbankens svar är större än 1 MB; hämtningen avbröts.");

// What Qt says of a compressed answer it could not unpack is English and technical (or
// translated, by its own catalogue): the error and the packing tell it.
bool IsDecompressionFailure(QNetworkReply* reply) {
  const QByteArray packing = reply->rawHeader("Content-Encoding").trimmed().toLower();
  return (reply->error() == QNetworkReply::UnknownContentError && !packing.isEmpty() && packing != "identity") ||
         reply->errorString().startsWith(QStringLiteral("Decompression failed"));
}

QString NetworkErrorText(QNetworkReply* reply) {
  const QString host = HostText(reply->url());
  if (IsDecompressionFailure(reply))
    return Refused(
        QStringLiteral("Riksbankens svar var packat och kunde inte packas upp: det är skadat eller blir "
                       "större än 1 MB uppackat."));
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
  if (status == 204)
    return Refused(
        QStringLiteral("Riksbanken har inga kurser för den här dagen (HTTP 204: svaret är tomt). "
                       "Försök igen nästa bankdag."));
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

// The announced length is read from the header's own text: Qt reads a number too large
// for it as no length at all. Several lengths, a sign or blanks inside are as bad as too
// many bytes.
bool AnnouncedLengthFits(const QByteArray& header) {
  const QByteArray digits = header.trimmed();
  if (digits.isEmpty() || digits.size() > 9) return false;
  std::uint64_t length = 0;
  const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), length);
  return error == std::errc() && end == digits.constData() + digits.size() && length <= kMaxRatesAnswerBytes;
}

}  // namespace

RatesSource ChosenRatesSource(const std::filesystem::path& settingsFile) {
  const char* fromEnvironment = std::getenv(kRiksbankAddressVariable);
  RatesSource source;
  source.base = ChosenRatesAddress(fromEnvironment, ReadKeptSetting(settingsFile, kRiksbankAddressSetting));
  source.address = CheckRatesAddress(source.base);
  if (source.address.ok() && KeyGoesTo(source.base, fromEnvironment)) source.key = qgetenv(kRiksbankKeyVariable);
  return source;
}

Outcome CanAskBank(const RatesSource& source, const RateFetcher* fetcher) {
  if (fetcher && source.address.ok()) return {};
  const std::string why = fetcher ? source.address.failure().message : std::string("ingen nätförbindelse");
  return Failure{"Adressen till Riksbanken, " + source.base + ", används inte: " + why + "."};
}

bool IsAllowedRatesUrl(const QUrl& url) {
  if (!url.isValid() || !url.userInfo().isEmpty()) return false;
  if (url.scheme() == u"https") return !url.host().isEmpty();
  return IsLocalTestServer(url);
}

bool MayCarryKey(const QUrl& url) {
  if (!IsAllowedRatesUrl(url)) return false;
  if (IsLocalTestServer(url)) return true;
  return url.scheme() == u"https" && url.host() == QLatin1String(kBankHost.data(), kBankHost.size()) &&
         url.port(443) == 443;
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
  redirects_ = 0;
  clock_.start();
  if (!IsAllowedRatesUrl(url)) {
    Abandon(
        Refused(QStringLiteral("Adressen till Riksbanken används inte: bara https:// (och http://127.0.0.1 "
                               "för prov) godtas.")));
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
  HangUp();
}

// Qt keeps a finished connection for the next request to the same server; the next fetch
// is hours away, and a server that failed is not to keep a line open to the program.
void NetworkRateFetcher::HangUp() { manager_->clearConnectionCache(); }

void NetworkRateFetcher::Send(const QUrl& url) {
  QNetworkRequest request(url);
  // Redirects are looked at here: only one to the same host is followed.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // One small answer gains nothing from HTTP/2, whose streams Qt buffers apart from the
  // read-ahead limit below.
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  // Qt unpacks a compressed answer a whole read-ahead at a time, before the count below
  // sees it: its own check of the packing ratio stops a bomb once the first megabyte is
  // unpacked, not after ten.
  request.setDecompressedSafetyCheckThreshold(static_cast<qint64>(kMaxRatesAnswerBytes));
  request.setRawHeader("Accept", "application/json");
  // Only the bank (or a test server here) ever sees the key, whatever address was set.
  if (!key_.isEmpty() && MayCarryKey(url)) request.setRawHeader("Ocp-Apim-Subscription-Key", key_);
  // A server on this very computer is never reached through a proxy.
  manager_->setProxy(IsLocalTestServer(url) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                            : QNetworkProxy(QNetworkProxy::DefaultProxy));
  body_.clear();
  QNetworkReply* reply = manager_->get(request);
  reply->setReadBufferSize(kReadAheadBytes);
  reply_ = reply;
  connect(reply, &QNetworkReply::metaDataChanged, this, &NetworkRateFetcher::HeadersArrived);
  connect(reply, &QNetworkReply::readyRead, this, &NetworkRateFetcher::ReadSome);
  connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

// A length announced beyond the limit, or not a length at all, ends the fetch before the
// body is read.
void NetworkRateFetcher::HeadersArrived() {
  if (!reply_ || !reply_->hasRawHeader("Content-Length")) return;
  if (!AnnouncedLengthFits(reply_->rawHeader("Content-Length"))) {
    DropReply(Drop::FromReplySignal);
    Abandon(
        Refused(QStringLiteral("Riksbankens svar anger en längd som inte godtas (större än 1 MB eller inte "
                               "ett tal); hämtningen avbröts.")));
  }
}

// Takes what Qt has decoded so far, never more than the limit: the bytes beyond it are
// not even read.
void NetworkRateFetcher::ReadSome() {
  if (!reply_) return;
  if (PastDeadline()) {
    DropReply(Drop::FromReplySignal);
    Abandon(TimeoutText());
    return;
  }
  const qint64 available = reply_->bytesAvailable();
  if (available <= 0) return;
  if (body_.size() + static_cast<std::size_t>(available) > kMaxRatesAnswerBytes) {
    DropReply(Drop::FromReplySignal);
    body_.clear();
    body_.shrink_to_fit();
    Abandon(kTooLarge);
    return;
  }
  const QByteArray chunk = reply_->read(available);
  body_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
}

bool NetworkRateFetcher::PastDeadline() const { return clock_.isValid() && clock_.hasExpired(timeout_.count()); }

void NetworkRateFetcher::TimedOut() {
  if (!reply_) return;
  DropReply();
  Abandon(TimeoutText());
}

QString NetworkRateFetcher::TimeoutText() const {
  const auto seconds = std::max<long long>(1, (timeout_.count() + 999) / 1000);
  const QString within = seconds == 1 ? QStringLiteral("1 sekund") : QStringLiteral("%1 sekunder").arg(seconds);
  // A server that began to answer and never finished is told apart from one that never did.
  if (!body_.empty())
    return Refused(QStringLiteral("Riksbankens svar blev inte färdigt inom %1; hämtningen avbröts.").arg(within));
  return Refused(QStringLiteral("Riksbanken svarade inte inom %1; hämtningen avbröts.").arg(within));
}

void NetworkRateFetcher::Finished(QNetworkReply* reply) {
  if (reply != reply_) return;  // a reply dropped by Cancel, a redirect or a refusal
  if (reply->error() == QNetworkReply::NoError) ReadSome();
  if (reply != reply_) return;  // the last bytes passed the limit
  FetchResult refusal;
  if (FollowRedirect(reply, refusal)) return;
  const FetchResult result = refusal.message.isEmpty() ? ResultOf(reply) : refusal;
  DropReply(Drop::FromReplySignal);
  Answer(result);
}

FetchResult NetworkRateFetcher::ResultOf(QNetworkReply* reply) {
  if (reply->error() == QNetworkReply::TimeoutError) return {false, {}, TimeoutText()};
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
  if (status < 300 || status > 399 || status == 304) return false;
  const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
  if (!target.isValid() || target.isEmpty()) return false;
  const QUrl next = reply->url().resolved(target);
  if (!SameOrigin(next, reply->url()) || !IsAllowedRatesUrl(next)) {
    refusal = {false,
               {},
               Refused(QStringLiteral("Riksbanken hänvisade vidare till %1, som inte följs.").arg(AddressText(next)))};
    return false;
  }
  if (++redirects_ > kMaxRedirects) {
    refusal = {false, {}, Refused(QStringLiteral("Riksbanken hänvisade vidare för många gånger."))};
    return false;
  }
  DropReply(Drop::FromReplySignal);
  Send(next);
  return true;
}

void NetworkRateFetcher::DropReply(Drop when) {
  if (!reply_) return;
  QPointer<QNetworkReply> reply = reply_.data();
  reply_ = nullptr;
  reply->disconnect(this);
  const auto end = [reply] {
    if (!reply) return;
    if (reply->isRunning()) reply->abort();
    reply->deleteLater();
  };
  if (when == Drop::Now)
    end();
  else
    QMetaObject::invokeMethod(this, end, Qt::QueuedConnection);
}

void NetworkRateFetcher::Abandon(const QString& message) {
  timer_.stop();
  const unsigned generation = generation_;
  // Answered from the event loop like every other outcome, never inside Fetch.
  QTimer::singleShot(0, this, [this, generation, message] {
    if (generation != generation_) return;
    Answer({false, {}, message});
  });
}

void NetworkRateFetcher::Answer(FetchResult result) {
  timer_.stop();
  HangUp();
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

}  // namespace numora
