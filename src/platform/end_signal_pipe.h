#pragma once
// The signals a desktop sends a program it wants ended: SIGTERM (a logout, a shutdown,
// `kill`), SIGHUP (the terminal or session gone) and SIGINT (Ctrl+C in a terminal). A signal
// handler may safely do next to nothing, so each one writes the signal's number as one byte
// to a socket pair, and the window's thread reads it from the other end. Windows has no such
// signals: the session's end reaches the window as a message (Qt's commitDataRequest).

namespace numora {

// Installs the handlers; returns the end to read, or -1 where there are no such signals or
// the pair cannot be made.
int StartEndSignalPipe();
// The signal behind the next byte of `readEnd`, or 0.
int ReadEndSignal(int readEnd);
// Puts the system's default handlers back and closes the pair.
void StopEndSignalPipe();

}  // namespace numora
