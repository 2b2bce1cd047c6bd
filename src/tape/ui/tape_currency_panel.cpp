#include "tape/ui/tape_currency_panel.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "currency/conversion.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/page_host.h"
#include "kit/text.h"
#include "tape/tape_document.h"

namespace numora {

namespace {

const QColor kRowOneColor(200, 0, 0);
const QColor kRowTwoColor(0, 0, 200);

void SetTextColor(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, color);
  p.setColor(QPalette::WindowText, color);
  w->setPalette(p);
}

}  // namespace

TapeCurrencyPanel::TapeCurrencyPanel(PageHost& host, const TapeDocument& doc, QWidget* page)
    : QObject(page), host_(host), doc_(doc) {
  BuildBalancePanel(page);
  BuildChooser(page);
}

void TapeCurrencyPanel::BuildBalancePanel(QWidget* page) {
  pnlUtValutaCounter_ = MakePanel(page, "pnlUtValutaCounter", QRect(0, 226, 396, 119));
  ValutaRemsIn_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsIn", QRect(4, 4, 118, 26));
  lblUtValutaCounter_ = MakeLabel(pnlUtValutaCounter_, QString(), QRect(126, 4, 146, 26), "lblUtValutaCounter");
  ValutaRemsTotal_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsTotal", QRect(274, 4, 118, 26));
  ValutaRemsIn2_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsIn2", QRect(4, 36, 118, 26));
  lblUtValutaCounter2_ = MakeLabel(pnlUtValutaCounter_, QString(), QRect(126, 36, 146, 26), "lblUtValutaCounter2");
  ValutaRemsTotal2_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsTotal2", QRect(274, 36, 118, 26));
  // The labels between the fields say the currency only once one is chosen; the names do
  // not wait for that.
  ValutaRemsIn_->setAccessibleName(QStringLiteral("Saldo i SEK"));
  ValutaRemsTotal_->setAccessibleName(QStringLiteral("Saldot i vald valuta"));
  ValutaRemsIn2_->setAccessibleName(QStringLiteral("Saldo i vald valuta"));
  ValutaRemsTotal2_->setAccessibleName(QStringLiteral("Saldot i SEK"));
  auto* note = MakeLabel(pnlUtValutaCounter_, QStringLiteral("OBS Båda beräkningarna har gjorts med samma kurs!"),
                         QRect(4, 68, 388, 24));
  for (QWidget* w : {static_cast<QWidget*>(ValutaRemsIn_), static_cast<QWidget*>(lblUtValutaCounter_),
                     static_cast<QWidget*>(ValutaRemsTotal_), static_cast<QWidget*>(note)})
    SetTextColor(w, kRowOneColor);
  for (QWidget* w : {static_cast<QWidget*>(ValutaRemsIn2_), static_cast<QWidget*>(lblUtValutaCounter2_),
                     static_cast<QWidget*>(ValutaRemsTotal2_)})
    SetTextColor(w, kRowTwoColor);
  // Old rates say their age here too, as on the currency page.
  lblKursAlder_ = MakeLabel(pnlUtValutaCounter_, QString(), QRect(4, 92, 388, 22), "lblKursAlder");
  SetWarningLook(lblKursAlder_, true);
  pnlUtValutaCounter_->hide();
}

void TapeCurrencyPanel::BuildChooser(QWidget* page) {
  pnlInValutaCounterVal_ = MakePanel(page, "pnlInValutaCounterVal", QRect(0, 0, 396, 400));
  QLabel* caption =
      MakeLabel(pnlInValutaCounterVal_, QStringLiteral("Visa remsans totalbelopp i valuta"), QRect(10, 10, 376, 24));
  UtValutaCounterVal_ = new QListWidget(pnlInValutaCounterVal_);
  UtValutaCounterVal_->setAccessibleName(caption->text());  // lists take no name from a buddy
  UtValutaCounterVal_->setObjectName(QStringLiteral("UtValutaCounterVal"));
  UtValutaCounterVal_->setGeometry(10, 40, 376, 260);
  UtValutaCounterVal_->setFont(FixedPitchFont(false));
  KeyHook::Install(UtValutaCounterVal_, [this](QKeyEvent* event) { return ListKey(event); });
  connect(UtValutaCounterVal_, &QListWidget::itemDoubleClicked, this, [this] { btnCounterValutaOK_->setFocus(); });
  btnCounterValutaOK_ = new QPushButton(QStringLiteral("Inställning OK"), pnlInValutaCounterVal_);
  btnCounterValutaOK_->setObjectName(QStringLiteral("btnCounterValutaOK"));
  btnCounterValutaOK_->setGeometry(10, 310, 200, 32);
  btnCounterValutaOK_->setAutoDefault(true);  // Enter on the focused button presses it
  connect(btnCounterValutaOK_, &QPushButton::clicked, this, [this] { CurrencyChosen(); });
  pnlInValutaCounterVal_->hide();
}

void TapeCurrencyPanel::StartUp() {
  SetListColors(UtValutaCounterVal_, kActiveBackColor, kActiveTextColor);
  RefillList();
}

void TapeCurrencyPanel::Reset() {
  pnlUtValutaCounter_->hide();
  pnlInValutaCounterVal_->hide();
}

int TapeCurrencyPanel::TapeSlot() const { return host_.Shell().TapeCurrencyIndex; }

void TapeCurrencyPanel::RefillList() {
  const CurrencyRegister& reg = host_.Register();
  lines_ = CurrencyLines(reg);
  UtValutaCounterVal_->clear();
  for (const CurrencyLine& line : lines_) UtValutaCounterVal_->addItem(FromUtf8(line.text));
  // The chosen slot is the stored figure; its line is wherever the list put it.
  const int chosen = LineOfSlot(lines_, TapeSlot());
  if (chosen >= 0) UtValutaCounterVal_->setCurrentRow(chosen);
}

void TapeCurrencyPanel::OpenChooser() {
  pnlUtValutaCounter_->hide();
  pnlInValutaCounterVal_->show();
  pnlInValutaCounterVal_->raise();
  UtValutaCounterVal_->setFocus();
}

void TapeCurrencyPanel::CloseChooser() { pnlInValutaCounterVal_->hide(); }

bool TapeCurrencyPanel::ListKey(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    btnCounterValutaOK_->setFocus();
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    host_.FocusTabStrip();
    CurrencyChosen();
    return true;
  }
  return false;
}

void TapeCurrencyPanel::CurrencyChosen() {
  const int line = UtValutaCounterVal_->currentRow();
  if (line >= 0 && line < static_cast<int>(lines_.size()) && UtValutaCounterVal_->item(line)->isSelected()) {
    const int slot = lines_[static_cast<std::size_t>(line)].slot;
    host_.Shell().TapeCurrencyIndex = slot;
    host_.Register().SetSavedTapeCurrencyIndex(slot);
    host_.SaveRegister();
  }
  pnlInValutaCounterVal_->hide();
  emit chooserClosed();
  pnlUtValutaCounter_->hide();
  lblUtValutaCounter_->setText(FromUtf8(ChosenCurrencyLabel(host_.Register(), TapeSlot())));
}

void TapeCurrencyPanel::ToggleBalance() {
  pnlUtValutaCounter_->setHidden(!pnlUtValutaCounter_->isHidden());
  if (!pnlUtValutaCounter_->isHidden()) pnlUtValutaCounter_->raise();
}

bool TapeCurrencyPanel::BalanceShown() const { return !pnlUtValutaCounter_->isHidden(); }

void TapeCurrencyPanel::RefreshBalance() {
  const CurrencyPanelFigures f = RefreshCurrencyPanel(doc_.State(), host_.Register(), TapeSlot());
  lblUtValutaCounter_->setText(FromUtf8(f.sekToCurrencyLabel));
  lblUtValutaCounter2_->setText(FromUtf8(f.currencyToSekLabel));
  if (f.missingRate) {
    host_.GetSeams().dialogs->Message(FromUtf8(f.message));
    pnlUtValutaCounter_->hide();
    return;
  }
  ValutaRemsTotal_->ShowReal(f.currencyAmount);
  ValutaRemsTotal2_->ShowReal(f.sekAmount);
  ValutaRemsIn_->ShowReal(f.balance);
  ValutaRemsIn2_->ShowReal(f.balance);
  ShowRateAge();
}

// After the register is saved: a balance on show follows its currency's new rate; one whose
// rate is gone is put away without a box, as the user is on the register's page.
void TapeCurrencyPanel::RefreshShownBalance() {
  if (!BalanceShown()) return;
  if (RefreshCurrencyPanel(doc_.State(), host_.Register(), TapeSlot()).missingRate) {
    pnlUtValutaCounter_->hide();
    return;
  }
  RefreshBalance();
}

void TapeCurrencyPanel::ShowRateAge() {
  const std::string date = host_.Register().UpdateDate();
  const std::string hint = RateAgeHint(date, host_.Shell().today());
  lblKursAlder_->setText(hint.empty() ? QString() : FromUtf8("Kurserna uppdaterade " + date + " " + hint));
  lblKursAlder_->setVisible(!hint.empty());
}

}  // namespace numora
