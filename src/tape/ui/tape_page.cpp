#include "tape/ui/tape_page.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>

#include "core/amounts.h"
#include "core/atomic_file.h"
#include "core/path_text.h"
#include "core/settings_file.h"
#include "kit/character_limit.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/text.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"
#include "tape/tape_file.h"
#include "tape/tape_print.h"
#include "tape/ui/tape_currency_panel.h"
#include "tape/ui/tape_line_delegate.h"
#include "tape/ui/vat_constant_panel.h"

namespace numora {

namespace {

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

bool IsControlKey(const QKeyEvent& e, int key) {
  return e.key() == key && (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

const QString kTapeFileFilter = QStringLiteral("Remsor (*.remsa)");

QString PathText(const std::filesystem::path& path) { return FromUtf8(Utf8Path(path)); }

QString ReasonText(int code) { return FromUtf8(SaveErrorText(code)); }

QString ReplayFailedMessage(const std::filesystem::path& path, const std::string& error) {
  return QStringLiteral("Remsan i filen %1 kan inte öppnas: beloppen ger ett räknefel (%2).")
      .arg(PathText(path), FromUtf8(error));
}

}  // namespace

bool ShowTapeLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t firstChanged,
                   const std::function<std::string(std::size_t)>& noteOf) {
  auto textOf = [&](std::size_t i, QString& toolTip) {
    const std::string note = noteOf ? noteOf(i) : std::string();
    toolTip = FromUtf8(note);
    return note.empty() ? FromUtf8(lines[i]) : FromUtf8(lines[i] + "  " + note);
  };
  const int keep = static_cast<int>(std::min({firstChanged, lines.size(), static_cast<std::size_t>(list.count())}));
  int row = keep;
  QString toolTip;
  bool noteCameOrWent = false;
  for (; row < list.count() && row < static_cast<int>(lines.size()); ++row) {
    QListWidgetItem* item = list.item(row);
    item->setText(textOf(static_cast<std::size_t>(row), toolTip));
    noteCameOrWent |= item->toolTip().isEmpty() != toolTip.isEmpty();
    item->setToolTip(toolTip);
  }
  while (list.count() > static_cast<int>(lines.size())) delete list.takeItem(list.count() - 1);
  QStringList added;
  std::vector<QString> toolTips;
  for (std::size_t i = static_cast<std::size_t>(row); i < lines.size(); ++i) {
    added << textOf(i, toolTip);
    toolTips.push_back(toolTip);
  }
  if (added.isEmpty()) return noteCameOrWent;
  const int first = list.count();
  list.addItems(added);
  for (std::size_t i = 0; i < toolTips.size(); ++i)
    if (!toolTips[i].isEmpty()) list.item(first + static_cast<int>(i))->setToolTip(toolTips[i]);
  return noteCameOrWent;
}

TapePage::TapePage(PageHost& host, QWidget* parent) : PageWidget(host, "Counter", parent), doc_(host.Register()) {
  // The status line under the tape reaches down to 371 pixels; the window's fixed height
  // gives the page a little more.
  setMinimumSize(396, 371);
  BuildTapeControls();
  BuildCorrectionPanel();
  BuildNotePanel();
  // Made after the tape's own controls, so that they lie over them.
  currencyPanel_ = new TapeCurrencyPanel(host, doc_.PanelState(), this);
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
  // Lines of 16 pixels, so that 15 lines fit and the last 14 always show; none is cut.
  boxRemsa_->setItemDelegate(new TapeLineDelegate(boxRemsa_));
  boxRemsa_->installEventFilter(this);
  connect(boxRemsa_, &QListWidget::currentRowChanged, this, &TapePage::ShowNoteOfSelectedLine);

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

// F2 in the tape: the note of the selected line, in the place of the correction panel.
// Below the tape, a line says what a key could not do.
void TapePage::BuildNotePanel() {
  pnlAnteckning_ = MakePanel(this, "pnlAnteckning", QRect(11, 255, 374, 66));
  QLabel* caption = MakeLabel(pnlAnteckning_, QStringLiteral("Anteckning till raden (Enter sparar, Esc ångrar)"),
                              QRect(8, 4, 358, 22));
  Anteckning_ = new QLineEdit(pnlAnteckning_);
  Anteckning_->setObjectName(QStringLiteral("Anteckning"));
  Anteckning_->setAccessibleName(QStringLiteral("Anteckning till raden"));
  Anteckning_->setGeometry(8, 28, 358, 30);
  // Counted in characters: 60 emoji fit as 60 letters do.
  Anteckning_->setValidator(new CharacterLimit(kMaxNoteLength, Anteckning_));
  Anteckning_->installEventFilter(this);
  caption->setBuddy(Anteckning_);
  pnlAnteckning_->hide();

  // Room for three lines: a note of 60 wide characters is shown whole.
  lblRemsaStatus_ = MakeLabel(this, QString(), QRect(11, 326, 374, 45), "lblRemsaStatus");
  lblRemsaStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblRemsaStatus_->setTextFormat(Qt::PlainText);  // a note is shown as typed, never as markup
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
  ConnectDocumentMenu();
}

void TapePage::ConnectDocumentMenu() {
  connect(host_.MenuAction(QStringLiteral("mnuAngraCounter")), &QAction::triggered, this, [this] { Undo(); });
  connect(host_.MenuAction(QStringLiteral("mnuGorOmCounter")), &QAction::triggered, this, [this] { Redo(); });
  connect(host_.MenuAction(QStringLiteral("mnuSparaRemsa")), &QAction::triggered, this, [this] { SaveTapeAs(); });
  connect(host_.MenuAction(QStringLiteral("mnuOppnaRemsa")), &QAction::triggered, this,
          [this] { OpenTapeFromDialog(); });
  QAction* keep = host_.MenuAction(QStringLiteral("mnuBehallRemsa"));
  keep->setCheckable(true);
  keep->setChecked(KeepsTape());
  connect(keep, &QAction::triggered, this, [this](bool checked) { SetKeepTape(checked); });
}

void TapePage::ResetContent() {
  doc_.Clear();
  pnlCounterIn_->show();
  pnlCounterSaldo_->show();
  currencyPanel_->Reset();
  CounterSaldoForCut_->SetZero();
  CounterIn_->SetZero();
  boxRemsa_->clear();
  pnlPlusMinus_->hide();
  pnlAnteckning_->hide();
  lblRemsaStatus_->clear();
  vatConstantPanel_->hide();
}

// While the VAT and constant panel covers the page (Esc leaves it shown), the page is
// entered on the panel: a key typed into the hidden CounterIn would change a tape the user
// cannot see.
QWidget* TapePage::FirstField() {
  return vatConstantPanel_->isHidden() ? static_cast<QWidget*>(CounterIn_) : vatConstantPanel_->FirstField();
}

void TapePage::PageActivated() {
  CounterIn_->Clear();
  CounterIn_->ShowReal(doc_.State().EntryAmount);
}

void TapePage::Print() { PrintTheTape(); }

void TapePage::Export() {
  const TapeState& tape = doc_.State();
  if (tape.lines.empty()) {
    Message(QStringLiteral("Remsan är tom – det finns inget att exportera."));
    return;
  }
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < tape.lines.size(); ++i) notes.push_back(NoteOf(i));
  ExportSpreadsheet(host_.Reports(), ReportId::Tape, TapeSpreadsheetRows(tape.lines, notes));
}

void TapePage::RefillCurrencyList() {
  currencyPanel_->RefillList();
  RunAction([this] { currencyPanel_->RefreshShownBalance(); });
}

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
  const TapeState& tape = doc_.State();
  if (tape.lines.size() < 2) {
    Message(QStringLiteral("Minst två rader för utskrift!"));
    return;
  }
  if (!doc_.HasNotes()) {
    PrintReport(host_.Reports(), ReportId::Tape, TapeRecords(tape.lines));
    return;
  }
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < tape.lines.size(); ++i) notes.push_back(NoteOf(i));
  PrintReport(host_.Reports(), ReportId::TapeWithNotes, TapeRecordsWithNotes(tape.lines, notes));
}

bool TapePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CounterIn_ && event->type() == QEvent::FocusIn) {
    Deselect();
    pnlAnteckning_->hide();  // a note left open is dropped, as Esc drops it
  }
  if (watched == boxRemsa_ && event->type() == QEvent::FocusIn && boxRemsa_->currentRow() < 0 && boxRemsa_->count() > 0)
    boxRemsa_->setCurrentRow(0);
  if (event->type() != QEvent::KeyPress) return PageWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == boxRemsa_) return TapeKeyDown(key);
  if (watched == Anteckning_) return NoteKeyDown(key);
  return PageWidget::eventFilter(watched, event);
}

// --- keys of CounterIn ---

bool TapePage::CounterInKeyDown(QKeyEvent* event) {
  // The field's own undo would only take back typing; here Ctrl+Z takes back tape actions.
  if (IsControlKey(*event, Qt::Key_Z)) {
    Undo();
    return true;
  }
  if (IsControlKey(*event, Qt::Key_Y)) {
    Redo();
    return true;
  }
  lblRemsaStatus_->clear();
  pnlPlusMinus_->hide();
  const TapeKey key = TapeKeyOf(*event);
  bool consumed = true;
  RunAction([&] { consumed = HandleTapeKey(key); });
  return consumed;
}

bool TapePage::HandleTapeKey(TapeKey key) {
  const std::size_t linesBefore = doc_.State().lines.size();
  const TapeOutcome outcome = doc_.Press(key, CounterIn_->PeekReal());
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
    case EntryUpdate::ShowVatRate: CounterIn_->ShowReal(doc_.State().PendingVatRate); break;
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
  CounterSaldoForCut_->ShowReal(doc_.State().TapeBalance);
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

// Lines with a note are taller: while the tape has notes the list lays its lines out one
// by one, and again whenever a line it keeps gets or loses a note.
void TapePage::ShowNewLines(std::size_t firstChanged) {
  const bool noteCameOrWent =
      ShowTapeLines(*boxRemsa_, doc_.State().lines, firstChanged, [this](std::size_t i) { return NoteOf(i); });
  const bool uniform = !doc_.HasNotes();
  if (uniform == boxRemsa_->uniformItemSizes() && !noteCameOrWent) return;
  boxRemsa_->setUniformItemSizes(uniform);
  boxRemsa_->doItemsLayout();
}

std::string TapePage::NoteOf(std::size_t line) const { return doc_.NoteOf(static_cast<int>(line)); }

int TapePage::TopLine() const { return boxRemsa_->verticalScrollBar()->value(); }

void TapePage::SetTopLine(int line) {
  if (line < 0 || line >= boxRemsa_->count()) return;
  boxRemsa_->scrollToItem(boxRemsa_->item(line), QAbstractItemView::PositionAtTop);
}

void TapePage::ScrollToEnd() {
  if (boxRemsa_->count() > kTapeVisibleLines) SetTopLine(TopLineForEnd(boxRemsa_->count()));
  // Lines with notes are taller, so fewer fit: the last line is brought into sight.
  if (!boxRemsa_->uniformItemSizes()) boxRemsa_->scrollToBottom();
}

void TapePage::ScrollUp() {
  if (TopLine() > 0) SetTopLine(TopLine() - 1);
}

void TapePage::ScrollDown() {
  if (!boxRemsa_->uniformItemSizes()) {  // lines with notes: as far as the list goes
    if (TopLine() < boxRemsa_->verticalScrollBar()->maximum()) SetTopLine(TopLine() + 1);
    return;
  }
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
    OpenCorrection();
    return true;
  }
  if (key == Qt::Key_Delete) {
    RemoveSelectedLine();
    return true;
  }
  if (key == Qt::Key_F2) {
    OpenNoteEditor();
    return true;
  }
  return false;
}

void TapePage::LeaveTape() {
  pnlNyttBelopp_->hide();
  pnlAnteckning_->hide();
  CounterIn_->setFocus();
  Deselect();
}

// The correction panel starts from the amount the line shows (see TapeDocument::Correct);
// a line that shows no typed amount says so.
void TapePage::OpenCorrection() {
  const std::optional<Real6> amount = doc_.AmountToCorrect(boxRemsa_->currentRow());
  if (!amount) {
    ShowStatus(QStringLiteral("Raden visar inget inslaget belopp och kan inte rättas."));
    return;
  }
  NyttBelopp_->Clear();
  NyttBelopp_->ShowReal(*amount);
  pnlNyttBelopp_->show();
  pnlNyttBelopp_->raise();
  NyttBelopp_->setFocus();
  NyttBelopp_->end(false);
}

void TapePage::RemoveSelectedLine() {
  const int selected = boxRemsa_->currentRow();
  if (selected < 0) return;
  CorrectSelectedLine([&] { return doc_.Remove(selected); });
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
  const int selected = boxRemsa_->currentRow();
  Real6 typed;
  if (!NyttBelopp_->ReadReal(typed)) {
    if (sign != AmountSign::AsTyped) {
      NyttBelopp_->Clear();
      return false;  // the field takes the sign as the start of a new amount
    }
    AfterCorrection(selected, TopLine());
    return true;
  }
  CorrectSelectedLine([&] { return doc_.Correct(selected, typed, sign); });
  return true;
}

// Runs a correction or a removal and shows what came of it.
void TapePage::CorrectSelectedLine(const std::function<Revision()>& correction) {
  const int top = TopLine();
  Revision revision;
  if (!RunAction([&] { revision = correction(); })) return;
  switch (revision.status) {
    case RevisionStatus::Done:
      AfterCorrection(revision.selected, top);
      if (currencyPanel_->BalanceShown()) currencyPanel_->RefreshBalance();
      break;
    case RevisionStatus::NoTypedAmount:
      ShowStatus(QStringLiteral("Raden visar inget inslaget belopp och kan inte rättas."));
      break;
    case RevisionStatus::ArithmeticError:
      pnlNyttBelopp_->hide();
      boxRemsa_->setFocus();
      Message(QStringLiteral("Rättelsen ger ett räknefel (%1). Remsan är oförändrad.").arg(FromUtf8(revision.error)));
      break;
  }
}

void TapePage::AfterCorrection(int selected, int top) {
  lblRemsaStatus_->clear();  // what an earlier try on another line said no longer holds
  ShowNewLines(0);
  CounterSaldoForCut_->ShowReal(doc_.State().TapeBalance);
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

namespace numora {

// --- notes ---

void TapePage::OpenNoteEditor() {
  const int selected = boxRemsa_->currentRow();
  if (selected < 0 || selected >= boxRemsa_->count()) return;
  pnlNyttBelopp_->hide();
  Anteckning_->setText(FromUtf8(doc_.NoteOf(selected)));
  Anteckning_->selectAll();
  pnlAnteckning_->show();
  pnlAnteckning_->raise();
  Anteckning_->setFocus();
}

bool TapePage::NoteKeyDown(QKeyEvent* event) {
  const bool keep = IsEnterKey(event);
  if (!keep && event->key() != Qt::Key_Escape) return false;
  const int selected = boxRemsa_->currentRow();
  if (keep && doc_.SetNote(selected, ToUtf8(Anteckning_->text().trimmed()))) {
    ShowNewLines(static_cast<std::size_t>(selected));
    ShowNoteOfSelectedLine();
  }
  boxRemsa_->setFocus();
  pnlAnteckning_->hide();
  return true;
}

// --- the document ---

void TapePage::ShowStatus(const QString& text) {
  lblRemsaStatus_->setText(WrappedToWidth(text, lblRemsaStatus_->font(), lblRemsaStatus_->width()));
  noteInStatus_ = false;
}

// While a line with a note is selected, the status line under the tape shows the note whole.
void TapePage::ShowNoteOfSelectedLine() {
  const int selected = boxRemsa_->currentRow();
  const std::string note = selected >= 0 ? NoteOf(static_cast<std::size_t>(selected)) : std::string();
  if (!note.empty()) {
    ShowStatus(QStringLiteral("Anteckning: ") + FromUtf8(note));
    noteInStatus_ = true;
  } else if (noteInStatus_) {
    lblRemsaStatus_->clear();
    noteInStatus_ = false;
  }
}

void TapePage::ShowWholeTape() {
  ShowNewLines(0);
  pnlPlusMinus_->hide();
  pnlNyttBelopp_->hide();
  pnlAnteckning_->hide();
  CommonEnd(true);
  CounterIn_->setFocus();
}

void TapePage::Undo() { StepThroughHistory(&TapeDocument::Undo, QStringLiteral("Det finns inget att ångra.")); }

void TapePage::Redo() { StepThroughHistory(&TapeDocument::Redo, QStringLiteral("Det finns inget att göra om.")); }

void TapePage::StepThroughHistory(bool (TapeDocument::*step)(), const QString& nothingLeft) {
  lblRemsaStatus_->clear();
  RunAction([&] {
    if ((doc_.*step)())
      ShowWholeTape();
    else
      ShowStatus(nothingLeft);
  });
}

bool TapePage::KeepsTape() const { return !kept_ || kept_->KeepsTape(); }

void TapePage::SetKeepTape(bool keep) {
  if (!kept_) return;
  const int code = kept_->SetKeepTape(keep);
  if (code != 0)
    Message(QStringLiteral("Valet kunde inte sparas i %1: %2.")
                .arg(PathText(kept_->File(kKeepNothingMark)), FromUtf8(FileErrorText(code))));
}

void TapePage::RestoreKeptTape() {
  kept_ = std::make_unique<KeptTape>(host_.Shell().StartDir);
  KeptTapeStart start = kept_->Start();
  QAction* keep = host_.MenuAction(QStringLiteral("mnuBehallRemsa"));
  keep->setChecked(kept_->KeepsTape());
  // Whether the tape is kept is for the window that keeps it to say.
  keep->setEnabled(kept_->Owns());
  QString message = FromUtf8(start.message);
  if (start.log) {
    std::string error;
    if (doc_.Restore(std::move(*start.log), &error))
      ShowWholeTape();
    else
      message = FromUtf8(kept_->PutAside(ToUtf8(ReplayFailedMessage(kept_->File(kKeptTapeFile), error))));
  }
  if (!message.isEmpty()) Message(message);
}

// A tape that cannot be kept (another window keeps its own, or the write failed) is offered
// a file of its own.
void TapePage::KeepTapeAtEnd() {
  if (!kept_) return;
  if (kept_->Owns()) {
    if (!KeepsTape()) return;
    const int code = kept_->Write(doc_.Saved());
    if (code == 0) return;
    Message(QStringLiteral("Remsan kunde inte sparas till nästa start i %1: %2.")
                .arg(PathText(kept_->File(kKeptTapeFile)), ReasonText(code)));
  }
  OfferToSaveAtEnd();
}

bool TapePage::OpenTapeFile(const std::filesystem::path& path) {
  std::string read;
  std::string error;
  std::optional<TapeLog> log = LoadTapeLog(path, read);
  QString message = FromUtf8(read);
  if (log && !doc_.Open(std::move(*log), &error)) message = ReplayFailedMessage(path, error);
  if (!message.isEmpty()) {
    Message(message);
    return false;
  }
  ShowWholeTape();
  RememberTapeFolder(path);
  ShowStatus(QStringLiteral("Remsan i %1 är öppnad.").arg(FromUtf8(Utf8Path(path.filename()))));
  return true;
}

bool TapePage::SaveTapeFile(const std::filesystem::path& path) {
  int code = kept_ ? kept_->RefusedSaveTarget(path) : 0;
  if (code == 0) code = SaveTapeLog(path, doc_.Saved());
  if (code != 0) {
    Message(QStringLiteral("Kan ej spara remsan i filen %1: %2. En tidigare fil med det namnet är orörd.")
                .arg(PathText(path), ReasonText(code)));
    return false;
  }
  RememberTapeFolder(path);
  ShowStatus(QStringLiteral("Remsan är sparad i %1.").arg(FromUtf8(Utf8Path(path.filename()))));
  return true;
}

namespace {

constexpr const char* kTapeFolderSetting = "remsmapp";

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

// The user's documents folder, or home where there is none: a folder that is not there
// would leave the file dialog in the working directory.
std::filesystem::path DocumentsFolder() {
  const std::filesystem::path documents =
      PathFromUtf8(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
  if (IsFolder(documents)) return documents;
  return PathFromUtf8(QStandardPaths::writableLocation(QStandardPaths::HomeLocation).toStdString());
}

}  // namespace

// Tape files are saved and opened where the user last saved or opened one, kept between
// runs in the settings file; the first time in the documents folder.
std::filesystem::path TapePage::TapeFolder() const {
  if (IsFolder(lastTapeFolder_)) return lastTapeFolder_;
  const std::optional<std::string> kept =
      ReadKeptSetting(host_.Shell().StartDir / kSettingsFileName, kTapeFolderSetting);
  if (kept && IsFolder(PathFromUtf8(*kept))) return PathFromUtf8(*kept);
  return DocumentsFolder();
}

// Only a convenience: a folder that cannot be kept (a damaged settings file) holds for the
// run and is not worth a message.
void TapePage::RememberTapeFolder(const std::filesystem::path& file) {
  lastTapeFolder_ = file.parent_path();
  const std::string folder = Utf8Path(lastTapeFolder_);
  if (IsSettingValue(folder)) KeepSetting(host_.Shell().StartDir / kSettingsFileName, kTapeFolderSetting, folder);
}

// "Remsa 2026-12-16.remsa": a new file for each day, never the kept tape's own name.
std::filesystem::path TapePage::ProposedTapeFile() const {
  const CivilDate today = host_.Shell().today();
  char name[32];
  std::snprintf(name, sizeof name, "Remsa %04d-%02d-%02d.remsa", today.year, today.month, today.day);
  return TapeFolder() / name;
}

std::filesystem::path TapePage::ChooseFileToSaveTape() {
  std::filesystem::path path =
      host_.GetSeams().files->ChooseFileToSave(QStringLiteral("Spara remsa som"), ProposedTapeFile(), kTapeFileFilter);
  if (!path.empty() && !path.has_extension()) path += ".remsa";
  return path;
}

void TapePage::SaveTapeAs() {
  const std::filesystem::path path = ChooseFileToSaveTape();
  if (!path.empty()) SaveTapeFile(path);
}

// Until the tape is saved or the user cancels: nothing is lost without the user's say.
void TapePage::OfferToSaveAtEnd() {
  if (doc_.Actions().empty()) return;
  for (std::filesystem::path path = ChooseFileToSaveTape(); !path.empty() && !SaveTapeFile(path);)
    path = ChooseFileToSaveTape();
}

void TapePage::OpenTapeFromDialog() {
  const std::filesystem::path path =
      host_.GetSeams().files->ChooseFileToOpen(QStringLiteral("Öppna remsa"), TapeFolder(), kTapeFileFilter);
  if (!path.empty()) OpenTapeFile(path);
}

}  // namespace numora
