#include "finance/ui/annuity_page.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kit/entry_field.h"
#include "core/amounts.h"
#include "report/ui/print_report.h"
#include "kit/text.h"
#include "kit/controls.h"

namespace numora {

namespace {

struct ModeTexts {
  const char* field1;
  const char* field2;
  const char* answer;
  const char* info;
};

// Indexed by AnnuityMode - 1.
constexpr ModeTexts kModeTexts[] = {
    {"Lånebelopp", "Räntesats i procent", "Betalning per period", "Nu söks belopp som ska betalas varje period."},
    {"Betalning per period", "Räntesats i procent", "Du kan låna", "Nu söks hur mycket du kan låna totalt"},
    {"Lånebelopp", "Betalning per period", "Ränta i procent", "Nu söks räntan i procent på uppgifterna"},
};

struct ModeItem {
  const char* objectName;
  const char* hint;
};

// Indexed by AnnuityMode - 1.
constexpr ModeItem kModeItems[] = {
    {"mnuAnnuitetPeriodBetalning", "Söker periodbetalning bå baserade uppgifter"},
    {"mnuAnnuitetLanebelopp", "Söker lånebelopp på baserade uppgifter"},
    {"mnuAnnuitetRanta", "Söker ränta på baserade uppgifter"},
};

bool IsMode(int mode) { return mode >= kSeekPayment && mode <= kSeekRate; }


}  // namespace

AnnuityPage::AnnuityPage(PageHost& host, QWidget* parent)
    : FieldRingPage(host, "Annuitet", kAnnuityPage, parent),
      AnnuitetData1(new EntryField(formats::Amount14(), "AnnuitetData1", this)),
      AnnuitetData2(new EntryField(formats::Amount14(), "AnnuitetData2", this)),
      AnnuitetData3(new EntryField(formats::Count6(), "AnnuitetData3", this)),
      AnnuitetData4(new EntryField(formats::Count6(), "AnnuitetData4", this)),
      AnnuitetSvar(new EntryField(formats::Amount14(), "AnnuitetSvar", this)),
      lblAnnuitet1(MakeLabel(this, kModeTexts[0].field1, "lblAnnuitet1")),
      lblAnnuitet2(MakeLabel(this, kModeTexts[0].field2, "lblAnnuitet2")),
      lblAnnuitet5(MakeLabel(this, kModeTexts[0].answer, "lblAnnuitet5")),
      lblAnnuitetInfo(MakeLabel(this, kModeTexts[0].info, "lblAnnuitetInfo")) {
  BuildLayout();
  for (EntryField* input : {AnnuitetData1, AnnuitetData2, AnnuitetData3, AnnuitetData4}) {
    input->SetFocusColors(FocusColors::FollowFocus);
  }
  // The answer can be selected and double-clicked but is never tabbed into or typed over.
  MakeSelectableResult(AnnuitetSvar);

  // A field that cannot be read, or an unacceptable value, keeps the focus and solves
  // nothing; the figure it was delivered into keeps the value all the same.
  BindRing({{AnnuitetData1, [this] { return DeliverEntry1(); }, AnnuitetData4, AnnuitetData2},
            {AnnuitetData2, [this] { return DeliverEntry2(); }, AnnuitetData1, AnnuitetData3},
            {AnnuitetData3, [this] { return DeliverYears(); }, AnnuitetData2, AnnuitetData4},
            {AnnuitetData4, [this] { return DeliverPerYear(); }, AnnuitetData3, AnnuitetData1}});
}

void AnnuityPage::BuildLayout() {
  auto* intro = MakeLabel(this, "I rutinen kan du söka amorteringsbelopp, max lånebelopp och ränta på annuitetslån efter valfria data du "
      "lägger in", "lblAnnuitet0");
  intro->setWordWrap(true);
  intro->setAlignment(Qt::AlignCenter);

  QPalette red = lblAnnuitetInfo->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblAnnuitetInfo->setPalette(red);
  QFont bold = lblAnnuitetInfo->font();
  bold.setBold(true);
  lblAnnuitetInfo->setFont(bold);
  lblAnnuitetInfo->setAlignment(Qt::AlignCenter);

  auto* band = MakeLabel(this, "", "lblAnnuitetBand");
  band->setFixedHeight(6);
  band->setAutoFillBackground(true);
  QPalette bar = band->palette();
  bar.setColor(QPalette::Window, Qt::red);
  band->setPalette(bar);

  auto* grid = new QGridLayout;
  grid->addWidget(lblAnnuitet1, 0, 0);
  grid->addWidget(AnnuitetData1, 0, 1);
  grid->addWidget(lblAnnuitet2, 1, 0);
  grid->addWidget(AnnuitetData2, 1, 1);
  grid->addWidget(MakeLabel(this, "Lånets löptid i år", "lblAnnuitet3"), 2, 0);
  grid->addWidget(AnnuitetData3, 2, 1);
  grid->addWidget(MakeLabel(this, "Antal amorteringar per år", "lblAnnuitet4"), 3, 0);
  grid->addWidget(AnnuitetData4, 3, 1);
  grid->addWidget(band, 4, 0, 1, 2);
  grid->addWidget(lblAnnuitet5, 5, 0);
  grid->addWidget(AnnuitetSvar, 5, 1);
  for (EntryField* field : {AnnuitetData1, AnnuitetData2, AnnuitetData3, AnnuitetData4, AnnuitetSvar}) {
    field->setFixedWidth(140);
  }

  auto* column = new QVBoxLayout(this);
  column->addWidget(intro);
  column->addSpacing(8);
  column->addWidget(lblAnnuitetInfo);
  column->addSpacing(8);
  column->addLayout(grid);
  column->addStretch();
}

bool AnnuityPage::DeliverEntry1() {
  if (!AnnuitetData1->ReadReal(figures_.entry1) || IsZeroAmount(figures_.entry1)) return false;
  if (annuityMode_ == kSeekLoan) {
    figures_.payment = figures_.entry1;
  } else if (IsMode(annuityMode_)) {
    figures_.loan = figures_.entry1;
  }
  return true;
}

bool AnnuityPage::DeliverEntry2() {
  if (!AnnuitetData2->ReadReal(figures_.entry2) || IsZeroAmount(figures_.entry2)) return false;
  if (annuityMode_ == kSeekRate) {
    figures_.payment = figures_.entry2;
  } else if (IsMode(annuityMode_)) {
    figures_.rate = figures_.entry2;
  }
  return true;
}

bool AnnuityPage::DeliverYears() { return AnnuitetData3->ReadInteger(figures_.years) && figures_.years > 0; }
bool AnnuityPage::DeliverPerYear() { return AnnuitetData4->ReadInteger(figures_.perYear) && figures_.perYear > 0; }

// The answer shows 0 first: a guard that stops the solve, or a message, leaves it there.
// The figures are replaced only by a solve that ran to its end.
void AnnuityPage::SolveAnnuity() {
  AnnuitetSvar->SetZero();
  const AnnuitySolution solved = numora::SolveAnnuity(annuityMode_, figures_);
  figures_ = solved.figures;
  if (!solved.message.empty()) {
    Message(FromUtf8(solved.message));
    return;
  }
  AnnuitetSvar->ShowReal(solved.answer);
}

void AnnuityPage::SetUpLabels() {
  if (!IsMode(annuityMode_)) return;
  const ModeTexts& texts = kModeTexts[annuityMode_ - 1];
  lblAnnuitet1->setText(QString::fromUtf8(texts.field1));
  lblAnnuitet2->setText(QString::fromUtf8(texts.field2));
  lblAnnuitet5->setText(QString::fromUtf8(texts.answer));
  lblAnnuitetInfo->setText(QString::fromUtf8(texts.info));
}

QAction* AnnuityPage::ModeItem(int mode) {
  return host_.MenuAction(QString::fromLatin1(kModeItems[mode - 1].objectName));
}

// The ticked item is always the mode's: a mode changes only by ticking its item.
void AnnuityPage::ShowTicks() {
  for (int mode = kSeekPayment; mode <= kSeekRate; ++mode) ModeItem(mode)->setChecked(mode == annuityMode_);
}

void AnnuityPage::ChooseMode(int mode) {
  if (mode != annuityMode_) {
    host_.ResetPage(kAnnuityPage);
    annuityMode_ = mode;
  }
  ShowTicks();  // the menu toggled the item on its own; the tick follows the mode
  SetUpLabels();
}

void AnnuityPage::StartUp() {
  annuityMode_ = kSeekPayment;
  AnnuitetData1->SetActiveColors();
  for (EntryField* field : {AnnuitetData2, AnnuitetData3, AnnuitetData4}) field->SetIdleColors();
  for (int mode = kSeekPayment; mode <= kSeekRate; ++mode) {
    QAction* item = ModeItem(mode);
    const QString hint = QString::fromUtf8(kModeItems[mode - 1].hint);
    item->setCheckable(true);
    item->setStatusTip(hint);
    item->setToolTip(hint);
    connect(item, &QAction::triggered, this, [this, mode] { ChooseMode(mode); });
  }
  ShowTicks();
  connect(host_.MenuAction(QStringLiteral("mnuUtskriftAnnuitet")), &QAction::triggered, this, [this] { PrintAnnuity(); });
}

void AnnuityPage::ResetContent() {
  figures_ = AnnuityFigures{};
  for (EntryField* field : {AnnuitetData1, AnnuitetData2, AnnuitetData3, AnnuitetData4, AnnuitetSvar}) field->Clear();
  AnnuitetData1->SetZero();
  AnnuitetData2->SetZero();
  AnnuitetData3->ShowInteger(0);
  AnnuitetData4->ShowInteger(0);
  AnnuitetSvar->SetZero();
}

QWidget* AnnuityPage::FirstField() { return AnnuitetData1; }

void AnnuityPage::PageActivated() {
  AnnuitetData1->SetActiveColors();
  SetUpLabels();
}

// The plan is made in full before anything is written or stored, so an arithmetic error
// leaves neither a data file nor a changed payment behind.
void AnnuityPage::PrintAnnuity() {
  switch (CheckPlan(figures_)) {
    case PlanCheck::Missing: Message(QString::fromUtf8(kPlanMissingMessage)); return;
    case PlanCheck::TooLong: Message(QString::fromUtf8(kPlanTooLongMessage)); return;
    case PlanCheck::Ready: break;
  }
  AmortisationPlan plan;
  if (!RunAction([this, &plan] { plan = MakeAmortisationPlan(figures_); })) return;

  ReportValues header;
  header.labels[kPlanLoanAmount] = plan.loanText;
  header.labels[kPlanRate] = plan.rateText;
  header.labels[kPlanTermYears] = plan.yearsText;
  // The payment of the plan is kept once its data file is written, as a printout that
  // went out; a plan that never reached the file changes nothing.
  if (PrintReport(host_.Reports(), ReportId::Annuity, plan.lines, header)) figures_.payment = plan.payment;
}

}  // namespace numora
