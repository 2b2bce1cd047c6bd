#pragma once
// "Visa plan": the amortisation plan of the annuity page's figures, in a window of its
// own. Above, a chart: each year's payments as a bar of interest and amortisation, the
// debt at each year's end as a line. Below, the plan by year, each year opening to its
// payments. The figures are the plan the printout makes (finance/annuity.h); the page
// hands a new plan whenever its figures change. Ctrl+P prints the plan, Ctrl+E exports it,
// Esc closes the window. Drawn with QPainter, so the window needs no library of its own.
#include <QWidget>
#include <optional>
#include <vector>

#include "finance/annuity.h"

class QLabel;
class QTreeWidget;

namespace numora {

class PlanChart : public QWidget {
 public:
  explicit PlanChart(QWidget* parent = nullptr);
  void SetYears(std::vector<PlanYear> years, Real6 loan);

  // The series as drawn: one bar and one point of the debt line per year.
  std::size_t BarCount() const { return years_.size(); }
  std::size_t DebtPointCount() const { return years_.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PlanYear> years_;
  Extended loan_ = 0;
};

class PlanWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PlanWindow(QWidget* parent = nullptr);

  // The plan to show; nothing when the page's figures make none.
  void ShowPlan(const std::optional<AmortisationPlan>& plan, Real6 loan);
  const std::vector<PlanYear>& Years() const { return years_; }

 signals:
  void printRequested();
  void exportRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildTable();
  void FillTable(const AmortisationPlan& plan);
  void DescribeChart(const AmortisationPlan& plan, Real6 loan);

  QLabel* summary_ = nullptr;
  PlanChart* chart_ = nullptr;
  QTreeWidget* table_ = nullptr;
  std::vector<PlanYear> years_;
};

}  // namespace numora
