#include "currency/ui/rates_panel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "core/settings_file.h"
#include "currency/riksbank_answer.h"
#include "currency/ui/rate_fetch.h"
#include "kit/key_hook.h"
#include "kit/plain_text.h"
#include "kit/text.h"

namespace numora {

namespace {

constexpr int kColumnWidths[] = {36, 66, 66, 74};

QLabel* PanelLabel(const char* objectName, QWidget* parent) {
  auto* label = ShowsPlainText(new QLabel(parent));  // it quotes the bank's answer
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  return label;
}

const QString kUnchanged = QStringLiteral("\n\nValutaregistret är oförändrat.");

}  // namespace

RatesPanel::RatesPanel(PageHost& host, QWidget* parent) : QFrame(parent), host_(host) {
  setObjectName(QStringLiteral("pnlRiksbanken"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  lblRiksbanken_ = PanelLabel("lblRiksbanken", this);
  layout->addWidget(lblRiksbanken_);
  lstKursandringar_ = new QTreeWidget(this);
  lstKursandringar_->setObjectName(QStringLiteral("lstKursandringar"));
  lstKursandringar_->setAccessibleName(QStringLiteral("Ändringar i valutaregistret"));
  lstKursandringar_->setRootIsDecorated(false);
  lstKursandringar_->setUniformRowHeights(true);
  lstKursandringar_->setHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Nu"), QStringLiteral("Ny"),
                                      QStringLiteral("Datum"), QStringLiteral("Anmärkning")});
  for (int c = 0; c < 4; ++c) lstKursandringar_->setColumnWidth(c, kColumnWidths[c]);
  lstKursandringar_->headerItem()->setTextAlignment(1, Qt::AlignRight);
  lstKursandringar_->headerItem()->setTextAlignment(2, Qt::AlignRight);
  layout->addWidget(lstKursandringar_, 1);
  lblRiksbankenHjalp_ = PanelLabel("lblRiksbankenHjalp", this);
  layout->addWidget(lblRiksbankenHjalp_);
  KeyHook::Install(lstKursandringar_, [this](QKeyEvent* e) { return ListKey(e); });
  hide();
}

// The window may be half taken down when its panels go: the fetch is ended through the
// fetcher it was started with, never through the host.
RatesPanel::~RatesPanel() {
  if (state_ == State::Fetching && fetcher_) fetcher_->Cancel();
}

std::filesystem::path RatesPanel::SettingsFile() const { return host_.Shell().StartDir / kSettingsFileName; }

void RatesPanel::Start(const CurrencyRegister& table) {
  Stop();
  RateFetcher* fetcher = host_.GetSeams().rates;
  const std::string base = ChosenRatesAddress(std::getenv(kRiksbankAddressVariable),
                                              ReadKeptSetting(SettingsFile(), kRiksbankAddressSetting));
  const std::string fault = RatesAddressFault(base);
  if (!fetcher || !fault.empty()) {
    Fail("Adressen till Riksbanken, " + base + ", används inte: " + (fetcher ? fault : "ingen nätförbindelse") + ".");
    return;
  }
  slots_ = &table;
  state_ = State::Fetching;
  lblRiksbanken_->setText(QStringLiteral("Hämtar kurser från Riksbanken (%1) …").arg(FromUtf8(base)));
  lblRiksbankenHjalp_->setText(QStringLiteral("[Esc] avbryter."));
  lstKursandringar_->clear();
  show();
  raise();
  lstKursandringar_->setFocus();
  // The key is sent as the header and nowhere else: it is never shown, stored nor logged.
  fetcher_ = fetcher;
  fetcher->Fetch(QUrl(FromUtf8(LatestRatesUrl(base))), qgetenv(kRiksbankKeyVariable),
                 [this](const FetchResult& result) { Fetched(result); });
}

void RatesPanel::Stop() {
  if (state_ == State::Fetching && host_.GetSeams().rates) host_.GetSeams().rates->Cancel();
  state_ = State::Idle;
  slots_ = nullptr;
  hide();
}

void RatesPanel::Fetched(const FetchResult& result) {
  if (state_ != State::Fetching) return;
  if (!result.ok) {
    Fail(ToUtf8(result.message));
    return;
  }
  const RatesAnswer answer = ReadRatesAnswer(result.body);
  if (!answer.ok) {
    Fail(answer.message);
    return;
  }
  plan_ = MakeRatesPlan(*slots_, answer.rates);
  if (!plan_.AnyTaken()) {
    Fail("Riksbanken publicerar ingen kurs för valutorna i registret.");
    return;
  }
  ShowPlan();
}

void RatesPanel::Fail(const std::string& message) {
  Stop();
  host_.GetSeams().dialogs->Message(FromUtf8(message) + kUnchanged);
  if (onLeave) onLeave();
}

void RatesPanel::ShowPlan() {
  state_ = State::Showing;
  lblRiksbanken_->setText(
      QStringLiteral("Riksbankens kurser i SEK för en enhet (vägledande kurser enligt banken). Så ändras registret:"));
  lblRiksbankenHjalp_->setText(
      QStringLiteral("Rader utan ny kurs lämnas oförändrade. [Enter] tar in de nya kurserna i registret. "
                     "[Esc] lämnar registret som det är."));
  lstKursandringar_->clear();
  for (const RateRow& row : plan_.rows) {
    const RateRowTexts texts = RowTexts(row);
    auto* item =
        new QTreeWidgetItem(lstKursandringar_, {FromUtf8(texts.code), FromUtf8(texts.oldRate), FromUtf8(texts.newRate),
                                                FromUtf8(texts.date), FromUtf8(texts.note)});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(4, PlainToolTip(item->text(4)));
    if (row.suspect && row.Taken()) item->setForeground(4, QColor(0xB3, 0x4A, 0x00));
  }
  lstKursandringar_->setCurrentItem(lstKursandringar_->topLevelItem(0));
  lstKursandringar_->setFocus();
}

bool RatesPanel::ListKey(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Leave();
    return true;
  }
  if (IsEnterKey(event)) {
    if (state_ == State::Showing) Take();
    return true;
  }
  return state_ == State::Fetching;  // nothing to move through yet
}

void RatesPanel::Take() {
  if (plan_.AnySuspect() && host_.GetSeams().dialogs->Ask(FromUtf8(SuspectQuestion(plan_)), false) != Answer::Yes)
    return;  // the list stays for another look, or Esc
  const RatesPlan plan = plan_;
  Stop();
  if (onTake) onTake(plan);
}

void RatesPanel::Leave() {
  Stop();
  if (onLeave) onLeave();
}

}  // namespace numora
