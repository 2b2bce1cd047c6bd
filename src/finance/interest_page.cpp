/*
 * Builds and runs the simple-interest page: four entry fields feed figures_, and a fifth,
 * read-only field shows the interest. The constructor lays out the fields, then BindRing ties each
 * input to its reader and to the fields that Up and Enter/Down lead to, so the four inputs form a
 * ring from the amount to the end date and back. Each reader stores its field into figures_, and
 * ComputeAndShowInterest runs ComputeInterest on them and shows what it left in Interest. StartUp
 * wires the print menu to PrintInterest, which writes the report file from figures_ and the date
 * texts and then hands it on to printing.
 */
#include "finance/interest_page.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/entry_field_widget.h"
#include "core/amounts.h"
#include "report/run_report_qt.h"

namespace numora {

namespace {

// Turns a field's text into UTF-8 bytes, the form in which the report rows take the dates.
std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Labels are built from UTF-8 literals so that the Swedish letters show correctly; the parent
// widget owns each one.
QLabel* Label(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

}  // namespace

InterestPage::InterestPage(PageHost& host, QWidget* parent)
    : FieldRingPage(host, "Periodisera", kInterestPage, parent),
      RantaLaneBelopp(new EntryField(formats::Amount14(), "RantaLaneBelopp", this)),
      RantaProcent(new EntryField(formats::Amount14(), "RantaProcent", this)),
      RantaStartDag(new EntryField(formats::Date10(), "RantaStartDag", this)),
      RantaSlutDag(new EntryField(formats::Date10(), "RantaSlutDag", this)),
      RantaBelopp(new EntryField(formats::Amount14(), "RantaBelopp", this)) {
  BuildLayout();
  // Only the four inputs change colour with focus; the result field keeps the idle colours set
  // below.
  for (EntryField* input : {RantaLaneBelopp, RantaProcent, RantaStartDag, RantaSlutDag}) {
    input->SetFocusColors(FocusColors::FollowFocus);
  }
  // The result can be selected and double-clicked but is never tabbed into or typed over.
  RantaBelopp->setReadOnly(true);
  RantaBelopp->setFocusPolicy(Qt::ClickFocus);
  RantaBelopp->SetIdleColors();

  // Each entry gives the field, its reader, its Up target and its Enter/Down target. The amount
  // has no Up target, so Up stays with that field, and the end date leads back to the amount, so
  // Enter cycles through the four inputs.
  BindRing({{RantaLaneBelopp, [this] { return ReadLoanAmount(); }, nullptr, RantaProcent},
            {RantaProcent, [this] { return ReadRate(); }, RantaLaneBelopp, RantaStartDag},
            {RantaStartDag, [this] { return ReadStartDay(); }, RantaProcent, RantaSlutDag},
            {RantaSlutDag, [this] { return ReadEndDay(); }, RantaStartDag, RantaLaneBelopp}});

  // The page is not reset at start-up; its fields start as a reset leaves them.
  RantaLaneBelopp->SetZero();
  RantaProcent->SetZero();
  RantaBelopp->SetZero();
}

void InterestPage::BuildLayout() {
  auto* heading = Label("Räkna ränta på ett belopp med valfri %-sats under valfri period", this);
  heading->setObjectName(QStringLiteral("lblRantaRubrik"));
  heading->setWordWrap(true);
  heading->setAlignment(Qt::AlignCenter);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  auto* grid = new QGridLayout;
  grid->addWidget(Label("Lånebelopp i kronor", this), 0, 0);
  grid->addWidget(RantaLaneBelopp, 0, 1);
  grid->addWidget(Label("Räntesats i procent", this), 1, 0);
  grid->addWidget(RantaProcent, 1, 1);
  // The date-format hint spans both columns of row 2, between the rate and the two dates.
  grid->addWidget(Label("Datum ska anges  ÅÅÅÅ-MM-DD", this), 2, 0, 1, 2);
  grid->addWidget(Label("Från datum", this), 3, 0);
  grid->addWidget(RantaStartDag, 3, 1);
  grid->addWidget(Label("Till datum", this), 4, 0);
  grid->addWidget(RantaSlutDag, 4, 1);
  grid->addWidget(Label("= Ränta i kronor", this), 5, 0);
  grid->addWidget(RantaBelopp, 5, 1);
  for (EntryField* field : {RantaLaneBelopp, RantaProcent, RantaStartDag, RantaSlutDag, RantaBelopp}) {
    // A fixed width keeps all five boxes the same size in column 1, whatever the width of the
    // labels beside them.
    field->setFixedWidth(140);
  }

  // Giving this as the parent makes the column the page's own layout; the stretch at the end keeps
  // the form at the top.
  auto* column = new QVBoxLayout(this);
  column->addWidget(heading);
  column->addSpacing(12);
  column->addLayout(grid);
  column->addStretch();
}

// A zero amount or rate keeps the focus and computes nothing; the interest on screen stays.
bool InterestPage::ReadLoanAmount() {
  // The zero test looks at figures_.LoanAmount only after ReadReal has reported success.
  return RantaLaneBelopp->ReadReal(figures_.LoanAmount) && !IsZeroAmount(figures_.LoanAmount);
}
bool InterestPage::ReadRate() { return RantaProcent->ReadReal(figures_.Rate) && !IsZeroAmount(figures_.Rate); }
// Dates get no zero test here; an absent date (0 or less) is caught later by ComputeInterest as
// MissingInput.
bool InterestPage::ReadStartDay() { return RantaStartDag->ReadDate(figures_.StartDay); }
bool InterestPage::ReadEndDay() { return RantaSlutDag->ReadDate(figures_.EndDay); }

void InterestPage::ComputeAndShowInterest() {
  // Only BadDates raises a message. For MissingInput the field shows the 0 that ComputeInterest
  // stored, and for Computed it shows the interest.
  if (ComputeInterest(figures_) == InterestOutcome::BadDates) Message(QStringLiteral("Felaktiga datum!"));
  RantaBelopp->ShowReal(figures_.Interest);
}

// Only the first field gets active colours at start-up. Each call connects the print menu to
// PrintInterest once more, so this is meant to run once.
void InterestPage::StartUp() {
  RantaLaneBelopp->SetActiveColors();
  for (EntryField* field : {RantaProcent, RantaStartDag, RantaSlutDag}) field->SetIdleColors();
  connect(host_.MenuAction(QStringLiteral("mnuUtskriftRanta")), &QAction::triggered, this, [this] { PrintInterest(); });
}

void InterestPage::ResetContent() {
  // Default figures zero both amounts and make both dates absent (day 0), so ComputeInterest
  // reports MissingInput until they are typed again.
  figures_ = InterestFigures{};
  for (EntryField* field : {RantaLaneBelopp, RantaProcent, RantaStartDag, RantaSlutDag, RantaBelopp}) field->Clear();
  // After Clear, the amount, rate and result show zero again, as the constructor leaves them; the
  // date fields stay empty.
  RantaLaneBelopp->SetZero();
  RantaProcent->SetZero();
  RantaBelopp->SetZero();
}

QWidget* InterestPage::FirstField() { return RantaLaneBelopp; }

// Coming back to the page highlights the amount field again; the other fields keep their colours.
void InterestPage::PageActivated() { RantaLaneBelopp->SetActiveColors(); }

// The dates are printed as the fields show them now, even a date typed but not yet
// confirmed; the figures are those of the last computation.
void InterestPage::PrintInterest() {
  ReportFile file;
  const std::string name(kInterestReportFile);
  // If either the file cannot be created or it cannot be closed, printing stops before the report
  // is run.
  if (!CreateReportFile(host_, name, file)) return;
  // The lines are written in order; the dates are the fields' current texts, converted to UTF-8.
  for (const std::string& line : InterestReportLines(figures_, Utf8(RantaStartDag->text()), Utf8(RantaSlutDag->text())))
    file.WriteLine(line);
  if (!CloseReportFile(host_, file)) return;
  RunReport(host_, ReportId::Interest);
}

}  // namespace numora
