#include "finance/ui/leasing_page.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include "kit/entry_field.h"
#include "core/amounts.h"
#include "report/ui/print_report.h"
#include "kit/text.h"
#include "kit/controls.h"

namespace numora {

namespace {

constexpr Extended kAmountLimit = 999999999.99L;

// In rate-search mode LeasingRanta holds a fee in kronor; the 0 to 99 of a rate would
// refuse nearly every real fee, so the upper bound follows the mode (the mask stays).
const EntryFormat& FeeEntryFormat() {
  static const EntryFormat format = formats::Amount13(0.0L, kAmountLimit);
  return format;
}

struct InputControls {
  const char* field;
  const char* label;
  const char* caption;
};

const InputControls kInputs[LeasingPage::kInputCount] = {
    {"LeasingObjektPris", "lblLeasing3", "Objektets pris"},
    {"LeasingObjektFirstHyra", "lblLeasing4", "Förhöjd första hyra"},
    {"LeasingRestProcent", "lblLeasing5", "Restvärde i %"},
    {"LeasingRanta", "lblLeasing6", "Räntesats i %"},
    {"LeasingAntalPerioder", "lblLeasing7", "Antal avtalsperioder totalt"},
    {"LeasingPerioderYear", "lblLeasing8", "Antal perioder på ett år"},
};

EntryFormat InputFormat(int input) {
  switch (input) {
    case LeasingPage::kPrice:
    case LeasingPage::kFirstRent: return formats::Amount13(-kAmountLimit, kAmountLimit);
    case LeasingPage::kResidualPercent:
    case LeasingPage::kRateEntry: return formats::Amount13(0.0L, 99.0L);
    default: return formats::Count6();
  }
}


void SetZero(EntryField* field) { field->SetZero(); }

void SetCountZero(EntryField* field) {
  field->Clear();
  field->ShowInteger(0);
}


}  // namespace

LeasingPage::LeasingPage(PageHost& host, QWidget* parent) : PageWidget(host, "Leasing", parent) { BuildControls(); }

void LeasingPage::BuildControls() {
  auto* grid = new QGridLayout(this);
  lblLeasing1_ = MakeLabel(this, "Räkna ut leasingavgift efter nedanstående", "lblLeasing1");
  lblLeasingMoms_ = MakeLabel(this, "Angivna priser INKL moms", "lblLeasingMoms");
  grid->addWidget(lblLeasing1_, 0, 0, 1, 3);
  grid->addWidget(lblLeasingMoms_, 1, 0, 1, 3);

  for (int i = 0; i < kInputCount; ++i) {
    QLabel* label = MakeLabel(this, kInputs[i].caption, kInputs[i].label);
    if (i == kRateEntry) lblLeasing6_ = label;
    inputs_[i] = new EntryField(InputFormat(i), kInputs[i].field, this);
    inputs_[i]->SetFocusColors(FocusColors::FollowFocus);
    inputs_[i]->SetKeyHandler([this, i](QKeyEvent* event) { return InputKey(i, event); });
    grid->addWidget(label, 2 + i, 0);
    grid->addWidget(inputs_[i], 2 + i, 2);
  }

  grid->addWidget(MakeLabel(this, "Exkl moms", "lblLeasing16"), 8, 1, Qt::AlignRight);
  grid->addWidget(MakeLabel(this, "Inkl moms", "lblLeasing17"), 8, 2, Qt::AlignRight);
  const EntryFormat amount = formats::Amount13();
  struct Row {
    const char* label;
    const char* caption;
    EntryField*& utan;
    const char* utanName;
    EntryField*& med;
    const char* medName;
  };
  const Row rows[] = {
      {"lblLeasing10", "Objektets pris", prisUtan_, "LeasingObjektPrisUtan", prisMed_, "LeasingObjektPrisMed"},
      {"lblLeasing11", "Förhöjd första hyra", firstHyraUtan_, "LeasingFirstHyraUtan", firstHyraMed_,
       "LeasingFirstHyraMed"},
      {"lblLeasing12", "Att finansiera", finansieraUtan_, "LeasingFinansieraUtan", finansieraMed_,
       "LeasingFinansieraMed"},
      {"lblLeasing13", "Restvärde i kr", restVardeUtan_, "LeasingRestVardeUtan", restVardeMed_, "LeasingRestVardeMed"},
      {"lblLeasing14", "Leasingkostnad", kostnadUtan_, "LeasingKostnadUtan", kostnadMed_, "LeasingKostnadMed"},
  };
  int row = 9;
  for (const Row& r : rows) {
    QLabel* label = MakeLabel(this, r.caption, r.label);
    if (row == 13) lblLeasing14_ = label;
    r.utan = MakeResultField(this, amount, r.utanName);
    r.med = MakeResultField(this, amount, r.medName);
    grid->addWidget(label, row, 0);
    grid->addWidget(r.utan, row, 1);
    grid->addWidget(r.med, row, 2);
    ++row;
  }
  lblLeasing15_ = MakeLabel(this, "Effektiv ränta i %", "lblLeasing15");
  effektivRanta_ = MakeResultField(this, formats::Percent8(), "LeasingEffektivRanta");
  grid->addWidget(lblLeasing15_, row, 0, 1, 2);
  grid->addWidget(effektivRanta_, row, 2);
  grid->setRowStretch(row + 1, 1);
}

// ---- hooks of the main window ----

void LeasingPage::StartUp() {
  mode_ = kLeasingModeFee;
  ConnectMenu();
  inputs_[kPrice]->SetActiveColors();
  for (int i = kFirstRent; i < kInputCount; ++i) inputs_[i]->SetIdleColors();
  ShowModeTexts();
  SyncMenuTicks();
}

void LeasingPage::ConnectMenu() {
  if (inklMoms_ != nullptr) return;
  inklMoms_ = host_.MenuAction(QStringLiteral("mnuLeasingInklMoms"));
  exklMoms_ = host_.MenuAction(QStringLiteral("mnuLeasingExklMoms1"));
  periodAvgift_ = host_.MenuAction(QStringLiteral("mnuLeasingPeriodAvgift"));
  sokRanta_ = host_.MenuAction(QStringLiteral("mnuLeasingRanta"));
  QAction* utskrift = host_.MenuAction(QStringLiteral("mnuUtskriftLeasing"));
  connect(inklMoms_, &QAction::triggered, this, [this] { ChooseBasis(VatBasis::IncludingVat); });
  connect(exklMoms_, &QAction::triggered, this, [this] { ChooseBasis(VatBasis::ExcludingVat); });
  connect(periodAvgift_, &QAction::triggered, this, [this] { ChooseMode(kLeasingModeFee); });
  connect(sokRanta_, &QAction::triggered, this, [this] { ChooseMode(kLeasingModeRateSearch); });
  connect(utskrift, &QAction::triggered, this, [this] { PrintLeasing(); });
}

void LeasingPage::ResetContent() {
  figures_ = LeasingFigures();
  rememberedReal_ = {};
  rememberedCount_ = {};
  for (int i = 0; i < kInputCount; ++i) (i < kPeriods ? SetZero(inputs_[i]) : SetCountZero(inputs_[i]));
  for (EntryField* f : {prisUtan_, prisMed_, firstHyraUtan_, firstHyraMed_, finansieraUtan_, finansieraMed_,
                        restVardeUtan_, restVardeMed_, kostnadUtan_, kostnadMed_, effektivRanta_})
    SetZero(f);
}

QWidget* LeasingPage::FirstField() { return inputs_[kPrice]; }

void LeasingPage::PageActivated() { inputs_[kPrice]->SetActiveColors(); }

// ---- entry handling ----

bool LeasingPage::InputKey(int input, QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: EnterInput(input, false); return true;
    case Qt::Key_Up: EnterInput(input, true); return true;
    case Qt::Key_Escape: host_.FocusTabStrip(); return true;
    default: break;
  }
  if (input != kPrice || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  if (event->key() == Qt::Key_N) {
    host_.ResetPage(kLeasingPage);
    return true;
  }
  if (event->key() == Qt::Key_U || event->key() == Qt::Key_F5) {
    PrintLeasing();
    return true;
  }
  return false;
}

void LeasingPage::EnterInput(int input, bool backwards) {
  if (!ReadInput(input) || !Acceptable(input)) return;  // the figure keeps what was read
  const bool completed = RunAction([&] {
    const bool unchanged = SameAsRemembered(input);
    // A residual of 90 % or more is taken but starts no calculation.
    const bool highResidual = input == kResidualPercent && Extended(figures_.ResidualPercent) >= 90.0L;
    if (!highResidual) ComputeLeasing(mode_, unchanged);
  });
  if (!completed) return;
  Remember(input);
  inputs_[(input + (backwards ? kInputCount - 1 : 1)) % kInputCount]->setFocus(Qt::OtherFocusReason);
}

bool LeasingPage::ReadInput(int input) {
  switch (input) {
    case kPrice: return inputs_[input]->ReadReal(figures_.Price);
    case kFirstRent: return inputs_[input]->ReadReal(figures_.FirstRent);
    case kResidualPercent: return inputs_[input]->ReadReal(figures_.ResidualPercent);
    case kRateEntry: return ReadRateEntry();
    case kPeriods: return inputs_[input]->ReadInteger(figures_.N);
    default: return inputs_[input]->ReadInteger(figures_.P);
  }
}

bool LeasingPage::ReadRateEntry() {
  EntryField* field = inputs_[kRateEntry];
  if (mode_ == kLeasingModeFee) return field->ReadReal(figures_.RateEntry);
  const auto value = ReadRealText(ToUtf8(field->text()), FeeEntryFormat());
  if (!value) {
    field->SignalInvalid();
    return false;
  }
  figures_.RateEntry = *value;
  return true;
}

bool LeasingPage::Acceptable(int input) const {
  switch (input) {
    case kPrice: return !IsZeroAmount(figures_.Price);
    case kFirstRent: return true;
    case kResidualPercent: return !IsZeroAmount(figures_.ResidualPercent);
    case kRateEntry: return !IsZeroAmount(figures_.RateEntry);
    case kPeriods: return figures_.N > 0;
    default: return figures_.P > 0;
  }
}

bool LeasingPage::SameAsRemembered(int input) const {
  switch (input) {
    case kPrice: return IsZeroAmount(figures_.Price - rememberedReal_[0]);
    case kFirstRent: return IsZeroAmount(figures_.FirstRent - rememberedReal_[1]);
    case kResidualPercent: return IsZeroAmount(figures_.ResidualPercent - rememberedReal_[2]);
    case kRateEntry: return IsZeroAmount(figures_.RateEntry - rememberedReal_[3]);
    case kPeriods: return figures_.N == rememberedCount_[0];
    default: return figures_.P == rememberedCount_[1];
  }
}

void LeasingPage::Remember(int input) {
  switch (input) {
    case kPrice: rememberedReal_[0] = figures_.Price; break;
    case kFirstRent: rememberedReal_[1] = figures_.FirstRent; break;
    case kResidualPercent: rememberedReal_[2] = figures_.ResidualPercent; break;
    case kRateEntry: rememberedReal_[3] = figures_.RateEntry; break;
    case kPeriods: rememberedCount_[0] = figures_.N; break;
    default: rememberedCount_[1] = figures_.P; break;
  }
}

// ---- the calculation ----

LeasingVat LeasingPage::Vat() const { return {host_.Shell().VatRate1Factor, host_.Shell().VatRate1Share}; }

// Runs inside RunAction: an arithmetic error ends it, and every step computes into
// locals first, so a failing step leaves the figures and fields as the step before left them.
void LeasingPage::ComputeLeasing(int mode, bool unchanged) {
  LeasingFigures split = figures_;
  SplitLeasingAmounts(split, mode, basis_, Vat());
  figures_ = split;
  ShowSplit();
  if (unchanged) return;
  if (LeasingInputMissing(figures_)) {
    ClearResults();
    return;
  }
  if (mode == kLeasingModeFee) ShowFee();
  else SearchRate();
}

void LeasingPage::ShowSplit() {
  prisUtan_->ShowReal(figures_.PriceExcl);
  prisMed_->ShowReal(figures_.PriceIncl);
  firstHyraUtan_->ShowReal(figures_.FirstRentExcl);
  firstHyraMed_->ShowReal(figures_.FirstRentIncl);
  restVardeUtan_->ShowReal(figures_.ResidualExcl);
  restVardeMed_->ShowReal(figures_.ResidualIncl);
  finansieraUtan_->ShowReal(figures_.FinanceExcl);
  finansieraMed_->ShowReal(figures_.FinanceIncl);
}

void LeasingPage::ClearResults() {
  SetZero(kostnadUtan_);
  SetZero(kostnadMed_);
  SetZero(effektivRanta_);
}

void LeasingPage::ShowFee() {
  const LeasingFee fee = ComputeLeasingFee(figures_, Vat());
  figures_.FeeExcl = fee.FeeExcl;
  figures_.FeeIncl = fee.FeeIncl;
  figures_.EffectiveRate = fee.EffectiveRate;
  kostnadUtan_->ShowReal(fee.FeeExcl);
  kostnadMed_->ShowReal(fee.FeeIncl);
  effektivRanta_->ShowReal(fee.EffectiveRate);
}

// The rate found is shown only; no figure keeps it, so the printout cannot show it.
void LeasingPage::SearchRate() {
  const RateSearchResult result = SearchLeasingRate(figures_);
  if (result.Outcome == RateSearchOutcome::Found) effektivRanta_->ShowReal(result.Rate);
  else Message(FromUtf8(RateSearchMessage(result.Outcome)));
}

// ---- menu items ----

void LeasingPage::ChooseBasis(VatBasis basis) {
  if (basis_ == basis) {
    SyncMenuTicks();  // the click toggled a checkable item; it stays ticked
    return;
  }
  basis_ = basis;
  SyncMenuTicks();
  if (host_.Shell().CurrentPage == kLeasingPage) RunAction([this] { ComputeLeasing(mode_, false); });
}

void LeasingPage::ChooseMode(int mode) {
  if (mode_ == mode) {
    SyncMenuTicks();
    return;
  }
  mode_ = mode;
  host_.ResetPage(kLeasingPage);
  SyncMenuTicks();
  ShowModeTexts();
}

void LeasingPage::ShowModeTexts() {
  const bool fee = mode_ == kLeasingModeFee;
  lblLeasing14_->setVisible(fee);
  kostnadUtan_->setVisible(fee);
  kostnadMed_->setVisible(fee);
  lblLeasing1_->setText(fee ? QStringLiteral("Räkna ut leasingavgift efter nedanstående")
                            : QStringLiteral("Sök räntesats i leasing efter nedanstående"));
  lblLeasing6_->setText(fee ? QStringLiteral("Räntesats i %") : QStringLiteral("Leasing per period"));
  lblLeasing15_->setText(fee ? QStringLiteral("Effektiv ränta i %") : QStringLiteral("Ränta i avtalet är %"));
}

void LeasingPage::SyncMenuTicks() {
  const bool incl = basis_ == VatBasis::IncludingVat;
  lblLeasingMoms_->setText(incl ? QStringLiteral("Angivna priser INKL moms") : QStringLiteral("Angivna priser EXKL moms"));
  if (inklMoms_ == nullptr) return;
  inklMoms_->setChecked(incl);
  exklMoms_->setChecked(!incl);
  periodAvgift_->setChecked(mode_ == kLeasingModeFee);
  sokRanta_->setChecked(mode_ == kLeasingModeRateSearch);
}

// ---- the printout ----

void LeasingPage::PrintLeasing() {
  if (mode_ != kLeasingModeFee) {
    Message(QStringLiteral("Skriver endast avgiftsuträkning"));
    return;
  }
  PrintReport(host_.Reports(), ReportId::Leasing, LeasingReportLines(figures_));
}

}  // namespace numora
