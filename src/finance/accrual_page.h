#pragma once
// The accrual page ("Periodisering", notebook page 3; its object name is "Ranta", crossed
// over with the interest page's). Four input fields in a ring: every confirmed field
// recomputes the split and moves on, Up walks back, and Up in the amount wraps to the
// settlement date.
#include "app/page_widget.h"
#include "finance/accrual.h"

class QKeyEvent;

namespace numora {

class EntryField;

class AccrualPage : public PageWidget {
  Q_OBJECT
 public:
  explicit AccrualPage(PageHost& host, QWidget* parent = nullptr);

  void StartUp() override;
  void ResetContent() override;
  QWidget* FirstField() override;
  void PageActivated() override;
  void Print() override { PrintAccrual(); }

  // Writes period.rpd and hands it to the common printing sequence.
  void PrintAccrual();

  const AccrualFigures& Figures() const { return figures_; }

 private:
  // One row of the key table: how a field is read, which figure must not be zero to go
  // on (none for dates), where Up and Enter/Down lead.
  struct InputStep {
    EntryField* field;
    bool (AccrualPage::*read)();
    const Real6* zeroStops;
    EntryField* up;
    EntryField* next;
  };

  void BuildLayout();
  void BindKeys(const InputStep& step);
  bool HandleKey(const InputStep& step, QKeyEvent* event);
  void Confirm(const InputStep& step, EntryField* target);
  bool ReadAmount();
  bool ReadStartDay();
  bool ReadEndDay();
  bool ReadSettlementDay();
  void ComputeAndShowSplit();

  AccrualFigures figures_;
  EntryField* DelaBelopp;
  EntryField* DelaStartDatum;
  EntryField* DelaSlutDatum;
  EntryField* DelaCheckDatum;
  EntryField* DelaPeriod1;
  EntryField* DelaPeriod2;
};

}  // namespace numora
