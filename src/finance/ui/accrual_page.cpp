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
      DelaBelopp(new EntryField(formats::Amount14(), "DelaBelopp", this)),
      DelaStartDatum(new EntryField(formats::Date10(), "DelaStartDatum", this)),
      DelaSlutDatum(new EntryField(formats::Date10(), "DelaSlutDatum", this)),
      DelaCheckDatum(new EntryField(formats::Date10(), "DelaCheckDatum", this)),
      DelaPeriod1(new EntryField(formats::Amount14(), "DelaPeriod1", this)),
      DelaPeriod2(new EntryField(formats::Amount14(), "DelaPeriod2", this)) {
  BuildLayout();
  for (EntryField* input : {DelaBelopp, DelaStartDatum, DelaSlutDatum, DelaCheckDatum}) {
    input->SetFocusColors(FocusColors::FollowFocus);
  }
  // The results can be selected and double-clicked but are never tabbed into or typed over.
  for (EntryField* result : {DelaPeriod1, DelaPeriod2}) {
    MakeSelectableResult(result);
  }

  BindRing({{DelaBelopp, [this] { return ReadAmount(); }, DelaCheckDatum, DelaStartDatum},
            {DelaStartDatum, [this] { return ReadStartDay(); }, DelaBelopp, DelaSlutDatum},
            {DelaSlutDatum, [this] { return ReadEndDay(); }, DelaStartDatum, DelaCheckDatum},
            {DelaCheckDatum, [this] { return ReadSettlementDay(); }, DelaSlutDatum, DelaBelopp}});
}

void AccrualPage::BuildLayout() {
  auto* heading = MakeHeading(this, "Räkna ex. en försäkringspremie som löper över ett årsskifte och se förskottsbetalning eller skuld vid "
      "årsskifte eller valfri avräkningsdag", "lblPeriodiseraRubrik");

  auto* grid = new QGridLayout;
  grid->addWidget(MakeLabel(this, "Belopp att räkna på"), 0, 0);
  grid->addWidget(DelaBelopp, 0, 1);
  grid->addWidget(MakeLabel(this, "Ange datum ÅÅÅÅ-MM-DD"), 1, 0, 1, 2);
  grid->addWidget(MakeLabel(this, "Period fr.o.m."), 2, 0);
  grid->addWidget(DelaStartDatum, 2, 1);
  grid->addWidget(MakeLabel(this, "Period t.o.m."), 3, 0);
  grid->addWidget(DelaSlutDatum, 3, 1);
  grid->addWidget(MakeLabel(this, "Avräkningsdatum"), 4, 0);
  grid->addWidget(DelaCheckDatum, 4, 1);
  grid->addWidget(MakeLabel(this, "På perioden före avräkningsdatum löper"), 5, 0);
  grid->addWidget(DelaPeriod1, 5, 1);
  grid->addWidget(MakeLabel(this, "På perioden efter avräkningsdatum löper"), 6, 0);
  grid->addWidget(DelaPeriod2, 6, 1);
  for (EntryField* field : {DelaBelopp, DelaStartDatum, DelaSlutDatum, DelaCheckDatum, DelaPeriod1, DelaPeriod2}) {
    field->setFixedWidth(140);
  }

  auto* column = new QVBoxLayout(this);
  column->addWidget(heading);
  column->addSpacing(12);
  column->addLayout(grid);
  column->addStretch();
}

// A zero amount keeps the focus and splits nothing.
bool AccrualPage::ReadAmount() { return DelaBelopp->ReadReal(figures_.Amount) && !IsZeroAmount(figures_.Amount); }
bool AccrualPage::ReadStartDay() { return DelaStartDatum->ReadDate(figures_.StartDay); }
bool AccrualPage::ReadEndDay() { return DelaSlutDatum->ReadDate(figures_.EndDay); }
bool AccrualPage::ReadSettlementDay() { return DelaCheckDatum->ReadDate(figures_.SettlementDay); }

// Invalid dates leave the last good split on screen; missing inputs leave it silently.
void AccrualPage::ComputeAndShowSplit() {
  switch (ComputeAccrual(figures_)) {
    case AccrualOutcome::Computed:
      DelaPeriod1->ShowReal(figures_.PartBefore);
      DelaPeriod2->ShowReal(figures_.PartAfter);
      break;
    case AccrualOutcome::BadDates: Message(QStringLiteral("Felaktiga datum!")); break;
    case AccrualOutcome::MissingInput: break;
  }
}

void AccrualPage::StartUp() {
  DelaBelopp->SetActiveColors();
  for (EntryField* field : {DelaStartDatum, DelaSlutDatum, DelaCheckDatum}) field->SetIdleColors();
  // The menu's own print item prints, like U and F5 in the amount and "Utskrift" in the
  // file menu: a print command that did nothing would look broken.
  connect(host_.MenuAction(QStringLiteral("mnuUtskriftPeriodisera")), &QAction::triggered, this,
          [this] { PrintAccrual(); });
}

void AccrualPage::ResetContent() {
  figures_ = AccrualFigures{};
  for (EntryField* field : {DelaStartDatum, DelaSlutDatum, DelaCheckDatum}) field->Clear();
  DelaPeriod1->SetZero();
  DelaPeriod2->SetZero();
  DelaBelopp->SetZero();
}

QWidget* AccrualPage::FirstField() { return DelaBelopp; }

void AccrualPage::PageActivated() { DelaBelopp->SetActiveColors(); }

// The dates are printed as the fields show them now; the figures are those of the last
// successful split.
void AccrualPage::PrintAccrual() {
  PrintReport(host_.Reports(), ReportId::Accrual,
              AccrualReportLines(figures_, ToUtf8(DelaStartDatum->text()), ToUtf8(DelaSlutDatum->text()),
                                 ToUtf8(DelaCheckDatum->text())));
}

}  // namespace numora
