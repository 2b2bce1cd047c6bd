#pragma once
// "Visa plan": the amortisation plan of the annuity page's figures, in a window of its
// own. Above, a chart: each year's payments as a bar of interest and amortisation, the
// debt at each year's end as a line. Below, the plan by year, each year opening to its
// payments. The figures are the plan the printout makes (finance/annuity.h); the page
// hands a new plan whenever its figures change. Ctrl+P prints the plan, Ctrl+E exports it,
// Esc closes the window, and the buttons at the foot say so; what an export or a printout
// did is said in the window's own status line, under the buttons. Ctrl+C copies the rows
// selected (Shift and the arrows select) as tab-separated text, which a spreadsheet pastes
// into cells. Drawn with QPainter, so the window needs no library of its own.
// Above the chart the plan is chosen: "Avrundad som bankens plan" (every row adds up to
// the öre) or "Exakt som utskriften", whose rows are not rounded, which a line under the
// table says; the page keeps the choice and makes the plan.
#include <QWidget>
#include <optional>
#include <vector>

#include "finance/annuity.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace numora {

class Clipboard;

class PlanChart : public QWidget {
 public:
  explicit PlanChart(QWidget* parent = nullptr);
  void SetYears(std::vector<PlanYearSums> years, Ore loan);

  // The series as drawn: one bar and one point of the debt line per year.
  std::size_t BarCount() const { return years_.size(); }
  std::size_t DebtPointCount() const { return years_.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PlanYearSums> years_;
  Ore loan_ = 0;
};

class PlanWindow : public QWidget {
  Q_OBJECT
 public:
  // `clipboard` takes the rows Ctrl+C copies.
  PlanWindow(Clipboard* clipboard, QWidget* parent = nullptr);

  // Shows the window whole inside the available area of the screen `over` is on, over it.
  void Open(const QWidget* over);
  // A line of the window's own that says what an action did (where an export wrote).
  void ShowStatus(const QString& text);
  // The selected rows, each a line of cells separated by TAB, in the table's order.
  QString SelectedRowsText() const;

  // The plan to show; nothing when the page's figures make none.
  void ShowPlan(const std::optional<PlanTable>& plan);
  const std::vector<PlanYearSums>& Years() const { return years_; }
  // The plan chosen; setting it does not signal.
  PlanKind Kind() const;
  void SetKind(PlanKind kind);

 signals:
  void printRequested();
  void exportRequested();
  void kindChosen(numora::PlanKind kind);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildChoice(QVBoxLayout* layout);
  void BuildTable();
  void BuildFoot(QVBoxLayout* layout);
  void ShowKindNote();
  void CopySelectedRows();
  void FillTable(const PlanTable& plan);
  void DescribeChart(const PlanTable& plan);

  QComboBox* choice_ = nullptr;
  QLabel* summary_ = nullptr;
  PlanChart* chart_ = nullptr;
  QTreeWidget* table_ = nullptr;
  QLabel* exactNote_ = nullptr;
  QLabel* status_ = nullptr;
  Clipboard* clipboard_ = nullptr;
  std::vector<PlanYearSums> years_;
};

}  // namespace numora
