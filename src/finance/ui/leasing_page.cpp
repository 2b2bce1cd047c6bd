#include "finance/ui/leasing_page.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <vector>

#include "core/amounts.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/menu_choice.h"
#include "kit/text.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"

namespace numora {

namespace {

constexpr Extended kAmountLimit = 999999999.99L;

// In rate-search mode LeasingRanta holds a fee in kronor; the 0 to 99 of a rate would
// refuse nearly every real fee, so the upper bound follows the mode (the mask stays).
constexpr Extended kRateLimit = 99.0L;

// One input field: its controls, its mask, the figure it fills and what it may hold. An
// amount field fills `amount`, a count field `count`; counts must be above 0, amounts
// other than 0 unless zero is accepted.
struct InputRow {
  const char* field;
  const char* label;
  const char* caption;
  EntryFormat (*format)();
  Real6 LeasingFigures::*amount;
  std::int32_t LeasingFigures::*count;
  bool zeroAccepted;
  EntryWords words;  // what a refusal calls the figure
};

// LeasingRanta's figure in each mode, as a refusal names it.
constexpr EntryWords kRateWords{"Räntesatsen", "för hög", "för låg", ""};
constexpr EntryWords kFeeWords{"Leasingavgiften", "för hög", "för låg", ""};

const InputRow kInputs[LeasingPage::kInputCount] = {
    {"LeasingObjektPris", "lblLeasing3", "Objektets pris",
     [] { return formats::Amount13(-kAmountLimit, kAmountLimit); }, &LeasingFigures::Price, nullptr, false,
     {"Priset", "för högt", "för lågt", ""}},
    {"LeasingObjektFirstHyra", "lblLeasing4", "Förhöjd första hyra",
     [] { return formats::Amount13(-kAmountLimit, kAmountLimit); }, &LeasingFigures::FirstRent, nullptr, true,
     {"Hyran", "för hög", "för låg", ""}},
    {"LeasingRestProcent", "lblLeasing5", "Restvärde i %", [] { return formats::Amount13(0.0L, 99.0L); },
     &LeasingFigures::ResidualPercent, nullptr, false, {"Restvärdet", "för högt", "för lågt", ""}},
    {"LeasingRanta", "lblLeasing6", "Räntesats i %", [] { return formats::Amount13(0.0L, kRateLimit); },
     &LeasingFigures::RateEntry, nullptr, false, kRateWords},
    {"LeasingAntalPerioder", "lblLeasing7", "Antal avtalsperioder totalt", [] { return formats::Count6(); }, nullptr,
     &LeasingFigures::N, false, {"Antalet avtalsperioder", "för stort", "för litet", ""}},
    {"LeasingPerioderYear", "lblLeasing8", "Antal perioder på ett år", [] { return formats::Count6(); }, nullptr,
     &LeasingFigures::P, false, {"Antalet perioder på ett år", "för stort", "för litet", ""}},
};

bool Acceptable(const InputRow& row, const LeasingFigures& figures) {
  if (row.count) return figures.*row.count > 0;
  return row.zeroAccepted || !IsZeroAmount(figures.*row.amount);
}

}  // namespace

LeasingPage::LeasingPage(PageHost& host, QWidget* parent) : FieldRingPage(host, "Leasing", kLeasingPage, parent) {
  BuildControls();
  BindInputs();
}

void LeasingPage::BuildControls() {
  auto* grid = new QGridLayout(this);
  // Fifteen rows: tight enough to fit the window's fixed height.
  grid->setVerticalSpacing(2);
  taskCaption_ = MakeLabel(this, "Räkna ut leasingavgift efter nedanstående", "lblLeasing1");
  vatBasisCaption_ = MakeLabel(this, "Angivna priser INKL moms", "lblLeasingMoms");
  grid->addWidget(taskCaption_, 0, 0, 1, 3);
  grid->addWidget(vatBasisCaption_, 1, 0, 1, 3);

  for (int i = 0; i < kInputCount; ++i) {
    QLabel* label = MakeLabel(this, kInputs[i].caption, kInputs[i].label);
    if (i == kRateEntry) rateEntryCaption_ = label;
    inputs_[i] = new EntryField(kInputs[i].format(), kInputs[i].field, this);
    inputs_[i]->SetWords(kInputs[i].words);
    label->setBuddy(inputs_[i]);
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
    QLabel** keptLabel = nullptr;  // where the mode changes the caption
  };
  const Row rows[] = {
      {"lblLeasing10", "Objektets pris", LeasingObjektPrisUtan_, "LeasingObjektPrisUtan", LeasingObjektPrisMed_,
       "LeasingObjektPrisMed"},
      {"lblLeasing11", "Förhöjd första hyra", LeasingFirstHyraUtan_, "LeasingFirstHyraUtan", LeasingFirstHyraMed_,
       "LeasingFirstHyraMed"},
      {"lblLeasing12", "Att finansiera", LeasingFinansieraUtan_, "LeasingFinansieraUtan", LeasingFinansieraMed_,
       "LeasingFinansieraMed"},
      {"lblLeasing13", "Restvärde i kr", LeasingRestVardeUtan_, "LeasingRestVardeUtan", LeasingRestVardeMed_,
       "LeasingRestVardeMed"},
      {"lblLeasing14", "Leasingkostnad", LeasingKostnadUtan_, "LeasingKostnadUtan", LeasingKostnadMed_,
       "LeasingKostnadMed", &feeCaption_},
  };
  int row = 9;
  for (const Row& r : rows) {
    QLabel* label = MakeLabel(this, r.caption, r.label);
    if (r.keptLabel != nullptr) *r.keptLabel = label;
    r.utan = MakeResultField(this, amount, r.utanName);
    r.med = MakeResultField(this, amount, r.medName);
    // One caption for two fields: the reader hears which column too.
    r.utan->setAccessibleName(QString::fromUtf8(r.caption) + QStringLiteral(" exkl moms"));
    r.med->setAccessibleName(QString::fromUtf8(r.caption) + QStringLiteral(" inkl moms"));
    grid->addWidget(label, row, 0);
    grid->addWidget(r.utan, row, 1);
    grid->addWidget(r.med, row, 2);
    ++row;
  }
  effectiveRateCaption_ = MakeLabel(this, "Effektiv ränta i %", "lblLeasing15");
  LeasingEffektivRanta_ = MakeResultField(this, formats::Percent8(), "LeasingEffektivRanta");
  effectiveRateCaption_->setBuddy(LeasingEffektivRanta_);
  grid->addWidget(effectiveRateCaption_, row, 0, 1, 2);
  grid->addWidget(LeasingEffektivRanta_, row, 2);
  grid->setRowStretch(row + 1, 1);
}

// The six fields form one ring: Up on the first goes to the last, Enter on the last to the
// first. A field that cannot be read or holds what it may not keeps the focus, and the
// figure keeps what was read.
void LeasingPage::BindInputs() {
  std::vector<RingStep> steps;
  for (int i = 0; i < kInputCount; ++i) {
    steps.push_back({inputs_[i], [this, i] { return ReadInput(i) && Acceptable(kInputs[i], figures_); },
                     inputs_[(i + kInputCount - 1) % kInputCount], inputs_[(i + 1) % kInputCount]});
  }
  BindRing(steps);
}

// ---- hooks of the main window ----

void LeasingPage::StartUp() {
  vat_ = LeasingVatOfRate(host_.Register().VatRate(1));
  mode_ = LeasingMode::Fee;
  ConnectMenu();
  FieldRingPage::StartUp();
  ShowModeTexts();
  SyncMenuTicks();
}

void LeasingPage::ConnectMenu() {
  if (mnuLeasingInklMoms_ != nullptr) return;
  mnuLeasingInklMoms_ = host_.MenuAction(MenuItem::LeasingInklMoms);
  mnuLeasingExklMoms1_ = host_.MenuAction(MenuItem::LeasingExklMoms1);
  mnuLeasingPeriodAvgift_ = host_.MenuAction(MenuItem::LeasingPeriodAvgift);
  mnuLeasingRanta_ = host_.MenuAction(MenuItem::LeasingRanta);
  QAction* utskrift = host_.MenuAction(MenuItem::UtskriftLeasing);
  MakeExclusiveChoice(this, {mnuLeasingInklMoms_, mnuLeasingExklMoms1_},
                      [this](int item) { ChooseBasis(item == 0 ? VatBasis::IncludingVat : VatBasis::ExcludingVat); });
  MakeExclusiveChoice(this, {mnuLeasingPeriodAvgift_, mnuLeasingRanta_},
                      [this](int item) { ChooseMode(item == 0 ? LeasingMode::Fee : LeasingMode::RateSearch); });
  connect(utskrift, &QAction::triggered, this, [this] { PrintLeasing(); });
}

void LeasingPage::ResetContent() {
  figures_ = LeasingFigures();
  foundRate_ = Real6();
  remembered_ = LeasingFigures();
  for (int i = 0; i < kInputCount; ++i) {
    if (kInputs[i].count) {
      inputs_[i]->Clear();
      inputs_[i]->ShowInteger(0);
    } else {
      inputs_[i]->SetZero();
    }
  }
  for (EntryField* f : {LeasingObjektPrisUtan_, LeasingObjektPrisMed_, LeasingFirstHyraUtan_, LeasingFirstHyraMed_,
                        LeasingFinansieraUtan_, LeasingFinansieraMed_, LeasingRestVardeUtan_, LeasingRestVardeMed_,
                        LeasingKostnadUtan_, LeasingKostnadMed_, LeasingEffektivRanta_})
    f->SetZero();
}

// ---- entry handling ----

bool LeasingPage::ReadInput(int input) {
  const InputRow& row = kInputs[input];
  if (row.count) return inputs_[input]->ReadInteger(figures_.*row.count);
  return inputs_[input]->ReadReal(figures_.*row.amount);
}

bool LeasingPage::SameAsRemembered(int input) const {
  const InputRow& row = kInputs[input];
  if (row.count) return figures_.*row.count == remembered_.*row.count;
  return IsZeroAmount(figures_.*row.amount - remembered_.*row.amount);
}

void LeasingPage::Remember(int input) {
  const InputRow& row = kInputs[input];
  if (row.count)
    remembered_.*row.count = figures_.*row.count;
  else
    remembered_.*row.amount = figures_.*row.amount;
}

// A confirmed input that is the same as last time only updates the split; the fee or the
// search runs again only when something changed.
void LeasingPage::Recompute(std::size_t step) {
  const int input = static_cast<int>(step);
  const bool unchanged = SameAsRemembered(input);
  // A residual of 90 % or more is taken but starts no calculation.
  const bool highResidual = input == kResidualPercent && Extended(figures_.ResidualPercent) >= 90.0L;
  if (!highResidual) ComputeLeasing(mode_, unchanged);
  Remember(input);  // not reached when the calculation ended in an arithmetic error
}

// ---- the calculation ----

// Runs inside RunAction: an arithmetic error ends it, and every step computes into
// locals first, so a failing step leaves the figures and fields as the step before left them.
void LeasingPage::ComputeLeasing(LeasingMode mode, bool unchanged) {
  LeasingFigures split = figures_;
  SplitLeasingAmounts(split, mode, basis_, vat_);
  figures_ = split;
  ShowSplit();
  if (unchanged) return;
  if (LeasingInputMissing(figures_)) {
    ClearResults();
    return;
  }
  if (mode == LeasingMode::Fee)
    ShowFee();
  else
    SearchRate();
}

void LeasingPage::ShowSplit() {
  LeasingObjektPrisUtan_->ShowReal(figures_.PriceExcl);
  LeasingObjektPrisMed_->ShowReal(figures_.PriceIncl);
  LeasingFirstHyraUtan_->ShowReal(figures_.FirstRentExcl);
  LeasingFirstHyraMed_->ShowReal(figures_.FirstRentIncl);
  LeasingRestVardeUtan_->ShowReal(figures_.ResidualExcl);
  LeasingRestVardeMed_->ShowReal(figures_.ResidualIncl);
  LeasingFinansieraUtan_->ShowReal(figures_.FinanceExcl);
  LeasingFinansieraMed_->ShowReal(figures_.FinanceIncl);
}

void LeasingPage::ClearResults() {
  foundRate_ = Real6();
  LeasingKostnadUtan_->SetZero();
  LeasingKostnadMed_->SetZero();
  LeasingEffektivRanta_->SetZero();
}

void LeasingPage::ShowFee() {
  const LeasingFee fee = ComputeLeasingFee(figures_, vat_);
  figures_.FeeExcl = fee.FeeExcl;
  figures_.FeeIncl = fee.FeeIncl;
  figures_.EffectiveRate = fee.EffectiveRate;
  LeasingKostnadUtan_->ShowReal(fee.FeeExcl);
  LeasingKostnadMed_->ShowReal(fee.FeeIncl);
  LeasingEffektivRanta_->ShowReal(fee.EffectiveRate);
}

// The rate found is shown only; no figure keeps it, so the printout cannot show it.
void LeasingPage::SearchRate() {
  const RateSearchResult result = SearchLeasingRate(figures_);
  if (result.Outcome == RateSearchOutcome::Found) {
    foundRate_ = result.Rate;
    LeasingEffektivRanta_->ShowReal(result.Rate);
  } else
    Message(FromUtf8(RateSearchMessage(result.Outcome)));
}

// ---- menu items ----

void LeasingPage::ChooseBasis(VatBasis basis) {
  if (basis_ == basis) return;
  basis_ = basis;
  SyncMenuTicks();
  if (host_.Shell().CurrentPage == kLeasingPage) RunAction([this] { ComputeLeasing(mode_, false); });
}

void LeasingPage::ChooseMode(LeasingMode mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  host_.ResetPage(kLeasingPage);
  SyncMenuTicks();
  ShowModeTexts();
}

void LeasingPage::ShowModeTexts() {
  const bool fee = mode_ == LeasingMode::Fee;
  feeCaption_->setVisible(fee);
  LeasingKostnadUtan_->setVisible(fee);
  LeasingKostnadMed_->setVisible(fee);
  taskCaption_->setText(fee ? QStringLiteral("Räkna ut leasingavgift efter nedanstående")
                            : QStringLiteral("Sök räntesats i leasing efter nedanstående"));
  rateEntryCaption_->setText(fee ? QStringLiteral("Räntesats i %") : QStringLiteral("Leasing per period"));
  inputs_[kRateEntry]->SetRange(0.0L, fee ? kRateLimit : kAmountLimit);
  inputs_[kRateEntry]->SetWords(fee ? kRateWords : kFeeWords);
  effectiveRateCaption_->setText(fee ? QStringLiteral("Effektiv ränta i %") : QStringLiteral("Ränta i avtalet är %"));
}

void LeasingPage::SyncMenuTicks() {
  const bool incl = basis_ == VatBasis::IncludingVat;
  vatBasisCaption_->setText(incl ? QStringLiteral("Angivna priser INKL moms")
                                 : QStringLiteral("Angivna priser EXKL moms"));
  if (mnuLeasingInklMoms_ == nullptr) return;
  mnuLeasingInklMoms_->setChecked(incl);
  mnuLeasingExklMoms1_->setChecked(!incl);
  mnuLeasingPeriodAvgift_->setChecked(mode_ == LeasingMode::Fee);
  mnuLeasingRanta_->setChecked(mode_ == LeasingMode::RateSearch);
}

// ---- the printout ----

void LeasingPage::Export() {
  if (IsZeroAmount(figures_.FeeExcl) && IsZeroAmount(figures_.PriceExcl)) {
    SayNothingToExport();
    return;
  }
  ExportSpreadsheet(host_.Reports(), ReportId::Leasing, ReportRowsNow());
}

// The figures the window shows: with the fee computed, the rate typed and the effective
// rate; with the rate searched, the rate found.
ReportRows LeasingPage::ReportRowsNow() const {
  const bool fee = mode_ == LeasingMode::Fee;
  return LeasingReportRows(figures_, fee ? std::optional(figures_.RateEntry) : std::nullopt,
                           fee ? figures_.EffectiveRate : foundRate_);
}

void LeasingPage::PrintLeasing() {
  if (mode_ != LeasingMode::Fee) {
    Message(QStringLiteral("Skriver endast avgiftsuträkning"));
    return;
  }
  PrintReport(host_.Reports(), ReportId::Leasing, ReportRowsNow());
}

std::vector<CopyOffer> LeasingPage::CopyOffers() {
  return {{LeasingKostnadMed_, "Belopp "},   {LeasingKostnadUtan_, "Belopp "},  {LeasingObjektPrisMed_, nullptr},
          {LeasingObjektPrisUtan_, nullptr}, {LeasingFirstHyraMed_, nullptr},   {LeasingFirstHyraUtan_, nullptr},
          {LeasingFinansieraMed_, nullptr},  {LeasingFinansieraUtan_, nullptr}, {LeasingRestVardeMed_, nullptr},
          {LeasingRestVardeUtan_, nullptr}};
}

}  // namespace numora
