// The plan window for the longest plan the program makes (1 200 payments, 100 years of
// monthly payments): made, filled and drawn once, as "Visa plan" does on first use. Goal:
// under 100 ms. Also what following the page costs: a new plan into the open window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include "finance/annuity.h"
#include "finance/ui/plan_window.h"

namespace numora {
namespace {

PlanTable LongestPlan(Real6 loan, PlanKind kind = PlanKind::Rounded) {
  AnnuityFigures figures;
  figures.loan = loan;
  figures.rate = Real6(4.0L);
  figures.years = 100;
  figures.perYear = 12;
  return MakePlanTable(figures, kind);
}

void BM_OpenPlanWindowWith1200Payments(benchmark::State& st) {
  const PlanTable plan = LongestPlan(Real6(1000000.0L));
  for (auto _ : st) {
    PlanWindow window(nullptr);  // nothing is copied here
    window.ShowPlan(plan);
    window.show();
    QApplication::processEvents();
    window.repaint();
    if (window.Years().size() != 100) st.SkipWithError("not 100 years");
  }
  st.counters["payments"] = static_cast<double>(plan.rows.size());
}
BENCHMARK(BM_OpenPlanWindowWith1200Payments)->Unit(benchmark::kMillisecond);

void BM_NewPlanIntoTheOpenWindow(benchmark::State& st) {
  const PlanTable plan = LongestPlan(Real6(1000000.0L));
  PlanWindow window(nullptr);
  window.show();
  for (auto _ : st) {
    window.ShowPlan(plan);
    window.repaint();
  }
}
BENCHMARK(BM_NewPlanIntoTheOpenWindow)->Unit(benchmark::kMillisecond);

void BM_MakePlanOf1200Payments(benchmark::State& st) {
  const PlanKind kind = st.range(0) == 0 ? PlanKind::Rounded : PlanKind::Exact;
  for (auto _ : st) benchmark::DoNotOptimize(LongestPlan(Real6(1000000.0L), kind));
}
// 0: rounded as the bank's plan, 1: exact as the printout.
BENCHMARK(BM_MakePlanOf1200Payments)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace numora
