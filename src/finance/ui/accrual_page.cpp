#include "finance/ui/accrual_page.h"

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



}  // namespace

AccrualPage::AccrualPage(PageHost& host, QWidget* parent)
    : FieldRingPage(host, "Ranta", kAccrualPage, parent),
      DelaBelopp_(new EntryField(formats::Amount14(), "DelaBelopp", this)),
      DelaStartDatum_(new EntryField(formats::Date10(), "DelaStartDatum", this)),
      DelaSlutDatum_(new EntryField(formats::Date10(), "DelaSlutDatum", this)),
      DelaCheckDatum_(new EntryField(formats::Date10(), "DelaCheckDatum", this)),
      DelaPeriod1_(new EntryField(formats::Amount14(), "DelaPeriod1", this)),
      DelaPeriod2_(new EntryField(formats::Amount14(), "DelaPeriod2", this)) {
  BuildLayout();
  for (EntryField* input : {DelaBelopp_, DelaStartDatum_, DelaSlutDatum_, DelaCheckDatum_}) {
    input->SetFocusColors(FocusColors::FollowFocus);
  }
  // The results can be selected and double-clicked but are never tabbed into or typed over.
  for (EntryField* result : {DelaPeriod1_, DelaPeriod2_}) {
    MakeSelectableResult(result);
  }

  BindRing({{DelaBelopp_, [this] { return ReadAmount(); }, DelaCheckDatum_, DelaStartDatum_},
            {DelaStartDatum_, [this] { return ReadStartDay(); }, DelaBelopp_, DelaSlutDatum_},
            {DelaSlutDatum_, [this] { return ReadEndDay(); }, DelaStartDatum_, DelaCheckDatum_},
            {DelaCheckDatum_, [this] { return ReadSettlementDay(); }, DelaSlutDatum_, DelaBelopp_}});
}

void AccrualPage::BuildLayout() {
  auto* heading = MakeHeading(this, "Räkna ex. en försäkringspremie som löper över ett årsskifte och se förskottsbetalning eller skuld vid "
      "årsskifte eller valfri avräkningsdag", "lblPeriodiseraRubrik");

  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, "Belopp att räkna på"), 0, 0);
  grid->addWidget(DelaBelopp_, 0, 1);
  grid->addWidget(MakeLabel(this, "Ange datum ÅÅÅÅ-MM-DD"), 1, 0, 1, 2);
  grid->addWidget(MakeLabel(this, "Period fr.o.m."), 2, 0);
  grid->addWidget(DelaStartDatum_, 2, 1);
  grid->addWidget(MakeLabel(this, "Period t.o.m."), 3, 0);
  grid->addWidget(DelaSlutDatum_, 3, 1);
  grid->addWidget(MakeLabel(this, "Avräkningsdatum"), 4, 0);
  grid->addWidget(DelaCheckDatum_, 4, 1);
  grid->addWidget(MakeLabel(this, "På perioden före avräkningsdatum löper"), 5, 0);
  grid->addWidget(DelaPeriod1_, 5, 1);
  grid->addWidget(MakeLabel(this, "På perioden efter avräkningsdatum löper"), 6, 0);
  grid->addWidget(DelaPeriod2_, 6, 1);
  for (EntryField* field : {DelaBelopp_, DelaStartDatum_, DelaSlutDatum_, DelaCheckDatum_, DelaPeriod1_, DelaPeriod2_}) {
    field->setFixedWidth(140);
  }

  auto* column = new QVBoxLayout(this);
  column->addWidget(heading);
  column->addSpacing(12);
  column->addLayout(grid);
  column->addStretch();
}

// A zero amount keeps the focus and splits nothing.
bool AccrualPage::ReadAmount() { return DelaBelopp_->ReadReal(figures_.Amount) && !IsZeroAmount(figures_.Amount); }
bool AccrualPage::ReadStartDay() { return DelaStartDatum_->ReadDate(figures_.StartDay); }
bool AccrualPage::ReadEndDay() { return DelaSlutDatum_->ReadDate(figures_.EndDay); }
bool AccrualPage::ReadSettlementDay() { return DelaCheckDatum_->ReadDate(figures_.SettlementDay); }

// Invalid dates leave the last good split on screen; missing inputs leave it silently.
void AccrualPage::ComputeAndShowSplit() {
  switch (ComputeAccrual(figures_)) {
    case AccrualOutcome::Computed:
      DelaPeriod1_->ShowReal(figures_.PartBefore);
      DelaPeriod2_->ShowReal(figures_.PartAfter);
      break;
    case AccrualOutcome::BadDates: Message(QStringLiteral("Felaktiga datum!")); break;
    case AccrualOutcome::MissingInput: break;
  }
}

void AccrualPage::StartUp() {
  DelaBelopp_->SetActiveColors();
  for (EntryField* field : {DelaStartDatum_, DelaSlutDatum_, DelaCheckDatum_}) field->SetIdleColors();
  // The menu's own print item prints, like U and F5 in the amount and "Utskrift" in the
  // file menu: a print command that did nothing would look broken.
  connect(host_.MenuAction(QStringLiteral("mnuUtskriftPeriodisera")), &QAction::triggered, this,
          [this] { PrintAccrual(); });
}

void AccrualPage::ResetContent() {
  figures_ = AccrualFigures{};
  for (EntryField* field : {DelaStartDatum_, DelaSlutDatum_, DelaCheckDatum_}) field->Clear();
  DelaPeriod1_->SetZero();
  DelaPeriod2_->SetZero();
  DelaBelopp_->SetZero();
}

QWidget* AccrualPage::FirstField() { return DelaBelopp_; }

void AccrualPage::PageActivated() { DelaBelopp_->SetActiveColors(); }

// The dates are printed as the fields show them now; the figures are those of the last
// successful split.
void AccrualPage::PrintAccrual() {
  PrintReport(host_.Reports(), ReportId::Accrual,
              AccrualReportLines(figures_, ToUtf8(DelaStartDatum_->text()), ToUtf8(DelaSlutDatum_->text()),
                                 ToUtf8(DelaCheckDatum_->text())));
}

}  // namespace numora
