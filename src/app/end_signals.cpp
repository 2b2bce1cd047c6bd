#include "app/end_signals.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#endif

namespace numora {

#ifndef _WIN32

namespace {

// The handler's end of a socket pair; the window's thread reads the other end. Writing one
// byte is all a handler may safely do.
int signalWriteEnd = -1;
int signalReadEnd = -1;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnEndSignal(int signal) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  signalWriteEnd = ends[0];
  signalReadEnd = ends[1];
  notifier_ = new QSocketNotifier(signalReadEnd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::Read);
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  for (const int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
  ::close(signalWriteEnd);
  ::close(signalReadEnd);
  signalWriteEnd = signalReadEnd = -1;
}

void EndSignals::Read() {
  unsigned char byte = 0;
  if (::read(signalReadEnd, &byte, 1) == 1) emit received(byte);
}

#else

EndSignals::EndSignals(QObject* parent) : QObject(parent) {}
EndSignals::~EndSignals() = default;
void EndSignals::Read() {}

#endif

}  // namespace numora
