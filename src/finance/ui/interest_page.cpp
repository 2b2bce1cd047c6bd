#include "finance/ui/interest_page.h"

#include <QAction>
#include <QLabel>

#include "core/amounts.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/text.h"
#include "report/ui/export_sheet.h"
#include "report/ui/print_report.h"

namespace numora {

InterestPage::InterestPage(PageHost& host, QWidget* parent)
    : FieldRingPage(host, "Periodisera", kInterestPage, parent),
      RantaLaneBelopp_(new EntryField(formats::Amount14(), "RantaLaneBelopp", this)),
      RantaProcent_(new EntryField(formats::Amount14(), "RantaProcent", this)),
      RantaStartDag_(new EntryField(formats::Date10(), "RantaStartDag", this)),
      RantaSlutDag_(new EntryField(formats::Date10(), "RantaSlutDag", this)),
      RantaBelopp_(new EntryField(formats::Amount14(), "RantaBelopp", this)) {
  BuildLayout();
  // The result can be selected and double-clicked but is never tabbed into or typed over.
  MakeSelectableResult(RantaBelopp_);

  BindRing({{RantaLaneBelopp_, [this] { return ReadLoanAmount(); }, nullptr, RantaProcent_},
            {RantaProcent_, [this] { return ReadRate(); }, RantaLaneBelopp_, RantaStartDag_},
            {RantaStartDag_, [this] { return ReadStartDay(); }, RantaProcent_, RantaSlutDag_},
            {RantaSlutDag_, [this] { return ReadEndDay(); }, RantaStartDag_, RantaLaneBelopp_}});

  // The page is not reset at start-up; its fields start as a reset leaves them.
  RantaLaneBelopp_->SetZero();
  RantaProcent_->SetZero();
  RantaBelopp_->SetZero();
}

void InterestPage::BuildLayout() {
  auto* heading =
      MakeHeading(this, "Räkna ränta på ett belopp med valfri %-sats under valfri period", "lblRantaRubrik");

  LayOutForm(this, heading,
             {{MakeLabel(this, "Lånebelopp i kronor"), RantaLaneBelopp_},
              {MakeLabel(this, "Räntesats i procent"), RantaProcent_},
              {MakeLabel(this, "Datum ska anges  ÅÅÅÅ-MM-DD")},
              {MakeLabel(this, "Från datum"), RantaStartDag_},
              {MakeLabel(this, "Till datum"), RantaSlutDag_},
              {MakeLabel(this, "= Ränta i kronor"), RantaBelopp_}});
}

// A zero amount or rate keeps the focus and computes nothing; the interest on screen stays.
bool InterestPage::ReadLoanAmount() {
  return RantaLaneBelopp_->ReadReal(figures_.LoanAmount) && !IsZeroAmount(figures_.LoanAmount);
}
bool InterestPage::ReadRate() { return RantaProcent_->ReadReal(figures_.Rate) && !IsZeroAmount(figures_.Rate); }
bool InterestPage::ReadStartDay() { return RantaStartDag_->ReadDate(figures_.StartDay); }
bool InterestPage::ReadEndDay() { return RantaSlutDag_->ReadDate(figures_.EndDay); }

void InterestPage::ComputeAndShowInterest() {
  if (ComputeInterest(figures_) == InterestOutcome::BadDates) Message(QStringLiteral("Felaktiga datum!"));
  RantaBelopp_->ShowReal(figures_.Interest);
}

void InterestPage::StartUp() {
  FieldRingPage::StartUp();
  connect(host_.MenuAction(MenuItem::UtskriftRanta), &QAction::triggered, this, [this] { PrintInterest(); });
}

void InterestPage::ResetContent() {
  figures_ = InterestFigures{};
  for (EntryField* field : {RantaLaneBelopp_, RantaProcent_, RantaStartDag_, RantaSlutDag_, RantaBelopp_})
    field->Clear();
  RantaLaneBelopp_->SetZero();
  RantaProcent_->SetZero();
  RantaBelopp_->SetZero();
}

// The dates are printed as the fields show them now, even a date typed but not yet
// confirmed; the figures are those of the last computation.
void InterestPage::Export() {
  if (IsZeroAmount(figures_.Interest)) {
    SayNothingToExport();
    return;
  }
  ExportSpreadsheet(host_.Reports(), ReportId::Interest, ReportRowsNow());
}

void InterestPage::PrintInterest() { PrintReport(host_.Reports(), ReportId::Interest, ReportRowsNow()); }

// The dates as the fields show them now; the figures of the last computation.
ReportRows InterestPage::ReportRowsNow() const {
  return InterestReportRows(figures_, ToUtf8(RantaStartDag_->text()), ToUtf8(RantaSlutDag_->text()));
}

std::vector<CopyOffer> InterestPage::CopyOffers() { return {{RantaBelopp_, "Saldo "}}; }

}  // namespace numora
