#pragma once
// The accrual page ("Periodisering", notebook page 3; its object name is "Ranta", crossed
// over with the interest page's). Four input fields in a ring: every confirmed field
// recomputes the split and moves on, Up walks back, and Up in the amount wraps to the
// settlement date.
#include "finance/accrual.h"
#include "core/report_rows.h"
#include "kit/field_ring_page.h"

namespace numora {

class EntryField;

class AccrualPage : public FieldRingPage {
  Q_OBJECT
 public:
  explicit AccrualPage(PageHost& host, QWidget* parent = nullptr);

  std::vector<CopyOffer> CopyOffers() override;

  void StartUp() override;
  void ResetContent() override;
  void Print() override { PrintAccrual(); }
  void Export() override;

  // Writes period.rpd and hands it to the common printing sequence.
  void PrintAccrual();
  // What the printout and the export say, made once for both.
  ReportRows ReportRowsNow() const;

  const AccrualFigures& Figures() const { return figures_; }

 private:
  void BuildLayout();
  bool ReadAmount();
  bool ReadStartDay();
  bool ReadEndDay();
  bool ReadSettlementDay();
  void ComputeAndShowSplit();
  void Recompute(std::size_t) override { ComputeAndShowSplit(); }

  AccrualFigures figures_;
  EntryField* DelaBelopp_;
  EntryField* DelaStartDatum_;
  EntryField* DelaSlutDatum_;
  EntryField* DelaCheckDatum_;
  EntryField* DelaPeriod1_;
  EntryField* DelaPeriod2_;
};

}  // namespace numora
