#include "currency/ui/currency_page.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "core/amounts.h"
#include "currency/ui/day_rate_panel.h"
#include "currency/ui/register_editor.h"
#include "kit/controls.h"
#include "kit/currency_chooser.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/text.h"

namespace numora {

namespace {

EntryField* ResultField(const char* objectName, QWidget* parent) {
  auto* field = new EntryField(formats::Amount14(), objectName, parent);
  field->setReadOnly(true);
  return field;
}
}  // namespace

CurrencyPage::CurrencyPage(PageHost& host, QWidget* parent) : PageWidget(host, "Valuta", parent) {
  BuildFields();
  BuildChooser();
  editor_ = new RegisterEditorPanel(host_, this);
  connect(editor_, &RegisterEditorPanel::slotsSaved, this, &CurrencyPage::RegisterSaved);
  connect(editor_, &RegisterEditorPanel::returnToInput, this, [this] { ValutaIn_->setFocus(); });
  dayRate_ = new DayRatePanel(host_, this);
  dayRate_->onClosed = [this] { ValutaIn_->setFocus(); };
}

void CurrencyPage::BuildFields() {
  ValutaIn_ = new EntryField(formats::Amount14(), "ValutaIn", this);
  ValutaIn_->SetFocusColors(FocusColors::ActiveOnFocus);
  ValutaIn_->SetKeyHandler([this](QKeyEvent* e) { return InputKey(e); });
  ValutaBas_ = ResultField("ValutaBas", this);
  ValutaBuy_ = ResultField("ValutaBuy", this);
  ValutaBas1_ = ResultField("ValutaBas1", this);
  ValutaBuy1_ = ResultField("ValutaBuy1", this);
  // Their double clicks (the clipboard offer, the focus back to ValutaIn): CopyOffers.

  lblKursUppdatering_ = MakeLabel(this, "", "lblKursUppdatering");
  lblInValuta_ = MakeLabel(this, "", "lblInValuta");
  lblUtvaluta_ = MakeLabel(this, "", "lblUtvaluta");
  lblInValuta1_ = MakeLabel(this, "", "lblInValuta1");
  lblUtValuta1_ = MakeLabel(this, "", "lblUtValuta1");
  lblValutaInfo_ = MakeLabel(this, "", "lblValutaInfo");
  lblValutaInfo_->setWordWrap(true);
  lblValutaInfo_->setMinimumHeight(2 * lblValutaInfo_->fontMetrics().lineSpacing());

  auto* grid = new QGridLayout(this);
  grid->addWidget(lblKursUppdatering_, 0, 0, 1, 2);
  QLabel* amountCaption = MakeLabel(this, "Belopp att räkna på", "lblInValutaBelopp");
  grid->addWidget(amountCaption, 1, 0);
  grid->addWidget(ValutaIn_, 1, 1);
  grid->addWidget(MakeLabel(this, "[B] = Byta valuta           [V] = Se/ändra valutakurser", "lblBytValuta"), 2, 0, 1,
                  2);
  grid->addWidget(lblInValuta_, 3, 0);
  grid->addWidget(ValutaBas_, 3, 1);
  grid->addWidget(lblUtvaluta_, 4, 0);
  grid->addWidget(ValutaBuy_, 4, 1);
  grid->addWidget(lblValutaInfo_, 5, 0, 1, 2);
  grid->addWidget(lblInValuta1_, 6, 0);
  grid->addWidget(ValutaBas1_, 6, 1);
  grid->addWidget(lblUtValuta1_, 7, 0);
  grid->addWidget(ValutaBuy1_, 7, 1);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(0, 1);
  // Screen readers name each field after the label beside it (the labels change with the
  // chosen currency, and so do the names).
  amountCaption->setBuddy(ValutaIn_);
  lblInValuta_->setBuddy(ValutaBas_);
  lblUtvaluta_->setBuddy(ValutaBuy_);
  lblInValuta1_->setBuddy(ValutaBas1_);
  lblUtValuta1_->setBuddy(ValutaBuy1_);
}

// Enter and a double click take the highlighted line and confirm it; Esc in the list puts
// the chooser away, Esc on "Valutaval klart" leaves it open for the tab strip.
void CurrencyPage::BuildChooser() {
  const CurrencyChooser::Look look{.panelName = "pnlValutaVal",
                                   .heading = "Valutakonvertering till",
                                   .headingName = "lblValutaVal",
                                   .listName = "UtValuta",
                                   .buttonText = "Valutaval klart",
                                   .buttonName = "btnValutaValKlart"};
  const CurrencyChooser::Keys keys{.line = CurrencyChooser::Keys::OnLine::TakeLineAndConfirm,
                                   .listEscape = CurrencyChooser::Keys::OnListEscape::Close,
                                   .escapeOnButtonToTabStrip = true,
                                   .buttonShowsAsDefault = false};
  chooser_ = new CurrencyChooser(host_, this, look, keys);
  chooser_->setFrameShape(QFrame::Panel);
  chooser_->setFrameShadow(QFrame::Raised);
  connect(chooser_, &CurrencyChooser::lineTaken, this, [this](int slot) { selectedSlot_ = slot; });
  connect(chooser_, &CurrencyChooser::confirmed, this, &CurrencyPage::ConfirmChoice);
}

void CurrencyPage::resizeEvent(QResizeEvent* event) {
  PageWidget::resizeEvent(event);
  editor_->setGeometry(rect());
  dayRate_->setGeometry(rect());
  const int margin = 30;
  chooser_->setGeometry(margin, margin / 2, width() - 2 * margin, height() - margin);
}

void CurrencyPage::ConnectMenu() {
  if (menuConnected_) return;
  menuConnected_ = true;
  connect(host_.MenuAction(MenuItem::BytValutaUt), &QAction::triggered, this, [this] {
    editor_->Close();
    OpenChooser();
  });
  connect(host_.MenuAction(MenuItem::HamtaValutaTabell), &QAction::triggered, this, &CurrencyPage::OpenEditorFromMenu);
  // The register editor as "Hämta valutatabell" opens it, then the bank's rates at once.
  connect(host_.MenuAction(MenuItem::HamtaKurser), &QAction::triggered, this, [this] {
    OpenEditorFromMenu();
    editor_->FetchRates();
  });
  connect(host_.MenuAction(MenuItem::KursForDag), &QAction::triggered, this, &CurrencyPage::OpenDayRate);
}

// Over the chooser and the editor, which close: one panel over the page at a time.
void CurrencyPage::OpenDayRate() {
  chooser_->hide();
  editor_->Close();
  dayRate_->Open(IsSlot(selectedSlot_) ? host_.Register().CurrencyCode(selectedSlot_) : std::string());
}

void CurrencyPage::StartUp() {
  ConnectMenu();
  selectedSlot_ = RememberedSlot(host_.Register().SavedCurrencyIndex());
  FillCurrencyList();
  ShowUpdateDate();
  for (EntryField* f : {ValutaBas_, ValutaBuy_, ValutaBas1_, ValutaBuy1_}) f->SetZero();
  ValutaIn_->SetActiveColors();
}

void CurrencyPage::ResetContent() {
  amount_ = Real6(0.0L);
  convertedAmount_ = Real6(0.0L);
  boughtAmount_ = Real6(0.0L);
  givenAmount_ = Real6(0.0L);
  SetLabels(LabelMood::AfterReset);
  lblValutaInfo_->clear();
  chooser_->hide();
  editor_->Close();
  dayRate_->Close();
  ValutaIn_->SetZero();
}

QWidget* CurrencyPage::FirstField() { return ValutaIn_; }

void CurrencyPage::PageActivated() { ValutaIn_->SetActiveColors(); }

void CurrencyPage::FocusRegisterTable() {
  if (!editor_->OpenedFromInput() || !editor_->isVisibleTo(this)) return;
  if (host_.Shell().CurrentPage != kCurrencyPage) host_.ShowPage(kCurrencyPage);
  editor_->FocusTable();
}

bool CurrencyPage::EditorOpenedFromInput() const { return editor_->OpenedFromInput(); }

// Of the printable characters only digits and the decimal comma reach the field; the
// letters B and V are the page's commands.
bool CurrencyPage::InputKey(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    Convert();
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    host_.FocusTabStrip();
    return true;
  }
  if (!IsPlainCharacter(event)) return false;
  const QChar c = event->text().at(0);
  if (c.toUpper() == u'B')
    OpenChooser();
  else if (c.toUpper() == u'V')
    OpenEditorFromInput();
  else if (c.isDigit() || c == u',')
    return false;
  return true;
}

bool CurrencyPage::IsPlainCharacter(const QKeyEvent* event) const {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event->text();
  return !text.isEmpty() && text.at(0).isPrint();
}

void CurrencyPage::Convert() {
  RunAction([this] {
    if (!ValutaIn_->ReadReal(amount_) || IsZeroAmount(amount_)) {
      ClearInput();
      return;
    }
    const int slot = selectedSlot_;
    if (!IsSlot(slot)) {
      Message(QStringLiteral("Felaktiga val!"));
      return;
    }
    const CurrencyRegister& reg = host_.Register();
    if (IsZeroAmount(reg.RateInSek(slot))) {
      Message(FromUtf8(MissingRateText(reg.CountryName(slot))));  // the amount stays for another try
      return;
    }
    convertedAmount_ = amount_;
    ShowConversion();
    ClearInput();
  });
}

// The amount on show converted at the chosen currency's rate in the register.
void CurrencyPage::ShowConversion() {
  const int slot = selectedSlot_;
  const CurrencyRegister& reg = host_.Register();
  const Conversion result = numora::Convert(convertedAmount_, reg.RateInSek(slot));
  boughtAmount_ = result.bought;
  givenAmount_ = result.given;
  lblValutaInfo_->setText(FromUtf8(ReverseNoteText(reg.CurrencyCode(slot))));
  ShowResults();
}

// A conversion on show follows the register: saved with a new rate it is worked out again,
// so that no figure stands beside a date it was not computed for; without a rate it goes.
void CurrencyPage::ConvertAgainAfterSave() {
  if (IsZeroAmount(convertedAmount_)) return;
  if (!IsSlot(selectedSlot_) || IsZeroAmount(host_.Register().RateInSek(selectedSlot_))) {
    ClearResults();
    return;
  }
  RunAction([this] { ShowConversion(); });
}

void CurrencyPage::ClearResults() {
  convertedAmount_ = Real6(0.0L);
  boughtAmount_ = Real6(0.0L);
  givenAmount_ = Real6(0.0L);
  lblValutaInfo_->clear();
  for (EntryField* f : {ValutaBas_, ValutaBuy_, ValutaBas1_, ValutaBuy1_}) f->SetZero();
}

void CurrencyPage::ClearInput() {
  ValutaIn_->SetZero();
  amount_ = Real6(0.0L);
  ValutaIn_->setFocus();
}

void CurrencyPage::ShowResults() {
  ValutaBas_->ShowReal(convertedAmount_);
  ValutaBuy_->ShowReal(boughtAmount_);
  ValutaBas1_->ShowReal(convertedAmount_);
  ValutaBuy1_->ShowReal(givenAmount_);
}

void CurrencyPage::SetLabels(LabelMood mood) {
  const int slot = selectedSlot_;
  const CurrencyRegister& reg = host_.Register();
  const std::string code = IsSlot(slot) ? reg.CurrencyCode(slot) : std::string();
  const std::string name = IsSlot(slot) ? reg.CountryName(slot) : std::string();
  const ConversionLabels texts = LabelTexts(code, name, mood);
  lblInValuta_->setText(FromUtf8(texts.inSek));
  lblUtvaluta_->setText(FromUtf8(texts.outCurrency));
  lblInValuta1_->setText(FromUtf8(texts.inCurrency));
  lblUtValuta1_->setText(FromUtf8(texts.outSek));
  labelMood_ = mood;
}

void CurrencyPage::FillCurrencyList() { chooser_->Fill(host_.Register(), selectedSlot_); }

void CurrencyPage::OpenChooser() {
  chooser_->MarkSlot(selectedSlot_);
  chooser_->Open();
}

void CurrencyPage::ConfirmChoice() {
  if (!IsSlot(selectedSlot_)) {
    Message(QStringLiteral("Felaktiga val!"));
    chooser_->FocusList();
    return;
  }
  host_.Register().SetSavedCurrencyIndex(selectedSlot_);
  host_.SaveRegister();
  chooser_->hide();
  SetLabels(LabelMood::AfterChoice);
  ClearResults();
  ClearInput();
}

void CurrencyPage::OpenEditorFromInput() { editor_->OpenFromInput(selectedSlot_); }

void CurrencyPage::OpenEditorFromMenu() {
  host_.ShowPage(kCurrencyPage);
  host_.ResetPage(kCurrencyPage);
  emit registerEditorOpened();
  editor_->OpenFromMenu();
}

// The lists and labels show what was just saved: a renamed or recoded slot appears at
// once instead of at the next start.
void CurrencyPage::RegisterSaved() {
  ShowUpdateDate();
  FillCurrencyList();
  SetLabels(labelMood_);
  ConvertAgainAfterSave();
  emit registerSlotsSaved();
}

// Rates more than a month old say their age, in a warning colour; no box stops the user,
// who may know that their rates are still right.
void CurrencyPage::ShowUpdateDate() {
  const std::string date = host_.Register().UpdateDate();
  const std::string hint = RateAgeHint(date, host_.Shell().today());
  lblKursUppdatering_->setText(FromUtf8(UpdateLabelText(date) + (hint.empty() ? "" : " " + hint)));
  SetWarningLook(lblKursUppdatering_, !hint.empty());
}

std::vector<CopyOffer> CurrencyPage::CopyOffers() {
  return {{ValutaBuy_, "Belopp "}, {ValutaBuy1_, "Belopp "}, {ValutaBas_, nullptr}, {ValutaBas1_, nullptr}};
}

}  // namespace numora
