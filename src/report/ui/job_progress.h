#pragma once
// The progress of a long printout or export (JobProgress, report_seams.h): LongJob tells
// one job's steps to the seam, and QtJobProgress is the program's dialog.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

#include "report/ui/report_seams.h"

class QProgressDialog;
class QWidget;

namespace numora {

// "7 143": a count grouped by threes with no-break spaces, as Swedish writes it.
QString GroupedCount(int n);
// "Skriver ut remsan … sida 12 av 7 143".
QString ProgressText(const QString& what, const QString& unit, int done, int steps);

// One job, from its first step to its last (or to its end, however it ends), told to
// `progress` (none: the job just runs). Once stopped it stays stopped.
class LongJob {
 public:
  // `what` says the job ("Skriver ut remsan"), `unit` what its steps count ("sida", "rad").
  LongJob(JobProgress* progress, QString what, QString unit);
  ~LongJob();
  LongJob(const LongJob&) = delete;
  LongJob& operator=(const LongJob&) = delete;

  // `done` of `steps` are done; false once the user chose Avbryt.
  bool Step(int done, int steps);
  bool Stopped() const { return stopped_; }
  // The pages of a printout as its steps.
  PagePainted Pages();

 private:
  JobProgress* progress_;
  QString what_;
  QString unit_;
  bool stopped_ = false;
};

// A job's progress as the program shows it: nothing for the first half second, then a
// dialog over the window with the step and "Avbryt". While it shows, it is modal to the
// whole program, so no key reaches the window whose tape or figures the job is printing,
// and each step lets the window paint and the dialog answer.
class QtJobProgress : public JobProgress {
 public:
  static constexpr std::chrono::milliseconds kShowAfter{500};

  explicit QtJobProgress(QWidget* parent = nullptr);
  ~QtJobProgress() override;
  void SetParent(QWidget* parent);

  bool Step(const QString& text, int done, int steps) override;
  void End() override;

 private:
  void Show(const QString& text, int steps);

  QPointer<QWidget> parent_;
  QElapsedTimer clock_;  // since the job's first step; invalid between jobs
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace numora
