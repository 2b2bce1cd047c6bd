#include "tape/ui/tape_page.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QShortcut>

#include "platform/path_text.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/plain_text.h"
#include "kit/text.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"
#include "tape/tape_entry.h"
#include "tape/tape_print.h"
#include "tape/ui/tape_currency_panel.h"
#include "tape/ui/tape_find_panel.h"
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
  // The status line under the tape reaches down to 371 pixels and the name of the tape's
  // file below it to 390; the window's fixed height gives the page a little more.
  setMinimumSize(396, 390);
  BuildTapeControls();
  list_ = new TapeList(doc_, this);
  BuildPlusMinusPrompt();
  editor_ = new TapeLineEditor(host, doc_, *list_, this);
  connect(editor_, &TapeLineEditor::left, this, [this] { CounterIn_->setFocus(); });
  connect(editor_, &TapeLineEditor::corrected, this, [this] { CommonEnd(false); });
  connect(editor_, &TapeLineEditor::noteChanged, this, [this] { ShowHeldFile(); });
  BuildFind();
  // Made after the tape's own controls, so that they lie over them.
  currencyPanel_ = new TapeCurrencyPanel(host, doc_, this);
  connect(currencyPanel_, &TapeCurrencyPanel::chooserClosed, this, &TapePage::CurrencyChooserClosed);
  vatConstantPanel_ = new VatConstantPanel(host, this);
  connect(vatConstantPanel_, &VatConstantPanel::saved, this, [this] { CounterIn_->setFocus(); });
}

void TapePage::BuildTapeControls() {
  pnlCounterIn_ = MakePanel(this, "pnlCounterIn", QRect(0, 0, 396, 44));
  QLabel* inCaption = MakeLabel(pnlCounterIn_, QStringLiteral("Valuta i SEK"), QRect(10, 12, 130, 22), "lblCounterIn");
  CounterIn_ = MakeField(pnlCounterIn_, TapeEntryFormat(), "CounterIn", QRect(150, 6, 236, 32));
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

// Ctrl+F, F3 and Shift+F3 are the page's wherever the focus is on it: in CounterIn, in the
// tape, in the fields over it. Neither is a key of CounterIn or of the tape.
void TapePage::BuildFind() {
  find_ = new TapeFindPanel(doc_, *list_, this);
  const auto pageKey = [this](QKeyCombination key, auto slot) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, slot);
  };
  pageKey(Qt::CTRL | Qt::Key_F, [this] { OpenFind(); });
  pageKey(QKeyCombination(Qt::Key_F3), [this] { FindAgain(true); });
  pageKey(Qt::SHIFT | Qt::Key_F3, [this] { FindAgain(false); });
  // The tape file the page holds, beside the status line; its whole path as a tool tip.
  lblRemsaFil_ = MakeLabel(this, QString(), QRect(11, 372, 374, 18), "lblRemsaFil");
  lblRemsaFil_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TapePage::StartUp() {
  CounterIn_->SetActiveColors();
  list_->StartUp();
  currencyPanel_->StartUp();
  editor_->CloseCorrection();
  ConnectMenu();
}

void TapePage::ConnectMenu() {
  connect(host_.MenuAction(MenuItem::UtskriftCounter), &QAction::triggered, this, [this] { PrintTheTape(); });
  connect(host_.MenuAction(MenuItem::BytCounterValutaIn), &QAction::triggered, this, [this] { OpenCurrencyChooser(); });
  // The menu only shows or hides the panel; its figures wait for the next key.
  connect(host_.MenuAction(MenuItem::VisaCounterValutaUt), &QAction::triggered, this,
          [this] { currencyPanel_->ToggleBalance(); });
  connect(host_.MenuAction(MenuItem::MomsKonstant), &QAction::triggered, vatConstantPanel_, &VatConstantPanel::Open);
  ConnectDocumentMenu();
}

void TapePage::ConnectDocumentMenu() {
  connect(host_.MenuAction(MenuItem::AngraCounter), &QAction::triggered, this, [this] { Undo(); });
  connect(host_.MenuAction(MenuItem::GorOmCounter), &QAction::triggered, this, [this] { Redo(); });
  connect(host_.MenuAction(MenuItem::SparaRemsa), &QAction::triggered, this, [this] { SaveTapeAs(); });
  connect(host_.MenuAction(MenuItem::OppnaRemsa), &QAction::triggered, this, [this] { OpenTapeFromDialog(); });
  QAction* keep = host_.MenuAction(MenuItem::BehallRemsa);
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
  find_->Close();
  vatConstantPanel_->hide();
  ShowHeldFile();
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
  ExportSpreadsheet(host_.Reports(), ReportId::Tape, TapeReportRows(tape.lines, NotesOfLines()));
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
  PrintReport(host_.Reports(), doc_.HasNotes() ? ReportId::TapeWithNotes : ReportId::Tape,
              TapeReportRows(tape.lines, NotesOfLines()));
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

// An amount beyond what the tape counts with is said, and stays in the field to be put
// right; the tape is left as it was.
bool TapePage::RefuseOutOfRange(TapeKey key) {
  if (!KeyReadsEntry(key)) return false;
  const std::string message = EntryOutOfRangeMessage(ToUtf8(CounterIn_->text()));
  if (message.empty()) return false;
  CounterIn_->SignalInvalid();
  ShowStatus(FromUtf8(message));
  return true;
}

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
  if (RefuseOutOfRange(key)) return true;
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
  ShowHeldFile();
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
  find_->Close();
  CommonEnd(true);
  CounterIn_->setFocus();
}

// The file's name, and "*" while the tape has changes the file does not hold.
void TapePage::ShowHeldFile() {
  const HeldTapeFile held = files_.Held(doc_);
  if (held.path.empty()) {
    lblRemsaFil_->clear();
    lblRemsaFil_->setToolTip(QString());
    return;
  }
  const QString name = FromUtf8(Utf8Path(held.path.filename()));
  lblRemsaFil_->setText(QStringLiteral("Fil: ") + name + (held.changed ? QStringLiteral(" *") : QString()));
  const QString whole = FromUtf8(Utf8Path(held.path));
  lblRemsaFil_->setToolTip(
      PlainToolTip(held.changed ? whole + QStringLiteral(" (ändrad sedan den öppnades eller sparades)") : whole));
}

bool TapePage::TapeShown() const { return vatConstantPanel_->isHidden() && !pnlCounterIn_->isHidden(); }

// Where Esc goes back to when nothing was found: CounterIn, or the tape when the find began
// there or in a field over it.
QWidget* TapePage::FindStartsFrom() const {
  return focusWidget() == CounterIn_ ? static_cast<QWidget*>(CounterIn_) : list_->Widget();
}

// The find field takes the place of a correction or a note, which go as Esc drops them;
// it has the focus first, so that the focus does not pass through CounterIn.
void TapePage::OpenFind() {
  if (!TapeShown()) return;
  find_->Open(FindStartsFrom());
  editor_->Close();
}

void TapePage::FindAgain(bool forward) {
  if (!TapeShown()) return;
  find_->FindAgain(FindStartsFrom(), forward);
  editor_->Close();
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

void TapePage::RestoreKeptTape(const std::filesystem::path& file) {
  const KeptTapeStart start = files_.StartKeptTapeWith(host_.Shell().StartDir, doc_, file);
  QAction* keep = host_.MenuAction(MenuItem::BehallRemsa);
  keep->setChecked(files_.KeepsTape());
  // Whether the tape is kept is for the window that keeps it to say.
  keep->setEnabled(files_.OwnsKeptTape());
  if (start.shown) ShowWholeTape();
  if (start.fileOpened) chooser_.Remember(file);
  ShowHeldFile();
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
  ShowHeldFile();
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
  ShowHeldFile();
  return true;
}

void TapePage::OpenTapeFromDialog() {
  const std::filesystem::path path = chooser_.ChooseFileToOpen();
  if (!path.empty()) OpenTapeFile(path);
}

}  // namespace numora
