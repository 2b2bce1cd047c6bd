#pragma once
// The interest page ("Räntor", notebook page 2; its object name is "Periodisera", crossed
// over with the accrual page's for historical reasons). Four input fields, each confirmed
// with Enter, Down or Up; every confirmed field recomputes the interest and moves on.
#include "app/page_widget.h"
#include "finance/interest.h"

class QKeyEvent;

namespace numora {

class EntryField;

class InterestPage : public PageWidget {
  Q_OBJECT
 public:
  explicit InterestPage(PageHost& host, QWidget* parent = nullptr);

  void StartUp() override;
  void ResetContent() override;
  QWidget* FirstField() override;
  void PageActivated() override;
  void Print() override { PrintInterest(); }

  // Writes ranta.rpd and hands it to the common printing sequence.
  void PrintInterest();

  const InterestFigures& Figures() const { return figures_; }

 private:
  // One row of the key table: how a field is read, which figure must not be zero to go
  // on (none for dates), where Up and Enter/Down lead (no Up target: Up is the field's).
  struct InputStep {
    EntryField* field;
    bool (InterestPage::*read)();
    const Real6* zeroStops;
    EntryField* up;
    EntryField* next;
  };

  void BuildLayout();
  void BindKeys(const InputStep& step);
  bool HandleKey(const InputStep& step, QKeyEvent* event);
  void Confirm(const InputStep& step, EntryField* target);
  bool ReadLoanAmount();
  bool ReadRate();
  bool ReadStartDay();
  bool ReadEndDay();
  void ComputeAndShowInterest();

  InterestFigures figures_;
  EntryField* RantaLaneBelopp;
  EntryField* RantaProcent;
  EntryField* RantaStartDag;
  EntryField* RantaSlutDag;
  EntryField* RantaBelopp;
};

}  // namespace numora
