#include "report/ui/job_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <utility>

namespace numora {

QString GroupedCount(int n) {
  QString digits = QString::number(n < 0 ? -static_cast<long long>(n) : n);
  for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(0x00A0));
  return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString ProgressText(const QString& what, const QString& unit, int done, int steps) {
  return QStringLiteral("%1 … %2 %3 av %4").arg(what, unit, GroupedCount(done), GroupedCount(steps));
}

LongJob::LongJob(JobProgress* progress, QString what, QString unit)
    : progress_(progress), what_(std::move(what)), unit_(std::move(unit)) {}

LongJob::~LongJob() {
  if (progress_) progress_->End();
}

bool LongJob::Step(int done, int steps) {
  if (stopped_ || !progress_) return !stopped_;
  stopped_ = !progress_->Step(ProgressText(what_, unit_, done, steps), done, steps);
  // The dialog goes with the last step: what follows (a preview to read, a print dialog) is
  // no part of the job. A preview painted again is a job again.
  if (stopped_ || done >= steps) progress_->End();
  return !stopped_;
}

PagePainted LongJob::Pages() {
  return [this](int done, int count) { return Step(done, count); };
}

QtJobProgress::QtJobProgress(QWidget* parent) : parent_(parent) {}

QtJobProgress::~QtJobProgress() = default;

void QtJobProgress::SetParent(QWidget* parent) { parent_ = parent; }

bool QtJobProgress::Step(const QString& text, int done, int steps) {
  if (!clock_.isValid()) clock_.start();
  if (!dialog_ && clock_.elapsed() >= kShowAfter.count()) Show(text, steps);
  if (!dialog_) return true;
  dialog_->setMaximum(steps);
  dialog_->setLabelText(text);
  dialog_->setValue(done);
  // The window paints, the dialog's Avbryt and Esc are read; keys for any other window are
  // held back by the dialog's modality.
  QCoreApplication::processEvents();
  return !dialog_->wasCanceled();
}

void QtJobProgress::Show(const QString& text, int steps) {
  dialog_ = std::make_unique<QProgressDialog>(text, QStringLiteral("Avbryt"), 0, steps, parent_);
  dialog_->setObjectName(QStringLiteral("dlgJobProgress"));
  dialog_->setWindowTitle(QStringLiteral("Numora"));
  dialog_->setWindowModality(Qt::ApplicationModal);
  // Shown now and kept until the job ends, whatever the count says.
  dialog_->setMinimumDuration(0);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  dialog_->show();
}

void QtJobProgress::End() {
  dialog_.reset();
  clock_.invalidate();
}

}  // namespace numora
