#include "tape/ui/tape_page.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>

#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/text.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"
#include "tape/tape_print.h"
#include "tape/ui/tape_currency_panel.h"
#include "tape/ui/tape_keys.h"
#include "tape/ui/tape_line_editor.h"
#include "tape/ui/tape_list.h"
#include "tape/ui/vat_constant_panel.h"

namespace numora {

namespace {

bool IsControlKey(const QKeyEvent& e, int key) {
  return e.key() == key && (e.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

TapePage::TapePage(PageHost& host, QWidget* parent)
    : PageWidget(host, "Counter", parent), doc_(host.Register()), chooser_(host) {
  // The status line under the tape reaches down to 371 pixels; the window's fixed height
  // gives the page a little more.
  setMinimumSize(396, 371);
  BuildTapeControls();
  list_ = new TapeList(doc_, this);
  BuildPlusMinusPrompt();
  editor_ = new TapeLineEditor(
      host, doc_, *list_, [this](const std::function<void()>& action) { return RunAction(action); }, this);
  connect(editor_, &TapeLineEditor::left, this, [this] { CounterIn_->setFocus(); });
  connect(editor_, &TapeLineEditor::corrected, this, [this] { CommonEnd(false); });
  // Made after the tape's own controls, so that they lie over them.
  currencyPanel_ = new TapeCurrencyPanel(host, doc_, this);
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
}

void TapePage::BuildPlusMinusPrompt() {
  pnlPlusMinus_ = MakePanel(this, "pnlPlusMinus", QRect(11, 82, 374, 96));
  auto* prompt = MakeLabel(
      pnlPlusMinus_,
      QStringLiteral("Tryck [Enter] eller tryck [+] resp. [-] tangenten för all lägga till eller dra ifrån det "
                     "uträknade beloppet. Räknaren nollställs sedan. Tryck M för att hämta in totalbeloppet igen."),
      QRect(6, 4, 362, 88));
  prompt->setWordWrap(true);
  pnlPlusMinus_->hide();
}

void TapePage::StartUp() {
  CounterIn_->SetActiveColors();
  list_->StartUp();
  currencyPanel_->StartUp();
  editor_->CloseCorrection();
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
  list_->Reset();
  pnlPlusMinus_->hide();
  editor_->CloseNote();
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
  ExportSpreadsheet(host_.Reports(), ReportId::Tape, TapeSpreadsheetRows(tape.lines, NotesOfLines()));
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
  PrintReport(host_.Reports(), ReportId::TapeWithNotes, TapeRecordsWithNotes(tape.lines, NotesOfLines()));
}

std::vector<std::string> TapePage::NotesOfLines() const {
  std::vector<std::string> notes;
  for (std::size_t i = 0; i < doc_.State().lines.size(); ++i) notes.push_back(list_->NoteOf(i));
  return notes;
}

bool TapePage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CounterIn_ && event->type() == QEvent::FocusIn) {
    list_->Deselect();
    editor_->CloseNote();  // a note left open is dropped, as Esc drops it
  }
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
  list_->ClearStatus();
  pnlPlusMinus_->hide();
  const TapeKey key = TapeKeyOf(*event);
  bool consumed = true;
  RunAction([&] { consumed = HandleTapeKey(key); });
  SayKeepingTrouble();
  return consumed;
}

bool TapePage::HandleTapeKey(TapeKey key) {
  const std::size_t linesBefore = doc_.State().lines.size();
  const TapeOutcome outcome = doc_.Press(key, CounterIn_->PeekReal());
  list_->ShowLines(linesBefore);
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
    case TapeCommand::EnterTape: list_->Enter(); break;
    case TapeCommand::ScrollUp: list_->ScrollUp(); break;
    case TapeCommand::ScrollDown: list_->ScrollDown(); break;
    case TapeCommand::FocusTabStrip: host_.FocusTabStrip(); break;
  }
}

void TapePage::CommonEnd(bool scrollToEnd) {
  SayKeepingTrouble();
  CounterSaldoForCut_->ShowReal(doc_.State().TapeBalance);
  if (scrollToEnd) list_->ScrollToEnd();
  if (currencyPanel_->BalanceShown()) currencyPanel_->RefreshBalance();
}

void TapePage::CopyBalance() {
  CounterSaldoForCut_->selectAll();
  host_.GetSeams().clipboard->SetText(CounterSaldoForCut_->text());
}

// --- the document ---

void TapePage::ShowStatus(const QString& text) { list_->ShowStatus(text); }

QLabel* TapePage::StatusLabel() { return list_->StatusLine(); }

void TapePage::ShowWholeTape() {
  list_->ShowLines(0);
  pnlPlusMinus_->hide();
  editor_->Close();
  CommonEnd(true);
  CounterIn_->setFocus();
}

void TapePage::Undo() { StepThroughHistory(&TapeDocument::Undo, QStringLiteral("Det finns inget att ångra.")); }

void TapePage::Redo() { StepThroughHistory(&TapeDocument::Redo, QStringLiteral("Det finns inget att göra om.")); }

void TapePage::StepThroughHistory(bool (TapeDocument::*step)(), const QString& nothingLeft) {
  list_->ClearStatus();
  RunAction([&] {
    if ((doc_.*step)())
      ShowWholeTape();
    else
      ShowStatus(nothingLeft);
  });
}

bool TapePage::KeepsTape() const { return files_.KeepsTape(); }

void TapePage::SetKeepTape(bool keep) {
  const std::string message = files_.SetKeepTape(keep);
  if (!message.empty()) Message(FromUtf8(message));
}

void TapePage::RestoreKeptTape() {
  const KeptTapeStart start = files_.StartKeptTape(host_.Shell().StartDir, doc_);
  QAction* keep = host_.MenuAction(QStringLiteral("mnuBehallRemsa"));
  keep->setChecked(files_.KeepsTape());
  // Whether the tape is kept is for the window that keeps it to say.
  keep->setEnabled(files_.OwnsKeptTape());
  if (start.shown) ShowWholeTape();
  if (!start.message.empty()) Message(FromUtf8(start.message));
  if (!start.status.empty()) ShowStatus(FromUtf8(start.status));
}

bool TapePage::KeepTapeAtEnd(WindowEnd how) {
  const KeptTapeEnd end = files_.KeepAtEnd(doc_, how);
  if (!end.message.empty() && how == WindowEnd::Asked) Message(FromUtf8(end.message));
  return !end.offerAFile || OfferToSaveAtEnd();
}

void TapePage::KeepTapeNow() { files_.KeepNow(); }

void TapePage::SayKeepingTrouble() {
  const std::string trouble = files_.TakeKeepingTrouble();
  if (!trouble.empty()) Message(FromUtf8(trouble));
}

bool TapePage::OpenTapeFile(const std::filesystem::path& path) {
  const TapeFileOutcome outcome = files_.Open(doc_, path);
  if (!outcome.done) {
    Message(FromUtf8(outcome.message));
    return false;
  }
  ShowWholeTape();
  chooser_.Remember(path);
  ShowStatus(FromUtf8(outcome.status));
  return true;
}

bool TapePage::SaveTapeFile(const std::filesystem::path& path) {
  const TapeFileOutcome outcome = files_.Save(doc_, path);
  if (!outcome.done) {
    Message(FromUtf8(outcome.message));
    return false;
  }
  chooser_.Remember(path);
  ShowStatus(FromUtf8(outcome.status));
  return true;
}

void TapePage::SaveTapeAs() {
  const std::filesystem::path path = chooser_.ChooseFileToSave();
  if (!path.empty()) SaveTapeFile(path);
}

// Nothing is lost without the user's say: Spara until the tape is saved (Esc in the file
// dialog goes back to the window), Stäng utan att spara, or Avbryt to go on working.
bool TapePage::OfferToSaveAtEnd() {
  const Answer answer = host_.GetSeams().dialogs->AskToSave(
      QStringLiteral("Remsan i det här fönstret är inte sparad. Vill du spara den innan fönstret stängs?"));
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::Yes) {
    for (;;) {
      const std::filesystem::path path = chooser_.ChooseFileToSave();
      if (path.empty()) return false;
      if (SaveTapeFile(path)) break;
    }
  }
  files_.LetGoOfOwnFile();
  return true;
}

void TapePage::OpenTapeFromDialog() {
  const std::filesystem::path path = chooser_.ChooseFileToOpen();
  if (!path.empty()) OpenTapeFile(path);
}

}  // namespace numora
