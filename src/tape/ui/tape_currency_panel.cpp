#include "tape/ui/tape_currency_panel.h"

#include <QFrame>
#include <QLabel>
#include <optional>

#include "currency/conversion.h"
#include "kit/controls.h"
#include "kit/currency_chooser.h"
#include "kit/entry_field.h"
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

// Enter and a double click in the list only move to "Inställning OK", which takes the line
// selected; Esc in the list confirms as the button does.
void TapeCurrencyPanel::BuildChooser(QWidget* page) {
  const CurrencyChooser::Look look{
      .panelName = "pnlInValutaCounterVal",
      .heading = "Visa remsans totalbelopp i valuta",
      .headingName = nullptr,
      .listName = "UtValutaCounterVal",
      .buttonText = "Inställning OK",
      .buttonName = "btnCounterValutaOK",
      .places = CurrencyChooser::Places{QRect(10, 10, 376, 24), QRect(10, 40, 376, 260), QRect(10, 310, 200, 32)},
      .tapeLookList = true};
  const CurrencyChooser::Keys keys{.line = CurrencyChooser::Keys::OnLine::FocusButton,
                                   .listEscape = CurrencyChooser::Keys::OnListEscape::Confirm,
                                   .escapeOnButtonToTabStrip = false,
                                   .buttonShowsAsDefault = true};
  chooser_ = new CurrencyChooser(host_, page, look, keys);
  chooser_->setGeometry(0, 0, 396, 400);
  connect(chooser_, &CurrencyChooser::confirmed, this, &TapeCurrencyPanel::CurrencyChosen);
}

void TapeCurrencyPanel::StartUp() { RefillList(); }

void TapeCurrencyPanel::Reset() {
  pnlUtValutaCounter_->hide();
  chooser_->hide();
}

// The register remembers the tape's currency from one choice to the next and across runs.
int TapeCurrencyPanel::TapeSlot() const { return RememberedSlot(host_.Register().SavedTapeCurrencyIndex()); }

// The chosen slot is the stored figure; its line is wherever the list put it.
void TapeCurrencyPanel::RefillList() { chooser_->Fill(host_.Register(), TapeSlot()); }

void TapeCurrencyPanel::OpenChooser() {
  pnlUtValutaCounter_->hide();
  chooser_->Open();
}

void TapeCurrencyPanel::CloseChooser() { chooser_->hide(); }

void TapeCurrencyPanel::CurrencyChosen() {
  if (const std::optional<int> slot = chooser_->SelectedLineSlot()) {
    host_.Register().SetSavedTapeCurrencyIndex(*slot);
    host_.SaveRegister();
  }
  chooser_->hide();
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
