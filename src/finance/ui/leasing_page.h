#pragma once
// The leasing page (page 4): six input fields in a focus cycle, every amount shown
// excluding and including VAT, the fee per period and the effective rate, or in
// rate-search mode the contract's rate for a given fee. The computing is finance/leasing.h;
// this page reads its fields into the figures, decides when to compute and shows results.
// Its menu items (VAT basis, mode, printout) live in TCalcForm's menu; the page connects
// to them and keeps their ticks.
#include <array>

#include "kit/page_widget.h"
#include "finance/leasing.h"

class QAction;
class QKeyEvent;
class QLabel;

namespace numora {

class EntryField;

class LeasingPage : public PageWidget {
  Q_OBJECT
 public:
  explicit LeasingPage(PageHost& host, QWidget* parent = nullptr);

  void StartUp() override;
  void ResetContent() override;
  QWidget* FirstField() override;
  void PageActivated() override;
  void Print() override { PrintLeasing(); }

  void PrintLeasing();

  int LeasingMode() const { return mode_; }
  VatBasis Basis() const { return basis_; }
  const LeasingFigures& Figures() const { return figures_; }

  // The six input fields, in the order of the focus cycle.
  enum Input { kPrice, kFirstRent, kResidualPercent, kRateEntry, kPeriods, kPeriodsPerYear, kInputCount };

 private:
  void BuildControls();
  void ConnectMenu();
  bool InputKey(int input, QKeyEvent* event);
  void EnterInput(int input, bool backwards);
  bool ReadInput(int input);
  bool Acceptable(int input) const;
  bool SameAsRemembered(int input) const;
  void Remember(int input);
  bool ReadRateEntry();

  void ComputeLeasing(int mode, bool unchanged);
  void ShowSplit();
  void ClearResults();
  void ShowFee();
  void SearchRate();
  LeasingVat Vat() const;

  void ChooseBasis(VatBasis basis);
  void ChooseMode(int mode);
  void ShowModeTexts();
  void SyncMenuTicks();

  int mode_ = kLeasingModeFee;
  VatBasis basis_ = VatBasis::IncludingVat;
  LeasingFigures figures_;
  std::array<Real6, 4> rememberedReal_{};          // price, first rent, residual %, rate entry
  std::array<std::int32_t, 2> rememberedCount_{};  // n, p

  std::array<EntryField*, kInputCount> inputs_{};
  EntryField* prisUtan_ = nullptr;
  EntryField* prisMed_ = nullptr;
  EntryField* firstHyraUtan_ = nullptr;
  EntryField* firstHyraMed_ = nullptr;
  EntryField* finansieraUtan_ = nullptr;
  EntryField* finansieraMed_ = nullptr;
  EntryField* restVardeUtan_ = nullptr;
  EntryField* restVardeMed_ = nullptr;
  EntryField* kostnadUtan_ = nullptr;
  EntryField* kostnadMed_ = nullptr;
  EntryField* effektivRanta_ = nullptr;
  QLabel* lblLeasing1_ = nullptr;
  QLabel* lblLeasing6_ = nullptr;
  QLabel* lblLeasing14_ = nullptr;
  QLabel* lblLeasing15_ = nullptr;
  QLabel* lblLeasingMoms_ = nullptr;

  QAction* inklMoms_ = nullptr;
  QAction* exklMoms_ = nullptr;
  QAction* periodAvgift_ = nullptr;
  QAction* sokRanta_ = nullptr;
};

}  // namespace numora
