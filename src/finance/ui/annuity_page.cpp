#include "finance/ui/annuity_page.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "core/amounts.h"
#include "platform/path_text.h"
#include "core/settings_file.h"
#include "finance/ui/plan_window.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/menu_choice.h"
#include "kit/text.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"

namespace numora {

namespace {

struct ModeTexts {
  const char* upper;
  const char* lower;
  const char* answer;
  const char* info;
};

// In the order of AnnuityMode.
constexpr ModeTexts kModeTexts[] = {
    {"Lånebelopp", "Räntesats i procent", "Betalning per period", "Nu söks belopp som ska betalas varje period."},
    {"Betalning per period", "Räntesats i procent", "Du kan låna", "Nu söks hur mycket du kan låna totalt"},
    {"Lånebelopp", "Betalning per period", "Ränta i procent", "Nu söks räntan i procent på uppgifterna"},
};

struct ModeItem {
  MenuItem item;
  const char* hint;
};

// In the order of AnnuityMode.
constexpr ModeItem kModeItems[] = {
    {MenuItem::AnnuitetPeriodBetalning, "Söker periodbetalning bå baserade uppgifter"},
    {MenuItem::AnnuitetLanebelopp, "Söker lånebelopp på baserade uppgifter"},
    {MenuItem::AnnuitetRanta, "Söker ränta på baserade uppgifter"},
};

std::size_t IndexOf(AnnuityMode mode) { return static_cast<std::size_t>(mode); }

// The plan chosen in the plan window, as the settings file keeps it.
constexpr const char* kPlanKindSetting = "amorteringsplan";
constexpr const char* kRoundedSetting = "avrundad";
constexpr const char* kExactSetting = "exakt";

PlanKind PlanKindOf(const std::optional<std::string>& kept) {
  return kept && *kept == kExactSetting ? PlanKind::Exact : PlanKind::Rounded;
}

}  // namespace

AnnuityPage::AnnuityPage(PageHost& host, QWidget* parent)
    : FieldRingPage(host, "Annuitet", kAnnuityPage, parent),
      AnnuitetData1_(new EntryField(formats::Amount14(), "AnnuitetData1", this)),
      AnnuitetData2_(new EntryField(formats::Amount14(), "AnnuitetData2", this)),
      AnnuitetData3_(new EntryField(formats::Count6(), "AnnuitetData3", this)),
      AnnuitetData4_(new EntryField(formats::Count6(), "AnnuitetData4", this)),
      AnnuitetSvar_(new EntryField(formats::Amount14(), "AnnuitetSvar", this)),
      upperCaption_(MakeLabel(this, kModeTexts[0].upper, "lblAnnuitet1")),
      lowerCaption_(MakeLabel(this, kModeTexts[0].lower, "lblAnnuitet2")),
      answerCaption_(MakeLabel(this, kModeTexts[0].answer, "lblAnnuitet5")),
      modeNote_(MakeLabel(this, kModeTexts[0].info, "lblAnnuitetInfo")) {
  BuildLayout();
  AnnuitetData3_->SetWords({"Löptiden", "för lång", "för kort", ""});
  AnnuitetData4_->SetWords({"Antalet amorteringar per år", "för stort", "för litet", ""});
  // The answer can be selected and double-clicked but is never tabbed into or typed over.
  MakeSelectableResult(AnnuitetSvar_);

  // A field that cannot be read, or an unacceptable value, keeps the focus and solves
  // nothing; the figure it was delivered into keeps the value all the same.
  BindRing({{AnnuitetData1_, [this] { return DeliverUpperEntry(); }, AnnuitetData4_, AnnuitetData2_},
            {AnnuitetData2_, [this] { return DeliverLowerEntry(); }, AnnuitetData1_, AnnuitetData3_},
            {AnnuitetData3_, [this] { return DeliverYears(); }, AnnuitetData2_, AnnuitetData4_},
            {AnnuitetData4_, [this] { return DeliverPerYear(); }, AnnuitetData3_, AnnuitetData1_}});
}

void AnnuityPage::BuildLayout() {
  auto* intro = MakeLabel(
      this,
      "I rutinen kan du söka amorteringsbelopp, max lånebelopp och ränta på annuitetslån efter valfria data du "
      "lägger in",
      "lblAnnuitet0");
  intro->setWordWrap(true);
  intro->setAlignment(Qt::AlignCenter);

  QPalette red = modeNote_->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  modeNote_->setPalette(red);
  QFont bold = modeNote_->font();
  bold.setBold(true);
  modeNote_->setFont(bold);
  modeNote_->setAlignment(Qt::AlignCenter);

  auto* band = MakeLabel(this, "", "lblAnnuitetBand");
  band->setFixedHeight(6);
  band->setAutoFillBackground(true);
  QPalette bar = band->palette();
  bar.setColor(QPalette::Window, Qt::red);
  band->setPalette(bar);

  auto* grid = new QGridLayout;
  grid->addWidget(upperCaption_, 0, 0);
  grid->addWidget(AnnuitetData1_, 0, 1);
  grid->addWidget(lowerCaption_, 1, 0);
  grid->addWidget(AnnuitetData2_, 1, 1);
  QLabel* yearsCaption = MakeLabel(this, "Lånets löptid i år", "lblAnnuitet3");
  grid->addWidget(yearsCaption, 2, 0);
  grid->addWidget(AnnuitetData3_, 2, 1);
  QLabel* perYearCaption = MakeLabel(this, "Antal amorteringar per år", "lblAnnuitet4");
  grid->addWidget(perYearCaption, 3, 0);
  grid->addWidget(AnnuitetData4_, 3, 1);
  grid->addWidget(band, 4, 0, 1, 2);
  grid->addWidget(answerCaption_, 5, 0);
  grid->addWidget(AnnuitetSvar_, 5, 1);
  for (EntryField* field : {AnnuitetData1_, AnnuitetData2_, AnnuitetData3_, AnnuitetData4_, AnnuitetSvar_}) {
    field->setFixedWidth(140);
  }
  // Screen readers name the fields after their captions, which follow the mode.
  upperCaption_->setBuddy(AnnuitetData1_);
  lowerCaption_->setBuddy(AnnuitetData2_);
  yearsCaption->setBuddy(AnnuitetData3_);
  perYearCaption->setBuddy(AnnuitetData4_);
  answerCaption_->setBuddy(AnnuitetSvar_);

  auto* column = new QVBoxLayout(this);
  column->addWidget(intro);
  column->addSpacing(8);
  column->addWidget(modeNote_);
  column->addSpacing(8);
  column->addLayout(grid);
  column->addStretch();
}

bool AnnuityPage::DeliverUpperEntry() {
  if (!AnnuitetData1_->ReadReal(figures_.entry1) || IsZeroAmount(figures_.entry1)) return false;
  if (mode_ == AnnuityMode::SeekLoan) {
    figures_.payment = figures_.entry1;
  } else {
    figures_.loan = figures_.entry1;
  }
  return true;
}

bool AnnuityPage::DeliverLowerEntry() {
  if (!AnnuitetData2_->ReadReal(figures_.entry2) || IsZeroAmount(figures_.entry2)) return false;
  if (mode_ == AnnuityMode::SeekRate) {
    figures_.payment = figures_.entry2;
  } else {
    figures_.rate = figures_.entry2;
  }
  return true;
}

bool AnnuityPage::DeliverYears() { return AnnuitetData3_->ReadInteger(figures_.years) && figures_.years > 0; }
bool AnnuityPage::DeliverPerYear() { return AnnuitetData4_->ReadInteger(figures_.perYear) && figures_.perYear > 0; }

// The answer shows 0 first: a guard that stops the solve, or a message, leaves it there.
// The figures are replaced only by a solve that ran to its end.
void AnnuityPage::SolveAnnuity() {
  AnnuitetSvar_->SetZero();
  const AnnuitySolution solved = numora::SolveAnnuity(mode_, figures_);
  figures_ = solved.figures;
  RefreshPlanWindow();
  if (!solved.message.empty()) {
    Message(FromUtf8(solved.message));
    return;
  }
  AnnuitetSvar_->ShowReal(solved.answer);
}

void AnnuityPage::SetUpLabels() {
  const ModeTexts& texts = kModeTexts[IndexOf(mode_)];
  upperCaption_->setText(QString::fromUtf8(texts.upper));
  lowerCaption_->setText(QString::fromUtf8(texts.lower));
  answerCaption_->setText(QString::fromUtf8(texts.answer));
  modeNote_->setText(QString::fromUtf8(texts.info));
}

QAction* AnnuityPage::ModeItem(AnnuityMode mode) { return host_.MenuAction(kModeItems[IndexOf(mode)].item); }

// The ticked item is always the mode's: a mode changes only by ticking its item.
void AnnuityPage::ShowTicks() {
  for (AnnuityMode mode : kAnnuityModes) ModeItem(mode)->setChecked(mode == mode_);
}

void AnnuityPage::ChooseMode(AnnuityMode mode) {
  if (mode != mode_) {
    host_.ResetPage(kAnnuityPage);
    mode_ = mode;
  }
  SetUpLabels();
}

void AnnuityPage::StartUp() {
  mode_ = AnnuityMode::SeekPayment;
  FieldRingPage::StartUp();
  std::vector<QAction*> items;
  for (AnnuityMode mode : kAnnuityModes) {
    QAction* item = ModeItem(mode);
    const QString hint = QString::fromUtf8(kModeItems[IndexOf(mode)].hint);
    item->setStatusTip(hint);
    item->setToolTip(hint);
    items.push_back(item);
  }
  MakeExclusiveChoice(this, items, [this](int item) { ChooseMode(kAnnuityModes[item]); });
  ShowTicks();
  planKind_ = PlanKindOf(ReadKeptSetting(SettingsFile(), kPlanKindSetting));
  connect(host_.MenuAction(MenuItem::UtskriftAnnuitet), &QAction::triggered, this, [this] { PrintAnnuity(); });
  connect(host_.MenuAction(MenuItem::VisaPlan), &QAction::triggered, this, [this] { ShowPlanWindow(); });
}

void AnnuityPage::ResetContent() {
  figures_ = AnnuityFigures{};
  RefreshPlanWindow();
  for (EntryField* field : {AnnuitetData1_, AnnuitetData2_, AnnuitetData3_, AnnuitetData4_, AnnuitetSvar_})
    field->Clear();
  AnnuitetData1_->SetZero();
  AnnuitetData2_->SetZero();
  AnnuitetData3_->ShowInteger(0);
  AnnuitetData4_->ShowInteger(0);
  AnnuitetSvar_->SetZero();
}

void AnnuityPage::PageActivated() {
  FieldRingPage::PageActivated();
  SetUpLabels();
}

// Whether the figures give a plan; if not, the message that says why is shown.
bool AnnuityPage::PlanCanBeMade() {
  switch (CheckPlan(figures_)) {
    case PlanCheck::Missing: Message(QString::fromUtf8(kPlanMissingMessage)); return false;
    case PlanCheck::TooLong: Message(QString::fromUtf8(kPlanTooLongMessage)); return false;
    case PlanCheck::Ready: break;
  }
  return true;
}

// The plan is made in full before anything is written or stored, so an arithmetic error
// leaves neither a data file nor a changed payment behind.
std::optional<AmortisationPlan> AnnuityPage::Plan() {
  if (!PlanCanBeMade()) return std::nullopt;
  AmortisationPlan plan;
  if (!RunAction([this, &plan] { plan = MakeAmortisationPlan(figures_); })) return std::nullopt;
  return plan;
}

// The chosen plan, made after the same checks as the printout's.
std::optional<PlanTable> AnnuityPage::ChosenPlan() {
  if (!PlanCanBeMade()) return std::nullopt;
  PlanTable plan;
  if (!RunAction([this, &plan] { plan = MakePlanTable(figures_, planKind_); })) return std::nullopt;
  return plan;
}

void AnnuityPage::Export() { ExportPlan(host_.Reports()); }

void AnnuityPage::ExportPlan(const ReportHost& reports) {
  if (const auto plan = ChosenPlan()) ExportSpreadsheet(reports, ReportId::Annuity, PlanReportRows(*plan));
}

// What the plan window starts is said in the plan window, over the main window, where the
// user is looking.
ReportHost AnnuityPage::PlanWindowReports() {
  ReportHost reports = host_.Reports();
  reports.window = planWindow_;
  reports.showStatus = [this](const QString& text) { planWindow_->ShowStatus(text); };
  return reports;
}

void AnnuityPage::PrintPlanTable() {
  const std::optional<PlanTable> plan = ChosenPlan();
  if (!plan) return;
  ReportValues header;
  header.labels[kPlanTitle] = PlanTitle(plan->kind);
  header.labels[kPlanLoanAmount] = OreText(plan->loan, true);
  header.labels[kPlanRate] = plan->rateText;
  header.labels[kPlanTermYears] = IntText(plan->years);
  header.labels[kPlanPerYear] = IntText(plan->perYear);
  header.labels[kPlanPayment] = OreText(plan->payment, true);
  PrintReport(PlanWindowReports(), ReportId::AnnuityPlan, PlanReportRows(*plan), header);
}

std::filesystem::path AnnuityPage::SettingsFile() const { return host_.Shell().StartDir / kSettingsFileName; }

// The choice holds for this run whatever happens; a file that cannot keep it is said so.
void AnnuityPage::ChoosePlanKind(PlanKind kind) {
  if (planWindow_) planWindow_->SetKind(kind);
  if (kind == planKind_) return;
  planKind_ = kind;
  RefreshPlanWindow();
  const Outcome kept =
      KeepSetting(SettingsFile(), kPlanKindSetting, kind == PlanKind::Exact ? kExactSetting : kRoundedSetting);
  if (!kept.ok()) {
    Message(QStringLiteral("Valet av plan kan inte sparas till nästa gång i %1: %2")
                .arg(QString::fromStdString(Utf8Path(SettingsFile())), FromUtf8(kept.failure().message)));
  }
}

void AnnuityPage::PrintAnnuity() {
  std::optional<AmortisationPlan> made = Plan();
  if (!made) return;
  const AmortisationPlan& plan = *made;

  ReportValues header;
  header.labels[kPlanLoanAmount] = plan.loanText;
  header.labels[kPlanRate] = plan.rateText;
  header.labels[kPlanTermYears] = plan.yearsText;
  // The payment of the plan is kept once its data file is written, as a printout that
  // went out; a plan that never reached the file changes nothing.
  if (PrintReport(host_.Reports(), ReportId::Annuity, AnnuityReportRows(plan), header)) figures_.payment = plan.payment;
}

std::optional<PlanTable> AnnuityPage::ChosenPlanWithoutMessages() const {
  if (CheckPlan(figures_) != PlanCheck::Ready) return std::nullopt;
  try {
    ArithmeticScope scope;
    PlanTable plan = MakePlanTable(figures_, planKind_);
    CheckArithmeticFlags();
    return plan;
  } catch (const ArithmeticError&) {
    return std::nullopt;
  }
}

void AnnuityPage::ShowPlanWindow() {
  const std::optional<PlanTable> plan = ChosenPlan();
  if (!plan) return;
  if (!planWindow_) {
    planWindow_ = new PlanWindow(host_.GetSeams().clipboard, host_.MainWindow());
    planWindow_->SetKind(planKind_);
    connect(planWindow_, &PlanWindow::printRequested, this, [this] { PrintPlanTable(); });
    connect(planWindow_, &PlanWindow::exportRequested, this, [this] { ExportPlan(PlanWindowReports()); });
    connect(planWindow_, &PlanWindow::kindChosen, this, [this](PlanKind kind) { ChoosePlanKind(kind); });
  }
  planWindow_->ShowPlan(plan);
  planWindow_->Open(host_.MainWindow());
}

// An open window follows the page: a new loan, rate or term shows at once; figures that
// make no plan leave the window saying what it needs.
void AnnuityPage::RefreshPlanWindow() {
  if (planWindow_ && planWindow_->isVisible()) planWindow_->ShowPlan(ChosenPlanWithoutMessages());
}

std::vector<CopyOffer> AnnuityPage::CopyOffers() { return {{AnnuitetSvar_, "Belopp "}}; }

}  // namespace numora
