#include "finance/ui/accrual_page.h"

#include <QAction>
#include <QLabel>

#include "core/amounts.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/text.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"

namespace numora {

AccrualPage::AccrualPage(PageHost& host, QWidget* parent)
    : FieldRingPage(host, "Ranta", kAccrualPage, parent),
      DelaBelopp_(new EntryField(formats::Amount14(), "DelaBelopp", this)),
      DelaStartDatum_(new EntryField(formats::Date10(), "DelaStartDatum", this)),
      DelaSlutDatum_(new EntryField(formats::Date10(), "DelaSlutDatum", this)),
      DelaCheckDatum_(new EntryField(formats::Date10(), "DelaCheckDatum", this)),
      DelaPeriod1_(new EntryField(formats::Amount14(), "DelaPeriod1", this)),
      DelaPeriod2_(new EntryField(formats::Amount14(), "DelaPeriod2", this)) {
  BuildLayout();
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
  auto* heading = MakeHeading(
      this,
      "Räkna ex. en försäkringspremie som löper över ett årsskifte och se förskottsbetalning eller skuld vid "
      "årsskifte eller valfri avräkningsdag",
      "lblPeriodiseraRubrik");

  LayOutForm(this, heading,
             {{MakeLabel(this, "Belopp att räkna på"), DelaBelopp_},
              {MakeLabel(this, "Ange datum ÅÅÅÅ-MM-DD")},
              {MakeLabel(this, "Period fr.o.m."), DelaStartDatum_},
              {MakeLabel(this, "Period t.o.m."), DelaSlutDatum_},
              {MakeLabel(this, "Avräkningsdatum"), DelaCheckDatum_},
              {MakeLabel(this, "På perioden före avräkningsdatum löper"), DelaPeriod1_},
              {MakeLabel(this, "På perioden efter avräkningsdatum löper"), DelaPeriod2_}});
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
  FieldRingPage::StartUp();
  // The menu's own print item prints, like U and F5 in the amount and "Utskrift" in the
  // file menu: a print command that did nothing would look broken.
  connect(host_.MenuAction(MenuItem::UtskriftPeriodisera), &QAction::triggered, this, [this] { PrintAccrual(); });
}

void AccrualPage::ResetContent() {
  figures_ = AccrualFigures{};
  for (EntryField* field : {DelaStartDatum_, DelaSlutDatum_, DelaCheckDatum_}) field->Clear();
  DelaPeriod1_->SetZero();
  DelaPeriod2_->SetZero();
  DelaBelopp_->SetZero();
}

void AccrualPage::Export() {
  if (IsZeroAmount(figures_.PartBefore) && IsZeroAmount(figures_.PartAfter)) {
    SayNothingToExport();
    return;
  }
  ExportSpreadsheet(host_.Reports(), ReportId::Accrual, ReportRowsNow());
}

// The dates are printed as the fields show them now; the figures are those of the last
// successful split.
void AccrualPage::PrintAccrual() { PrintReport(host_.Reports(), ReportId::Accrual, ReportRowsNow()); }

ReportRows AccrualPage::ReportRowsNow() const {
  return AccrualReportRows(figures_, ToUtf8(DelaStartDatum_->text()), ToUtf8(DelaSlutDatum_->text()),
                           ToUtf8(DelaCheckDatum_->text()));
}

std::vector<CopyOffer> AccrualPage::CopyOffers() { return {{DelaPeriod1_, "Saldo "}, {DelaPeriod2_, "Saldo "}}; }

}  // namespace numora
