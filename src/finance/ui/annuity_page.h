#pragma once
// The annuity page ("Annuitet", notebook page 5). Of loan, rate, payment and term the user
// gives three and the page finds the fourth; which one is the page's mode, chosen in the
// annuity menu, and the labels of the two upper fields and of the answer follow it. Every
// field confirmed with Enter, Down or Up solves again; the solving is finance/annuity.h's.
#include <filesystem>
#include <optional>

#include "finance/annuity.h"
#include "kit/field_ring_page.h"

class QAction;
class QLabel;

namespace numora {

class EntryField;
class PlanWindow;

class AnnuityPage : public FieldRingPage {
  Q_OBJECT
 public:
  explicit AnnuityPage(PageHost& host, QWidget* parent = nullptr);

  std::vector<CopyOffer> CopyOffers() override;

  void StartUp() override;
  void ResetContent() override;
  void PageActivated() override;
  void Print() override { PrintAnnuity(); }
  void Export() override;

  // Writes annuitet.rpd with the amortisation plan and hands it to the printing sequence.
  void PrintAnnuity();
  // The plan of the figures shown, made as the printout makes it; nothing (the message
  // shown) when the figures are missing, the plan too long or its arithmetic fails.
  bool PlanCanBeMade();
  std::optional<AmortisationPlan> Plan();
  // "Visa plan" (F4): the plan window, made on first use and kept up to date with the page.
  void ShowPlanWindow();
  PlanWindow* PlanWindowMade() const { return planWindow_; }
  // The plan the window shows, Annuitet.csv holds and the window prints; kept between
  // runs in the data directory's settings file.
  PlanKind ChosenPlanKind() const { return planKind_; }
  void ChoosePlanKind(PlanKind kind);
  // The window's printout (Ctrl+P there): the chosen plan, with the whole loan in its header.
  void PrintPlanTable();
  void ExportPlan(const ReportHost& reports);
  ReportHost PlanWindowReports();

  AnnuityMode Mode() const { return mode_; }
  const AnnuityFigures& Figures() const { return figures_; }

 private:
  void BuildLayout();
  bool DeliverUpperEntry();
  bool DeliverLowerEntry();
  bool DeliverYears();
  bool DeliverPerYear();
  void SolveAnnuity();
  void Recompute(std::size_t) override { SolveAnnuity(); }
  void SetUpLabels();
  void ChooseMode(AnnuityMode mode);
  QAction* ModeItem(AnnuityMode mode);
  void ShowTicks();
  std::optional<PlanTable> ChosenPlan();
  std::optional<PlanTable> ChosenPlanWithoutMessages() const;
  void RefreshPlanWindow();
  std::filesystem::path SettingsFile() const;

  AnnuityMode mode_ = AnnuityMode::SeekPayment;
  PlanKind planKind_ = PlanKind::Rounded;
  AnnuityFigures figures_;
  EntryField* AnnuitetData1_;
  EntryField* AnnuitetData2_;
  EntryField* AnnuitetData3_;
  EntryField* AnnuitetData4_;
  EntryField* AnnuitetSvar_;
  QLabel* upperCaption_;  // the captions that follow the mode
  QLabel* lowerCaption_;
  QLabel* answerCaption_;
  QLabel* modeNote_;
  PlanWindow* planWindow_ = nullptr;
};

}  // namespace numora
