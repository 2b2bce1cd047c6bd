#include "currency/ui/rates_panel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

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
  connect(lstKursandringar_, &QTreeWidget::itemChanged, this, &RatesPanel::MarkClicked);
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
  const RatesSource source = ChosenRatesSource(SettingsFile());
  const std::string& base = source.base;
  if (const Outcome usable = CanAskBank(source, fetcher); !usable.ok()) {
    Fail(usable.failure().message);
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
  fetcher_ = fetcher;
  fetcher->Fetch(QUrl(FromUtf8(LatestRatesUrl(base))), source.key,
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
  if (!answer.ok()) {
    Fail(answer.failure().message);
    return;
  }
  if (const Outcome dates = CheckAnswerDates(answer.value(), host_.Shell().today()); !dates.ok()) {
    Fail(dates.failure().message);
    return;
  }
  plan_ = MakeRatesPlan(*slots_, answer.value());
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
      QStringLiteral("Rader utan ny kurs lämnas oförändrade. [Mellanslag] markerar eller lämnar ut en rad. "
                     "[Enter] tar in de markerade kurserna i registret. [Esc] lämnar registret som det är."));
  lstKursandringar_->clear();
  for (const RateRow& row : plan_.rows) {
    const RateRowTexts texts = RowTexts(row);
    auto* item =
        new QTreeWidgetItem(lstKursandringar_, {FromUtf8(texts.code), FromUtf8(texts.oldRate), FromUtf8(texts.newRate),
                                                FromUtf8(texts.date), FromUtf8(texts.note)});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(4, PlainToolTip(item->text(4)));
    if (row.suspect && row.Offered()) item->setForeground(4, QColor(0xB3, 0x4A, 0x00));
  }
  ShowMarks();
  lstKursandringar_->setCurrentItem(lstKursandringar_->topLevelItem(0));
  lstKursandringar_->setFocus();
}

// A row the bank offers a rate for has a box: ticked while it is to be taken. The plan
// holds the marks: Space changes them, and a click on a box (MarkClicked).
void RatesPanel::ShowMarks() {
  for (std::size_t i = 0; i < plan_.rows.size(); ++i) {
    QTreeWidgetItem* item = lstKursandringar_->topLevelItem(static_cast<int>(i));
    if (!item || !plan_.rows[i].Offered()) continue;
    item->setCheckState(0, plan_.rows[i].marked ? Qt::Checked : Qt::Unchecked);
  }
}

void RatesPanel::MarkClicked(QTreeWidgetItem* item, int column) {
  const int index = lstKursandringar_->indexOfTopLevelItem(item);
  if (state_ != State::Showing || column != 0 || index < 0 || index >= static_cast<int>(plan_.rows.size())) return;
  RateRow& row = plan_.rows[static_cast<std::size_t>(index)];
  if (row.Offered()) row.marked = item->checkState(0) == Qt::Checked;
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
  if (event->key() == Qt::Key_Space && state_ == State::Showing) {
    if (plan_.Toggle(static_cast<std::size_t>(lstKursandringar_->currentIndex().row()))) ShowMarks();
    return true;
  }
  return state_ == State::Fetching;  // nothing to move through yet
}

// Each rate far from the slot's is asked about on its own, No unless the user says Yes;
// No leaves out that row alone. When nothing is left to take, the list stays.
void RatesPanel::Take() {
  for (RateRow& row : plan_.rows) {
    if (!row.Taken() || !row.suspect) continue;
    if (host_.GetSeams().dialogs->AskDefaultNo(FromUtf8(SuspectQuestion(row))) != Answer::Yes) row.marked = false;
  }
  ShowMarks();
  if (!plan_.AnyTaken()) return;
  const RatesPlan plan = plan_;
  Stop();
  if (onTake) onTake(plan);
}

void RatesPanel::Leave() {
  Stop();
  if (onLeave) onLeave();
}

}  // namespace numora
