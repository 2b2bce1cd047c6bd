#pragma once
// The interest page ("Räntor", notebook page 2; its object name is "Periodisera", crossed
// over with the accrual page's for historical reasons). Four input fields, each confirmed
// with Enter, Down or Up; every confirmed field recomputes the interest and moves on.
#include "finance/interest.h"
#include "core/report_rows.h"
#include "kit/field_ring_page.h"

namespace numora {

class EntryField;

class InterestPage : public FieldRingPage {
  Q_OBJECT
 public:
  explicit InterestPage(PageHost& host, QWidget* parent = nullptr);

  std::vector<CopyOffer> CopyOffers() override;

  void StartUp() override;
  void ResetContent() override;
  void Print() override { PrintInterest(); }
  void Export() override;

  // Writes ranta.rpd and hands it to the common printing sequence.
  void PrintInterest();
  // What the printout and the export say, made once for both.
  ReportRows ReportRowsNow() const;

  const InterestFigures& Figures() const { return figures_; }

 private:
  void BuildLayout();
  bool ReadLoanAmount();
  bool ReadRate();
  bool ReadStartDay();
  bool ReadEndDay();
  void ComputeAndShowInterest();
  void Recompute(std::size_t) override { ComputeAndShowInterest(); }

  InterestFigures figures_;
  EntryField* RantaLaneBelopp_;
  EntryField* RantaProcent_;
  EntryField* RantaStartDag_;
  EntryField* RantaSlutDag_;
  EntryField* RantaBelopp_;
};

}  // namespace numora
