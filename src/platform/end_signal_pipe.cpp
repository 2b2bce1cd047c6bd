/*
 * Turns the end signals into bytes on a socket pair. The handler writes each signal's number to
 * one end, and the window reads it from the other with ReadEndSignal. Start makes the pair before
 * installing the handlers; Stop restores the defaults before closing it. On Windows all three do
 * nothing.
 */
#include "platform/end_signal_pipe.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace numora {

#ifndef _WIN32

namespace {

// The handler's end of the pair, and the window's.
int signalWriteEnd = -1;
int signalReadEnd = -1;

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void OnEndSignal(int signal) {
  // The handler may interrupt code that is about to read errno, and write may change it, so the
  // value is put back.
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // A failed write is ignored: a handler has no way to report it.
  [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
  errno = savedErrno;
}

void HandleEndSignals(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // With SA_RESTART, calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace

int StartEndSignalPipe() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  // The ends are stored before the handlers go in, so the first signal already finds a descriptor
  // to write to.
  signalWriteEnd = ends[0];
  signalReadEnd = ends[1];
  HandleEndSignals(OnEndSignal);
  return signalReadEnd;
}

int ReadEndSignal(int readEnd) {
  unsigned char byte = 0;
  // 0 on end of file or an error, which no signal number is.
  return ::read(readEnd, &byte, 1) == 1 ? byte : 0;
}

void StopEndSignalPipe() {
  // Nothing to undo when the pair was never made or is already stopped.
  if (signalReadEnd < 0) return;
  // Defaults go back before the ends close, so a late signal never writes to a closed or reused
  // descriptor.
  HandleEndSignals(SIG_DFL);
  ::close(signalWriteEnd);
  ::close(signalReadEnd);
  signalWriteEnd = signalReadEnd = -1;
}

#else

int StartEndSignalPipe() { return -1; }
int ReadEndSignal(int) { return 0; }
void StopEndSignalPipe() {}

#endif

}  // namespace numora
