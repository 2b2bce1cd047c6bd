/*
 * Builds a panel over the currency page with a date, a currency chooser and an amount, and shows
 * one day's bank rate with the amount converted both ways. Enter walks from date to currency to
 * amount, and in the amount runs LookUp. LookUp reads the question into question_ and amount_,
 * answers from Kurser.txt when the file gives rates for those days, and otherwise starts a fetch
 * through the host's RateFetcher. Fetched checks the answer, keeps it in the file and shows it.
 * ReadKept sets keptState_, keptFault_ and damagedBytes_, which Keep and WithKeptNote rely on.
 * fetcher_ is set only from the start of a fetch until its answer or a cancel.
 */
#include "currency/ui/day_rate_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cerrno>

#include "platform/files.h"
#include "core/entry_format.h"
#include "core/settings_file.h"
#include "currency/ui/rate_fetch.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/text.h"

namespace numora {

namespace {

// Where a damaged Kurser.txt is kept before a fetch replaces it: nothing the user had is
// lost without a trace.
constexpr const char* kDamagedSuffix = ".skadad";

// Labels start empty and wrap, so a long bank message or file fault grows the panel downwards
// instead of widening it.
QLabel* WrappedLabel(QWidget* parent, const char* name) {
  QLabel* label = MakeLabel(parent, "", name);  // it may quote the bank's answer or the file
  label->setWordWrap(true);
  return label;
}

// Only plain Ctrl+C counts. With Shift or Alt held it returns false, and FieldKey leaves the key
// to the field.
bool IsCopyKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier) &&
         !(event->modifiers() & (Qt::AltModifier | Qt::ShiftModifier));
}

}  // namespace

// The panel starts hidden; only Open shows it.
DayRatePanel::DayRatePanel(PageHost& host, QWidget* parent) : QFrame(parent), host_(host) {
  setObjectName(QStringLiteral("pnlDagskurs"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  BuildFields();
  ClearFigures();  // the result fields' captions, which name them for screen readers
  hide();
}

// The window may be half taken down when its panels go: the fetch is ended through the
// fetcher it was started with, never through the host.
DayRatePanel::~DayRatePanel() {
  if (fetcher_) fetcher_->Cancel();
}

void DayRatePanel::BuildFields() {
  DagskursDatum_ = new EntryField(formats::Date10(), "DagskursDatum", this);
  DagskursDatum_->SetFocusColors(FocusColors::FollowFocus);
  DagskursValuta_ = new QComboBox(this);
  DagskursValuta_->setObjectName(QStringLiteral("DagskursValuta"));
  DagskursValuta_->setEditable(true);
  DagskursValuta_->setInsertPolicy(QComboBox::NoInsert);
  DagskursValuta_->setMaxVisibleItems(12);
  DagskursBelopp_ = new EntryField(formats::Amount14(), "DagskursBelopp", this);
  DagskursBelopp_->SetFocusColors(FocusColors::FollowFocus);
  DagskursSek_ = MakeResultField(this, formats::Amount14(), "DagskursSek");
  DagskursValutaBelopp_ = MakeResultField(this, formats::Amount14(), "DagskursValutaBelopp");

  // Each handler gets the widget Enter moves to: date to currency, currency to amount. The amount
  // gets null, and FieldKey then starts the lookup instead of moving on.
  DagskursDatum_->SetKeyHandler([this](QKeyEvent* e) { return FieldKey(e, DagskursValuta_); });
  // The combo box has the focus and hands its typing to its line edit itself.
  KeyHook::Install(DagskursValuta_, [this](QKeyEvent* e) { return FieldKey(e, DagskursBelopp_); });
  DagskursBelopp_->SetKeyHandler([this](QKeyEvent* e) { return FieldKey(e, nullptr); });

  // lblDagskurs_ is bold and carries the rate line "1 CODE = … SEK" that ShowChoice writes.
  lblDagskurs_ = WrappedLabel(this, "lblDagskurs");
  QFont bold = lblDagskurs_->font();
  bold.setBold(true);
  lblDagskurs_->setFont(bold);
  lblDagskursDatum_ = WrappedLabel(this, "lblDagskursDatum");
  lblDagskursSek_ = MakeLabel(this, "", "lblDagskursSek");
  lblDagskursValutaBelopp_ = MakeLabel(this, "", "lblDagskursValutaBelopp");
  lblDagskursStatus_ = WrappedLabel(this, "lblDagskursStatus");

  auto* grid = new QGridLayout(this);
  grid->addWidget(MakeHeading(this, "Kurs för en dag", "lblDagskursRubrik"), 0, 0, 1, 2);
  QLabel* dateCaption = MakeLabel(this, "Datum (ÅÅÅÅ-MM-DD)", "lblDagskursDatumText");
  QLabel* currencyCaption = MakeLabel(this, "Valuta", "lblDagskursValuta");
  QLabel* amountCaption = MakeLabel(this, "Belopp", "lblDagskursBelopp");
  grid->addWidget(dateCaption, 1, 0);
  grid->addWidget(DagskursDatum_, 1, 1);
  grid->addWidget(currencyCaption, 2, 0);
  grid->addWidget(DagskursValuta_, 2, 1);
  grid->addWidget(amountCaption, 3, 0);
  grid->addWidget(DagskursBelopp_, 3, 1);
  grid->addWidget(lblDagskurs_, 4, 0, 1, 2);
  grid->addWidget(lblDagskursDatum_, 5, 0, 1, 2);
  grid->addWidget(lblDagskursSek_, 6, 0);
  grid->addWidget(DagskursSek_, 6, 1);
  grid->addWidget(lblDagskursValutaBelopp_, 7, 0);
  grid->addWidget(DagskursValutaBelopp_, 7, 1);
  grid->addWidget(lblDagskursStatus_, 8, 0, 1, 2);
  grid->addWidget(MakeLabel(this,
                            "Riksbankens kurser i SEK för en enhet (vägledande kurser enligt banken). [Enter] i "
                            "beloppet hämtar kursen, [Ctrl+C] kopierar beloppet i SEK, [Esc] stänger. "
                            "Valutaregistret ändras inte.",
                            "lblDagskursHjalp"),
                  9, 0, 1, 2);
  // The help label is the widget just placed at row 9, column 0; word wrap is set through the
  // layout because the label was made inline.
  grid->itemAtPosition(9, 0)->widget()->setProperty("wordWrap", true);
  // The empty stretching row 10 keeps the rows packed at the top when the panel is taller than its
  // content.
  grid->setRowStretch(10, 1);
  grid->setColumnStretch(0, 1);
  // Buddies tie each caption to its field, so the result captions that ClearFigures and ShowChoice
  // rewrite also name those fields.
  dateCaption->setBuddy(DagskursDatum_);
  currencyCaption->setBuddy(DagskursValuta_);
  amountCaption->setBuddy(DagskursBelopp_);
  lblDagskursSek_->setBuddy(DagskursSek_);
  lblDagskursValutaBelopp_->setBuddy(DagskursValutaBelopp_);
}

// The register's currencies first, in slot order, then every other one the bank publishes.
void DayRatePanel::FillCurrencies() {
  // Empty codes and codes repeated across slots are skipped. For example, slots USD, EUR, USD give
  // the lines USD and EUR, followed by every bank currency other than those two.
  DagskursValuta_->clear();
  std::vector<std::string> listed;
  const CurrencyRegister& reg = host_.Register();
  for (int slot = 0; slot < kCurrencySlots; ++slot) {
    const std::string code = NormalCode(reg.CurrencyCode(slot));
    if (code.empty() || std::find(listed.begin(), listed.end(), code) != listed.end()) continue;
    listed.push_back(code);
    DagskursValuta_->addItem(FromUtf8(CurrencyLineText(code, reg.CountryName(slot))));
  }
  for (const BankCurrency& currency : BankCurrencies()) {
    if (std::find(listed.begin(), listed.end(), currency.code) != listed.end()) continue;
    listed.push_back(currency.code);
    DagskursValuta_->addItem(FromUtf8(CurrencyLineText(currency.code, currency.name)));
  }
}

// Kurser.txt lives in the program's start directory, next to the settings file.
std::filesystem::path DayRatePanel::KeptFile() const { return host_.Shell().StartDir / kKeptRatesFileName; }

void DayRatePanel::Open(const std::string& code) {
  // Close first, so a fetch from an earlier opening can never deliver into this one.
  Close();
  FillCurrencies();
  // A line is matched on the code followed by a space, the same split ReadQuestion uses to take
  // the code back out. With no match, such as an empty code or one not listed, the first line is
  // chosen.
  const int proposed = DagskursValuta_->findText(FromUtf8(NormalCode(code) + " "), Qt::MatchStartsWith);
  DagskursValuta_->setCurrentIndex(proposed < 0 ? 0 : proposed);
  DagskursDatum_->ShowDate(DayNumber(host_.Shell().today()));
  DagskursBelopp_->SetZero();
  ClearFigures();
  SetStatus({}, false);
  show();
  raise();
  DagskursDatum_->setFocus();
  DagskursDatum_->selectAll();
}

void DayRatePanel::Close() {
  if (fetcher_) fetcher_->Cancel();
  fetcher_ = nullptr;
  hide();
}

// True means the key was used. False, for any key other than Esc, Ctrl+C and Enter, lets the field
// handle it.
bool DayRatePanel::FieldKey(QKeyEvent* event, QWidget* next) {
  if (event->key() == Qt::Key_Escape) {
    Close();
    if (onClosed) onClosed();
    return true;
  }
  if (IsCopyKey(event)) {
    CopySek();
    return true;
  }
  if (!IsEnterKey(event)) return false;
  if (next) {
    std::int32_t day = kNoDate;
    // Enter in the date moves on only once the date reads, so a bad date keeps the focus where it
    // is.
    if (next == DagskursValuta_ && !DagskursDatum_->ReadDate(day)) return true;
    next->setFocus();
    if (auto* field = qobject_cast<QLineEdit*>(next)) field->selectAll();
    // The combo box is not a QLineEdit, so the cast above fails for it and its text is selected
    // through its own line edit.
    if (next == DagskursValuta_) DagskursValuta_->lineEdit()->selectAll();
    return true;
  }
  LookUp();
  return true;
}

// The code is the text up to the first space, so a chosen line and a bare typed code both work. A
// date that reads as empty gives kNoDate and a message instead of a question.
std::optional<Result<DayRateQuestion>> DayRatePanel::ReadQuestion() {
  std::int32_t day = kNoDate;
  if (!DagskursDatum_->ReadDate(day)) {
    DagskursDatum_->setFocus();
    return std::nullopt;
  }
  if (!DagskursBelopp_->ReadReal(amount_)) return std::nullopt;
  const QString text = DagskursValuta_->currentText().trimmed();
  const std::string code = ToUtf8(text.section(u' ', 0, 0));
  if (day == kNoDate) return Failure{"Skriv datumet som ÅÅÅÅ-MM-DD."};
  return AskDayRate(code, DateOfDay(day), host_.Shell().today());
}

// A day Kurser.txt knows is answered from it; any other is asked of the bank.
void DayRatePanel::LookUp() {
  // Any fetch still under way is cancelled before question_ changes, so its answer cannot be shown
  // against the new question. A question that cannot be asked leaves question_ as a default one.
  const std::optional<Result<DayRateQuestion>> asked = ReadQuestion();
  if (!asked) return;
  if (fetcher_) fetcher_->Cancel();
  fetcher_ = nullptr;
  question_ = asked->ok() ? asked->value() : DayRateQuestion();
  ClearFigures();
  if (!asked->ok()) {
    ShowFault(asked->failure().message);
    return;
  }
  const DayRateQuestion& question = question_;
  const KeptRates kept = ReadKept();
  // When the file is damaged or unreadable, keptFault_ is set and the file is skipped entirely, so
  // the bank is asked.
  if (keptFault_.empty()) {
    if (const auto known = KnownRates(kept, question.series, question.from, question.to)) {
      const Result<DayRate> choice = ChooseDayRate(*known, question, host_.Shell().today());
      if (choice.ok())
        ShowChoice(choice.value(), "Ur Kurser.txt (hämtad tidigare; Riksbanken tillfrågades inte).");
      else
        ShowFault(choice.failure().message);
      return;
    }
  }
  // The fetcher may be null, in which case CanAskBank refuses and names the missing network. The
  // status is shown as a warning whenever a note about Kurser.txt is appended.
  RateFetcher* fetcher = host_.GetSeams().rates;
  const RatesSource source = ChosenRatesSource(host_.Shell().StartDir / kSettingsFileName);
  if (const Outcome usable = CanAskBank(source, fetcher); !usable.ok()) {
    ShowFault(usable.failure().message);
    return;
  }
  SetStatus(WithKeptNote("Hämtar kursen från Riksbanken (" + source.base + ") … [Esc] avbryter."), !keptFault_.empty());
  fetcher_ = fetcher;
  fetcher->Fetch(QUrl(FromUtf8(DayRateUrl(source.base, question))), source.key,
                 [this](const FetchResult& result) { Fetched(result); });
}

// The answer is kept before a rate is chosen from it, so a valid answer is saved even if no rate
// can be chosen. The messages that follow Keep carry whatever Keep said about the file.
void DayRatePanel::Fetched(const FetchResult& result) {
  fetcher_ = nullptr;
  if (!result.ok) {
    ShowFault(WithKeptNote(ToUtf8(result.message)));
    return;
  }
  const RatesAnswer answer = ReadSeriesAnswer(result.body, question_.series);
  if (!answer.ok()) {
    ShowFault(WithKeptNote(answer.failure().message));
    return;
  }
  if (const Outcome answers = CheckAnswerDays(answer.value(), question_); !answers.ok()) {
    ShowFault(WithKeptNote(answers.failure().message));
    return;
  }
  Keep(answer.value());
  const Result<DayRate> choice = ChooseDayRate(answer.value(), question_, host_.Shell().today());
  if (choice.ok())
    ShowChoice(choice.value(), WithKeptNote("Hämtad från Riksbanken."));
  else
    ShowFault(WithKeptNote(choice.failure().message));
}

// What is to be said of Kurser.txt, under `text`.
std::string DayRatePanel::WithKeptNote(const std::string& text) const {
  // An empty keptFault_ returns text unchanged. Otherwise the note is added on a new line, and
  // ShowChoice takes that newline as its cue to warn.
  return keptFault_.empty() ? text : text + "\n" + keptFault_;
}

// Every call starts from Fine with no fault. A missing file is simply an empty store.
// damagedBytes_ is filled only when the file was read but would not parse.
KeptRates DayRatePanel::ReadKept() {
  keptFault_.clear();
  damagedBytes_.clear();
  keptState_ = KeptState::Fine;
  std::string bytes;
  const int error = ReadFileWhole(KeptFile(), kMaxKeptRatesBytes, bytes);
  if (error == ENOENT) return {};
  const std::string untouched =
      " Filen används inte och skrivs inte över förrän nästa hämtning från Riksbanken lyckas.";
  if (error == EFBIG) {
    keptFault_ = std::string(kKeptRatesFileName) + " är större än 1 MB och är inte programmets." + untouched;
    keptState_ = KeptState::Damaged;
    return {};
  }
  if (error) {
    keptFault_ = std::string(kKeptRatesFileName) + " kunde inte läsas: " + FileErrorText(error) +
                 ". Kurserna som hämtas sparas inte.";
    keptState_ = KeptState::Unreadable;
    return {};
  }
  Result<KeptRates> read = ReadKeptRates(bytes);
  if (!read.ok()) {
    keptFault_ = read.failure().message + untouched;
    keptState_ = KeptState::Damaged;
    damagedBytes_ = std::move(bytes);
    return {};
  }
  return std::move(read).value();
}

// The answer into Kurser.txt, written whole: read again first (another window may have
// kept rates since), a damaged file replaced once its bytes are kept aside, an unreadable
// one left alone.
void DayRatePanel::Keep(const std::vector<FetchedRate>& rates) {
  // The file is read again just before writing. If it is unreadable, the fault ReadKept left stays
  // and nothing is written.
  KeptRates kept = ReadKept();
  if (keptState_ == KeptState::Unreadable) return;
  const bool damaged = keptState_ == KeptState::Damaged;
  if (!damagedBytes_.empty()) {
    std::filesystem::path aside = KeptFile();
    aside += kDamagedSuffix;
    // Only once the damaged bytes are safely in the ".skadad" copy may Kurser.txt itself be
    // replaced; if the copy fails, the damaged file stays as it is.
    if (const int error = ReplaceFileWhole(aside, damagedBytes_); error != 0) {
      keptFault_ = std::string(kKeptRatesFileName) + " är skadad och kunde inte sparas undan (" + FileErrorText(error) +
                   "); den skrivs inte över.";
      return;
    }
  }
  // The fetched rates for the question's series and days are merged into what the file held, and
  // the whole text is written back.
  KeepAnswer(kept, question_.series, question_.from, question_.to, rates, host_.Shell().today());
  if (const int error = ReplaceFileWhole(KeptFile(), KeptRatesText(kept)); error != 0) {
    keptFault_ = "Kursen kunde inte sparas i " + std::string(kKeptRatesFileName) + ": " + FileErrorText(error) + ".";
    return;
  }
  // After a successful write the fault is cleared, or it reports the replacement, so Fetched's
  // WithKeptNote shows the file's new state.
  keptFault_ = damaged ? std::string(kKeptRatesFileName) + " var skadad och är ersatt; den gamla finns kvar som " +
                             kKeptRatesFileName + kDamagedSuffix + "."
                       : std::string();
}

void DayRatePanel::ShowChoice(const DayRate& choice, const std::string& whence) {
  // A rate that comes to zero in Extended is refused before any figures are worked out from it.
  if (Extended(choice.rate.rate) == 0) {
    ShowFault("Riksbankens kurs för " + question_.code + " är för liten för att räkna med.");
    return;
  }
  DayRateFigures figures;
  // Arithmetic flags raised while working out the figures become an ArithmeticError, and its text
  // is shown as the fault.
  try {
    ArithmeticScope scope;
    figures = DayRateFiguresOf(choice.rate, amount_);
    CheckArithmeticFlags();
  } catch (const ArithmeticError& e) {
    ShowFault(e.what());
    return;
  }
  const std::string& code = question_.code;
  const std::string amount = ShowRealText(amount_, formats::Amount14());
  lblDagskurs_->setText(FromUtf8("1 " + code + " = " + figures.rateText + " SEK"));
  lblDagskursDatum_->setText(
      FromUtf8("Kursen är från " + choice.rate.date + (choice.reason.empty() ? "." : " (" + choice.reason + ").")));
  lblDagskursSek_->setText(FromUtf8(amount + " " + code + " blir i SEK"));
  lblDagskursValutaBelopp_->setText(FromUtf8(amount + " SEK blir i " + code));
  // given is the amount of the currency expressed in SEK, and bought is the same number as SEK
  // expressed in the currency, as the two captions above state.
  DagskursSek_->ShowReal(figures.amounts.given);
  DagskursValutaBelopp_->ShowReal(figures.amounts.bought);
  shown_ = true;
  SetStatus(whence, whence.find('\n') != std::string::npos);
}

void DayRatePanel::ShowFault(const std::string& message) {
  ClearFigures();
  SetStatus(message, true);
}

void DayRatePanel::SetStatus(const std::string& text, bool warn) {
  lblDagskursStatus_->setText(FromUtf8(text));
  SetWarningLook(lblDagskursStatus_, warn);
}

// Clearing shown_ makes Ctrl+C a no-op until a later lookup shows figures again.
void DayRatePanel::ClearFigures() {
  shown_ = false;
  lblDagskurs_->clear();
  lblDagskursDatum_->clear();
  lblDagskursSek_->setText(QStringLiteral("Belopp i SEK"));
  lblDagskursValutaBelopp_->setText(QStringLiteral("Belopp i valutan"));
  DagskursSek_->Clear();
  DagskursValutaBelopp_->Clear();
}

// As a result field's amount is copied: the text as shown.
void DayRatePanel::CopySek() {
  // Nothing on show means Ctrl+C copies nothing and says nothing.
  if (!shown_) return;
  host_.GetSeams().clipboard->SetText(DagskursSek_->text());
  SetStatus("Beloppet i SEK, " + ToUtf8(DagskursSek_->text()) + ", är kopierat.", false);
}

}  // namespace numora
