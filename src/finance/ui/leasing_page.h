#pragma once
// The leasing page (page 4): six input fields on the field ring, every amount shown
// excluding and including VAT, the fee per period and the effective rate, or in
// rate-search mode the contract's rate for a given fee. The computing is finance/leasing.h;
// this page reads its fields into the figures, decides when to compute and shows results.
// Its menu items (VAT basis, mode, printout) live in TCalcForm's menu; the page connects
// to them and keeps their ticks.
#include <array>

#include "finance/leasing.h"
#include "core/report_rows.h"
#include "kit/field_ring_page.h"

class QAction;
class QLabel;

namespace numora {

class EntryField;

class LeasingPage : public FieldRingPage {
  Q_OBJECT
 public:
  explicit LeasingPage(PageHost& host, QWidget* parent = nullptr);

  std::vector<CopyOffer> CopyOffers() override;

  void StartUp() override;
  void ResetContent() override;
  void Print() override { PrintLeasing(); }
  void Export() override;

  void PrintLeasing();
  // What the printout and the export say, made once for both.
  ReportRows ReportRowsNow() const;

  LeasingMode Mode() const { return mode_; }
  VatBasis Basis() const { return basis_; }
  const LeasingFigures& Figures() const { return figures_; }
  // VAT rate 1 as the page computes with it: taken from the register when the page starts,
  // so that a rate changed on the tape counts from the next start.
  const LeasingVat& Vat() const { return vat_; }

  // The six input fields, in the order of the focus cycle.
  enum Input { kPrice, kFirstRent, kResidualPercent, kRateEntry, kPeriods, kPeriodsPerYear, kInputCount };

 private:
  void BuildControls();
  void BindInputs();
  void ConnectMenu();
  bool ReadInput(int input);
  bool SameAsRemembered(int input) const;
  void Remember(int input);
  void Recompute(std::size_t input) override;

  void ComputeLeasing(LeasingMode mode, bool unchanged);
  void ShowSplit();
  void ClearResults();
  void ShowFee();
  void SearchRate();

  void ChooseBasis(VatBasis basis);
  void ChooseMode(LeasingMode mode);
  void ShowModeTexts();
  void SyncMenuTicks();

  LeasingMode mode_ = LeasingMode::Fee;
  Real6 foundRate_;  // the rate search's answer: shown and exported, never printed
  VatBasis basis_ = VatBasis::IncludingVat;
  LeasingVat vat_;
  LeasingFigures figures_;
  LeasingFigures remembered_;  // the inputs as last confirmed: an unchanged one computes no fee

  std::array<EntryField*, kInputCount> inputs_{};
  EntryField* LeasingObjektPrisUtan_ = nullptr;
  EntryField* LeasingObjektPrisMed_ = nullptr;
  EntryField* LeasingFirstHyraUtan_ = nullptr;
  EntryField* LeasingFirstHyraMed_ = nullptr;
  EntryField* LeasingFinansieraUtan_ = nullptr;
  EntryField* LeasingFinansieraMed_ = nullptr;
  EntryField* LeasingRestVardeUtan_ = nullptr;
  EntryField* LeasingRestVardeMed_ = nullptr;
  EntryField* LeasingKostnadUtan_ = nullptr;
  EntryField* LeasingKostnadMed_ = nullptr;
  EntryField* LeasingEffektivRanta_ = nullptr;
  // The captions that follow the mode and the VAT basis.
  QLabel* taskCaption_ = nullptr;
  QLabel* rateEntryCaption_ = nullptr;
  QLabel* feeCaption_ = nullptr;
  QLabel* effectiveRateCaption_ = nullptr;
  QLabel* vatBasisCaption_ = nullptr;

  QAction* mnuLeasingInklMoms_ = nullptr;
  QAction* mnuLeasingExklMoms1_ = nullptr;
  QAction* mnuLeasingPeriodAvgift_ = nullptr;
  QAction* mnuLeasingRanta_ = nullptr;
};

}  // namespace numora
