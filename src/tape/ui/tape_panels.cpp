// The panels of the tape page that are not the tape itself: the balance in a foreign
// currency with its chooser, and the VAT rates and constant.
#include <QKeyEvent>
#include <QPushButton>

#include "kit/entry_field.h"
#include "core/amounts.h"
#include "kit/controls.h"
#include "tape/ui/tape_page.h"
#include "kit/text.h"

namespace numora {


namespace {

// Row one (the amount converted to the currency, and the note about the shared rate) is drawn in
// one colour and row two in another, so the two calculations can be told apart.
const QColor kRowOneColor(200, 0, 0);
const QColor kRowTwoColor(0, 0, 200);

// Both roles are set: editable fields draw with Text and labels draw with WindowText.
void SetTextColor(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, color);
  p.setColor(QPalette::WindowText, color);
  w->setPalette(p);
}

// The main Return key and the keypad Enter both count as Enter.
bool IsEnter(const QKeyEvent& e) { return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter; }

}  // namespace

// Builds two panels and leaves both hidden: the result panel with its two rows of input, label and
// total, and the chooser that covers the page area.
void TapePage::BuildCurrencyPanels() {
  pnlUtValutaCounter_ = MakePanel(this, "pnlUtValutaCounter", QRect(0, 226, 396, 100));
  ValutaRemsIn_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsIn", QRect(4, 4, 118, 26));
  lblUtValutaCounter_ = MakeLabel(pnlUtValutaCounter_, QString(), QRect(126, 4, 146, 26), "lblUtValutaCounter");
  ValutaRemsTotal_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsTotal", QRect(274, 4, 118, 26));
  ValutaRemsIn2_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsIn2", QRect(4, 36, 118, 26));
  lblUtValutaCounter2_ = MakeLabel(pnlUtValutaCounter_, QString(), QRect(126, 36, 146, 26), "lblUtValutaCounter2");
  ValutaRemsTotal2_ = MakeResultField(pnlUtValutaCounter_, "ValutaRemsTotal2", QRect(274, 36, 118, 26));
  auto* note = MakeLabel(pnlUtValutaCounter_, QStringLiteral("OBS Båda beräkningarna har gjorts med samma kurs!"), QRect(4, 68, 388, 24));
  // Each element is cast to QWidget* because the braced list needs a single element type.
  for (QWidget* w : {static_cast<QWidget*>(ValutaRemsIn_), static_cast<QWidget*>(lblUtValutaCounter_),
                     static_cast<QWidget*>(ValutaRemsTotal_), static_cast<QWidget*>(note)})
    SetTextColor(w, kRowOneColor);
  for (QWidget* w : {static_cast<QWidget*>(ValutaRemsIn2_), static_cast<QWidget*>(lblUtValutaCounter2_),
                     static_cast<QWidget*>(ValutaRemsTotal2_)})
    SetTextColor(w, kRowTwoColor);
  pnlUtValutaCounter_->hide();

  pnlInValutaCounterVal_ = MakePanel(this, "pnlInValutaCounterVal", QRect(0, 0, 396, 400));
  MakeLabel(pnlInValutaCounterVal_, QStringLiteral("Visa remsans totalbelopp i valuta"), QRect(10, 10, 376, 24));
  UtValutaCounterVal_ = new QListWidget(pnlInValutaCounterVal_);
  UtValutaCounterVal_->setObjectName(QStringLiteral("UtValutaCounterVal"));
  UtValutaCounterVal_->setGeometry(10, 40, 376, 260);
  UtValutaCounterVal_->setFont(FixedPitchFont(false));
  // The page's eventFilter sees the list's events before the list handles them.
  UtValutaCounterVal_->installEventFilter(this);
  // A double-click only moves the focus to the OK button; the choice is stored when the button is
  // pressed.
  connect(UtValutaCounterVal_, &QListWidget::itemDoubleClicked, this, [this] { btnCounterValutaOK_->setFocus(); });
  btnCounterValutaOK_ = new QPushButton(QStringLiteral("Inställning OK"), pnlInValutaCounterVal_);
  btnCounterValutaOK_->setObjectName(QStringLiteral("btnCounterValutaOK"));
  btnCounterValutaOK_->setGeometry(10, 310, 200, 32);
  btnCounterValutaOK_->setAutoDefault(true);  // Enter on the focused button presses it
  // The button goes through CurrencyChosen, which stores a selected line and closes the chooser.
  connect(btnCounterValutaOK_, &QPushButton::clicked, this, [this] { CurrencyChosen(); });
  pnlInValutaCounterVal_->hide();
}

void TapePage::BuildVatConstantPanel() {
  pnlMomsKonstant_ = MakePanel(this, "pnlMomsKonstant", QRect(0, 0, 396, 400));
  // Same layout as VatConstantPanel: four rows 40 pixels apart from y = 104, with the save button
  // below the last row.
  auto* note = MakeLabel(pnlMomsKonstant_,
                     QStringLiteral("Momssatser avser de belopp man gör påslag med. Konstanter med plusvärde gör påslag och "
                                    "med minusvärde gör avdrag på räknarens saldo"),
                     QRect(10, 10, 376, 80));
  note->setWordWrap(true);
  const char* names[] = {"MomsA", "MomsB", "MomsC", "Konstant"};
  const char* captions[] = {"Momssats 1", "Momssats 2", "Momssats 3", "Konstant värde"};
  for (int i = 0; i < 4; ++i) {
    const int y = 104 + 40 * i;
    MakeLabel(pnlMomsKonstant_, QString::fromUtf8(captions[i]), QRect(20, y + 3, 150, 24));
    EntryField* field = MakeField(pnlMomsKonstant_, formats::Rate10(), names[i], QRect(180, y, 150, 30));
    field->SetKeyHandler([this, i](QKeyEvent* e) { return VatFieldKeyDown(i, e); });
    // Leaving a field writes its figure into the register right away. Only SaveVatConstant writes
    // the register to storage.
    connect(field, &EntryField::focusLeft, this, [this, i] { ReadVatField(i); });
    vatFields_.push_back(field);
  }
  btnSparaMoms_ = new QPushButton(QStringLiteral("Spara uppgifter"), pnlMomsKonstant_);
  btnSparaMoms_->setObjectName(QStringLiteral("btnSparaMoms"));
  btnSparaMoms_->setGeometry(180, 270, 150, 32);
  btnSparaMoms_->setAutoDefault(true);
  connect(btnSparaMoms_, &QPushButton::clicked, this, [this] { SaveVatConstant(); });
  pnlMomsKonstant_->hide();
}

// --- the balance in a foreign currency ---

int TapePage::TapeSlot() const { return host_.Shell().TapeCurrencyIndex; }

void TapePage::RefillCurrencyList() {
  const CurrencyRegister& reg = host_.Register();
  // currencyLineSlots_ maps each list line to its register slot, in the order CurrencyListSlots
  // gives.
  currencyLineSlots_ = CurrencyListSlots(reg);
  UtValutaCounterVal_->clear();
  for (int slot : currencyLineSlots_) UtValutaCounterVal_->addItem(FromUtf8(CurrencyListLine(reg, slot)));
  // The chosen slot is the stored figure; its line is wherever the list put it.
  for (std::size_t line = 0; line < currencyLineSlots_.size(); ++line)
    if (currencyLineSlots_[line] == TapeSlot()) UtValutaCounterVal_->setCurrentRow(static_cast<int>(line));
}

void TapePage::CloseCurrencyChooser() { pnlInValutaCounterVal_->hide(); }

void TapePage::OpenCurrencyChooser() {
  // Hides the entry, balance and result panels, so the raised chooser is all that shows.
  pnlCounterIn_->hide();
  pnlCounterSaldo_->hide();
  pnlUtValutaCounter_->hide();
  pnlInValutaCounterVal_->show();
  pnlInValutaCounterVal_->raise();
  UtValutaCounterVal_->setFocus();
}

// Returning true consumes the key. Esc also goes through CurrencyChosen, so a selected line is
// stored just as the OK button would store it.
bool TapePage::CurrencyListKeyDown(QKeyEvent* event) {
  if (IsEnter(*event)) {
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

void TapePage::CurrencyChosen() {
  const int line = UtValutaCounterVal_->currentRow();
  // A line counts only if it is in range and actually selected. A current row of -1, or one that
  // is not selected, leaves the stored slot as it was.
  if (line >= 0 && line < static_cast<int>(currencyLineSlots_.size()) && UtValutaCounterVal_->item(line)->isSelected()) {
    const int slot = currencyLineSlots_[static_cast<std::size_t>(line)];
    // The chosen slot goes both to the shell and to the register, and the register is written.
    host_.Shell().TapeCurrencyIndex = slot;
    host_.Register().SetSavedTapeCurrencyIndex(slot);
    host_.SaveRegister();
  }
  // Whether or not a line was chosen, the chooser closes, the entry panels come back and the label
  // follows the stored slot.
  pnlInValutaCounterVal_->hide();
  pnlCounterIn_->show();
  pnlCounterSaldo_->show();
  pnlUtValutaCounter_->hide();
  CounterIn_->setFocus();
  lblUtValutaCounter_->setText(FromUtf8(ChosenCurrencyLabel(host_.Register(), TapeSlot())));
}

void TapePage::ToggleCurrencyPanel() {
  // Flips the result panel's visibility and raises it only when it becomes shown.
  pnlUtValutaCounter_->setHidden(!pnlUtValutaCounter_->isHidden());
  if (!pnlUtValutaCounter_->isHidden()) pnlUtValutaCounter_->raise();
}

void TapePage::RefreshCurrencyPanel() {
  // The call is qualified with numora::, because the member of the same name would otherwise hide
  // the free function.
  const CurrencyPanelFigures f = numora::RefreshCurrencyPanel(state_, host_.Register(), TapeSlot());
  lblUtValutaCounter_->setText(FromUtf8(f.sekToCurrencyLabel));
  lblUtValutaCounter2_->setText(FromUtf8(f.currencyToSekLabel));
  // With no rate, the labels are already set, the message is shown, the panel hides, and the
  // amount fields keep their old figures.
  if (f.missingRate) {
    Message(FromUtf8(f.message));
    pnlUtValutaCounter_->hide();
    return;
  }
  ValutaRemsTotal_->ShowReal(f.currencyAmount);
  ValutaRemsTotal2_->ShowReal(f.sekAmount);
  // Both rows start from the same tape balance: row one totals it in the currency, row two in
  // kronor.
  ValutaRemsIn_->ShowReal(f.balance);
  ValutaRemsIn2_->ShowReal(f.balance);
}

// --- VAT rates and the constant ---

void TapePage::OpenVatConstantPanel() {
  const CurrencyRegister& reg = host_.Register();
  for (int i = 0; i < 3; ++i) {
    vatFields_[static_cast<std::size_t>(i)]->Clear();
    vatFields_[static_cast<std::size_t>(i)]->ShowReal(reg.VatRate(i + 1));
  }
  vatFields_[3]->ShowReal(reg.Constant());
  pnlMomsKonstant_->show();
  pnlMomsKonstant_->raise();
  vatFields_[0]->setFocus();
}

void TapePage::ReadVatField(int index) {
  CurrencyRegister& reg = host_.Register();
  Real6 value = index < 3 ? reg.VatRate(index + 1) : reg.Constant();
  if (!vatFields_[static_cast<std::size_t>(index)]->ReadReal(value)) return;
  if (index < 3) reg.SetVatRate(index + 1, value);
  else reg.SetConstant(value);
}

// Esc consumes the key, and the panel stays shown. Any key other than Enter, Up or Down returns
// false, so the field handles it itself.
bool TapePage::VatFieldKeyDown(int index, QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    host_.FocusTabStrip();  // the panel stays shown
    return true;
  }
  if (!IsEnter(*event) && key != Qt::Key_Up && key != Qt::Key_Down) return false;
  // The typed figure is looked at before ReadVatField runs. An empty or zero entry still goes
  // through ReadVatField but leaves the focus where it is.
  const auto typed = vatFields_[static_cast<std::size_t>(index)]->PeekReal();
  ReadVatField(index);
  if (!typed || IsZeroAmount(*typed)) return true;  // an empty value keeps the focus
  // Up stops at the first field. Enter and Down move to the next field; from Konstant they move to
  // the save button.
  if (key == Qt::Key_Up) vatFields_[static_cast<std::size_t>(std::max(index - 1, 0))]->setFocus();
  else if (index < 3) vatFields_[static_cast<std::size_t>(index + 1)]->setFocus();
  else btnSparaMoms_->setFocus();
  return true;
}

void TapePage::SaveVatConstant() {
  // Writes the register to storage, then returns the focus to CounterIn before the panel hides.
  host_.SaveRegister();
  CounterIn_->setFocus();
  pnlMomsKonstant_->hide();
}

}  // namespace numora
