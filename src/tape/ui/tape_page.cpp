#include "tape/ui/tape_page.h"

#include <QAction>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "core/amounts.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/text.h"
#include "report/ui/print_report.h"
#include "tape/tape_print.h"
#include "tape/ui/tape_currency_panel.h"
#include "tape/ui/vat_constant_panel.h"

namespace numora {

namespace {

class TapeLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
  }
};

// CounterIn's keys. Shift and Ctrl do not change a key; Alt belongs to the menu. The
// operator keys count only on the numeric keypad: the main keyboard's + and - are typing.
TapeKey TapeKeyOf(const QKeyEvent& event) {
  if (event.modifiers() & Qt::AltModifier) return TapeKey::Typing;
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TapeKey::Enter;
    case Qt::Key_Plus: return keypad ? TapeKey::KeypadPlus : TapeKey::Typing;
    case Qt::Key_Minus: return keypad ? TapeKey::KeypadMinus : TapeKey::Typing;
    case Qt::Key_Asterisk: return keypad ? TapeKey::Multiply : TapeKey::Typing;
    case Qt::Key_Slash: return keypad ? TapeKey::Divide : TapeKey::Typing;
    case Qt::Key_X: return TapeKey::Multiply;
    case Qt::Key_D: return TapeKey::Divide;
    case Qt::Key_M: return TapeKey::VatOrRecall;
    case Qt::Key_P:
    case Qt::Key_Left: return TapeKey::Percent;
    case Qt::Key_C: return TapeKey::Clear;
    case Qt::Key_K: return TapeKey::ApplyConstant;
    case Qt::Key_S: return TapeKey::StoreConstant;
    case Qt::Key_V: return TapeKey::ToggleCurrency;
    case Qt::Key_B: return TapeKey::ChooseCurrency;
    case Qt::Key_N: return TapeKey::Reset;
    case Qt::Key_U:
    case Qt::Key_F5: return TapeKey::Print;
    case Qt::Key_F6: return TapeKey::CopyBalance;
    case Qt::Key_PageDown: return TapeKey::EnterTape;
    case Qt::Key_Up: return TapeKey::ScrollUp;
    case Qt::Key_Down: return TapeKey::ScrollDown;
    case Qt::Key_Escape: return TapeKey::Leave;
    case Qt::Key_Delete: return TapeKey::EmptyEntry;
    default: return TapeKey::Typing;
  }
}

bool IsKeypad(const QKeyEvent& e, int key) { return e.key() == key && (e.modifiers() & Qt::KeypadModifier); }

}  // namespace

void ShowTapeLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t firstChanged) {
  const int keep = static_cast<int>(std::min({firstChanged, lines.size(), static_cast<std::size_t>(list.count())}));
  int row = keep;
  for (; row < list.count() && row < static_cast<int>(lines.size()); ++row)
    list.item(row)->setText(FromUtf8(lines[static_cast<std::size_t>(row)]));
  while (list.count() > static_cast<int>(lines.size())) delete list.takeItem(list.count() - 1);
  QStringList added;
  for (std::size_t i = static_cast<std::size_t>(row); i < lines.size(); ++i) added << FromUtf8(lines[i]);
  if (!added.isEmpty()) list.addItems(added);
}

TapePage::TapePage(PageHost& host, QWidget* parent)
    : PageWidget(host, "Counter", parent), engine_(state_, host.Register()) {
  // The panels reach down to 345 pixels; the window's fixed height gives the page a little more.
  setMinimumSize(396, 345);
  BuildTapeControls();
  BuildCorrectionPanel();
  // Made after the tape's own controls, so that they lie over them.
  currencyPanel_ = new TapeCurrencyPanel(host, state_, this);
  connect(currencyPanel_, &TapeCurrencyPanel::chooserClosed, this, &TapePage::CurrencyChooserClosed);
  vatConstantPanel_ = new VatConstantPanel(host, this);
  connect(vatConstantPanel_, &VatConstantPanel::saved, this, [this] { CounterIn_->setFocus(); });
}

void TapePage::BuildTapeControls() {
  pnlCounterIn_ = MakePanel(this, "pnlCounterIn", QRect(0, 0, 396, 44));
  QLabel* inCaption = MakeLabel(pnlCounterIn_, QStringLiteral("Valuta i SEK"), QRect(10, 12, 130, 22), "lblCounterIn");
  CounterIn_ =
      MakeField(pnlCounterIn_, formats::Amount14(-99999999.99L, 99999999.99L), "CounterIn", QRect(150, 6, 236, 32));
  QFont entryFont(QStringLiteral("Liberation Sans"));
  entryFont.setPixelSize(19);
  CounterIn_->setFont(entryFont);
  CounterIn_->setFocusPolicy(Qt::ClickFocus);
  inCaption->setBuddy(CounterIn_);
  CounterIn_->SetKeyHandler([this](QKeyEvent* e) { return CounterInKeyDown(e); });
  CounterIn_->installEventFilter(this);

  pnlCounterSaldo_ = MakePanel(this, "pnlCounterSaldo", QRect(0, 44, 396, 34));
  QLabel* balanceCaption = MakeLabel(pnlCounterSaldo_, QStringLiteral("Aktuellt saldo"), QRect(10, 7, 130, 20));
  CounterSaldoForCut_ = MakeResultField(pnlCounterSaldo_, "CounterSaldoForCut", QRect(150, 3, 236, 28));
  balanceCaption->setBuddy(CounterSaldoForCut_);
  CounterSaldoForCut_->setFont(FixedPitchFont(true));
  CounterSaldoForCut_->setFrame(false);

  boxRemsa_ = new QListWidget(this);
  boxRemsa_->setObjectName(QStringLiteral("boxRemsa"));
  boxRemsa_->setAccessibleName(QStringLiteral("Remsa"));
  boxRemsa_->setGeometry(11, 82, 374, 243);
  boxRemsa_->setFont(FixedPitchFont(true));
  boxRemsa_->setUniformItemSizes(true);
  boxRemsa_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  boxRemsa_->setSelectionMode(QAbstractItemView::SingleSelection);
  boxRemsa_->setFocusPolicy(Qt::ClickFocus);
  // Lines of 16 pixels, so that 15 lines fit and the last 14 always show.
  boxRemsa_->setItemDelegate(new TapeLineDelegate(boxRemsa_));
  boxRemsa_->installEventFilter(this);

  pnlPlusMinus_ = MakePanel(this, "pnlPlusMinus", QRect(11, 82, 374, 96));
  auto* prompt = MakeLabel(
      pnlPlusMinus_,
      QStringLiteral("Tryck [Enter] eller tryck [+] resp. [-] tangenten för all lägga till eller dra ifrån det "
                     "uträknade beloppet. Räknaren nollställs sedan. Tryck M för att hämta in totalbeloppet igen."),
      QRect(6, 4, 362, 88));
  prompt->setWordWrap(true);
  pnlPlusMinus_->hide();
}

void TapePage::BuildCorrectionPanel() {
  pnlNyttBelopp_ = MakePanel(this, "pnlNyttBelopp", QRect(11, 255, 374, 66));
  QLabel* caption = MakeLabel(pnlNyttBelopp_, QStringLiteral("Godkänn eller slå in nytt belopp"), QRect(8, 4, 358, 22));
  NyttBelopp_ = MakeField(pnlNyttBelopp_, formats::Amount13(), "NyttBelopp", QRect(8, 28, 220, 30));
  caption->setBuddy(NyttBelopp_);
  NyttBelopp_->SetKeyHandler([this](QKeyEvent* e) { return NyttBeloppKeyDown(e); });
  connect(NyttBelopp_, &EntryField::focusLeft, pnlNyttBelopp_, &QWidget::hide);
  pnlNyttBelopp_->hide();
}

void TapePage::StartUp() {
  CounterIn_->SetActiveColors();
  SetListColors(boxRemsa_, kActiveBackColor, kActiveTextColor);
  currencyPanel_->StartUp();
  pnlNyttBelopp_->hide();
  ConnectMenu();
}

void TapePage::ConnectMenu() {
  connect(host_.MenuAction(QStringLiteral("mnuUtskriftCounter")), &QAction::triggered, this,
          [this] { PrintTheTape(); });
  connect(host_.MenuAction(QStringLiteral("mnuBytCounterValutaIn")), &QAction::triggered, this,
          [this] { OpenCurrencyChooser(); });
  // The menu only shows or hides the panel; its figures wait for the next key.
  connect(host_.MenuAction(QStringLiteral("mnuVisaCounterValutaUt")), &QAction::triggered, this,
          [this] { currencyPanel_->ToggleBalance(); });
  connect(host_.MenuAction(QStringLiteral("mnuMomsKonstant")), &QAction::triggered, vatConstantPanel_,
          &VatConstantPanel::Open);
}

void TapePage::ResetContent() {
  state_.Reset();
  pnlCounterIn_->show();
  pnlCounterSaldo_->show();
  currencyPanel_->Reset();
  CounterSaldoForCut_->SetZero();
  CounterIn_->SetZero();
  boxRemsa_->clear();
  pnlPlusMinus_->hide();
  vatConstantPanel_->hide();
}

QWidget* TapePage::FirstField() { return CounterIn_; }

void TapePage::PageActivated() {
  CounterIn_->Clear();
  CounterIn_->ShowReal(state_.EntryAmount);
}

void TapePage::Print() { PrintTheTape(); }

void TapePage::RefillCurrencyList() { currencyPanel_->RefillList(); }

void TapePage::CloseCurrencyChooser() { currencyPanel_->CloseChooser(); }

void TapePage::OpenCurrencyChooser() {
  pnlCounterIn_->hide();
  pnlCounterSaldo_->hide();
  currencyPanel_->OpenChooser();
}

void TapePage::CurrencyChooserClosed() {
  pnlCounterIn_->show();
  pnlCounterSaldo_->show();
  CounterIn_->setFocus();
}

// The tape as shown, one record of the data file per line.
void TapePage::PrintTheTape() {
  if (state_.lines.size() < 2) {
    Message(QStringLiteral("Minst två rader för utskrift!"));
    return;
  }
  PrintReport(host_.Reports(), ReportId::Tape, TapeRecords(state_.lines));
}

bool TapePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CounterIn_ && event->type() == QEvent::FocusIn) Deselect();
  if (watched == boxRemsa_ && event->type() == QEvent::FocusIn && boxRemsa_->currentRow() < 0 && boxRemsa_->count() > 0)
    boxRemsa_->setCurrentRow(0);
  if (event->type() != QEvent::KeyPress) return PageWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == boxRemsa_) return TapeKeyDown(key);
  return PageWidget::eventFilter(watched, event);
}

// --- keys of CounterIn ---

bool TapePage::CounterInKeyDown(QKeyEvent* event) {
  pnlPlusMinus_->hide();
  const TapeKey key = TapeKeyOf(*event);
  bool consumed = true;
  RunAction([&] { consumed = HandleTapeKey(key); });
  return consumed;
}

bool TapePage::HandleTapeKey(TapeKey key) {
  const std::size_t linesBefore = state_.lines.size();
  const TapeOutcome outcome = engine_.Press(key, CounterIn_->PeekReal());
  ShowNewLines(linesBefore);
  if (outcome.entryReadFailed) CounterIn_->SignalInvalid();
  ApplyEntryUpdate(outcome.entry);
  for (const std::string& message : outcome.messages) Message(FromUtf8(message));
  if (outcome.showPlusMinus) pnlPlusMinus_->show();
  if (outcome.saveRegister) host_.SaveRegister();
  RunCommand(outcome);
  if (outcome.commonEnd) CommonEnd(outcome.ScrollsToEnd());
  return outcome.consumed;
}

void TapePage::ApplyEntryUpdate(EntryUpdate update) {
  switch (update) {
    case EntryUpdate::Keep: return;
    case EntryUpdate::Zero: CounterIn_->SetZero(); break;
    case EntryUpdate::ShowVatRate: CounterIn_->ShowReal(state_.PendingVatRate); break;
    case EntryUpdate::Empty: CounterIn_->Clear(); break;
  }
  CounterIn_->setFocus();
}

void TapePage::RunCommand(const TapeOutcome& outcome) {
  switch (outcome.command) {
    case TapeCommand::None: break;
    case TapeCommand::ToggleCurrencyPanel: currencyPanel_->ToggleBalance(); break;
    case TapeCommand::OpenCurrencyChooser: OpenCurrencyChooser(); break;
    case TapeCommand::ResetTape: host_.ResetPage(kTapePage); break;
    case TapeCommand::PrintTape: PrintTheTape(); break;
    case TapeCommand::CopyBalance: CopyBalance(); break;
    case TapeCommand::EnterTape: EnterTape(); break;
    case TapeCommand::ScrollUp: ScrollUp(); break;
    case TapeCommand::ScrollDown: ScrollDown(); break;
    case TapeCommand::FocusTabStrip: host_.FocusTabStrip(); break;
  }
}

void TapePage::CommonEnd(bool scrollToEnd) {
  CounterSaldoForCut_->ShowReal(state_.TapeBalance);
  if (scrollToEnd) ScrollToEnd();
  if (currencyPanel_->BalanceShown()) currencyPanel_->RefreshBalance();
}

void TapePage::CopyBalance() {
  CounterSaldoForCut_->selectAll();
  host_.GetSeams().clipboard->SetText(CounterSaldoForCut_->text());
}

void TapePage::EnterTape() {
  if (boxRemsa_->count() <= 2) return;
  boxRemsa_->setCurrentRow(0);
  boxRemsa_->setFocus();
}

// --- the visible tape ---

void TapePage::ShowNewLines(std::size_t firstChanged) { ShowTapeLines(*boxRemsa_, state_.lines, firstChanged); }

int TapePage::TopLine() const { return boxRemsa_->verticalScrollBar()->value(); }

void TapePage::SetTopLine(int line) {
  if (line < 0 || line >= boxRemsa_->count()) return;
  boxRemsa_->scrollToItem(boxRemsa_->item(line), QAbstractItemView::PositionAtTop);
}

void TapePage::ScrollToEnd() {
  if (boxRemsa_->count() > kTapeVisibleLines) SetTopLine(TopLineForEnd(boxRemsa_->count()));
}

void TapePage::ScrollUp() {
  if (TopLine() > 0) SetTopLine(TopLine() - 1);
}

void TapePage::ScrollDown() {
  const int count = boxRemsa_->count();
  if (count > kTapeVisibleLines + 1 && TopLine() < count - kTapeVisibleLines) SetTopLine(TopLine() + 1);
}

void TapePage::Deselect() {
  boxRemsa_->clearSelection();
  boxRemsa_->setCurrentRow(-1);
}

// --- browsing and correcting ---

bool TapePage::TapeKeyDown(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Up && boxRemsa_->currentRow() <= 0) || key == Qt::Key_PageUp || key == Qt::Key_Escape) {
    LeaveTape();
    return true;
  }
  if (IsEnterKey(event)) {
    if (state_.CorrectableTape) OpenCorrection();
    return true;
  }
  if (key == Qt::Key_Delete) {
    if (state_.CorrectableTape && boxRemsa_->count() >= 2) RemoveSelectedLine();
    return true;
  }
  return false;
}

void TapePage::LeaveTape() {
  pnlNyttBelopp_->hide();
  CounterIn_->setFocus();
  Deselect();
}

void TapePage::OpenCorrection() {
  const int selected = boxRemsa_->currentRow();
  if (selected < 0 || selected >= state_.RowCount) return;
  NyttBelopp_->Clear();
  NyttBelopp_->ShowReal(state_.Row(selected + 1).amount);
  pnlNyttBelopp_->show();
  pnlNyttBelopp_->raise();
  NyttBelopp_->setFocus();
  NyttBelopp_->end(false);
}

void TapePage::RemoveSelectedLine() {
  const int top = TopLine();
  const int selected = boxRemsa_->currentRow();
  if (selected < 0) return;
  RunAction([&] { AfterCorrection(RemoveTapeLine(state_, selected), top); });
}

bool TapePage::NyttBeloppKeyDown(QKeyEvent* event) {
  if (IsEnterKey(event)) return TakeTypedAmount(AmountSign::AsTyped);
  if (IsKeypad(*event, Qt::Key_Plus)) return TakeTypedAmount(AmountSign::Positive);
  if (IsKeypad(*event, Qt::Key_Minus)) return TakeTypedAmount(AmountSign::Negative);
  if (event->key() == Qt::Key_Escape) {
    boxRemsa_->setFocus();
    pnlNyttBelopp_->hide();
    return true;
  }
  return false;
}

bool TapePage::TakeTypedAmount(AmountSign sign) {
  const int top = TopLine();
  const int selected = boxRemsa_->currentRow();
  Real6 typed;
  if (!NyttBelopp_->ReadReal(typed)) {
    if (sign != AmountSign::AsTyped) {
      NyttBelopp_->Clear();
      return false;  // the field takes the sign as the start of a new amount
    }
    AfterCorrection(selected, top);
    return true;
  }
  RunAction([&] { AfterCorrection(TakeNewAmount(state_, selected, typed, sign), top); });
  return true;
}

void TapePage::AfterCorrection(int selected, int top) {
  ShowNewLines(0);
  CounterSaldoForCut_->ShowReal(state_.TapeBalance);
  if (selected >= 0 && selected < boxRemsa_->count())
    boxRemsa_->setCurrentRow(selected);
  else
    Deselect();
  SetTopLine(top);
  // Focus first: hiding the panel while its field has the focus would send the focus away.
  boxRemsa_->setFocus();
  pnlNyttBelopp_->hide();
}

}  // namespace numora
