#include "app/end_signals.h"

#include <QSocketNotifier>

#include "platform/end_signal_pipe.h"

namespace numora {

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  const int readEnd = StartEndSignalPipe();
  if (readEnd < 0) return;
  notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::Read);
}

EndSignals::~EndSignals() {
  if (notifier_) StopEndSignalPipe();
}

void EndSignals::Read() {
  if (const int signal = ReadEndSignal(static_cast<int>(notifier_->socket()))) emit received(signal);
}

}  // namespace numora
