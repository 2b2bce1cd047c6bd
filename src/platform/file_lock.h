#pragma once
// One exclusive lock on an open file, for the kept tape's lock file, a journal that a window
// holds while it runs, and the currency register while a save writes it. The system lets go
// of it when the descriptor is closed or the program ends, however it ends.
//
// On POSIX the lock is flock(2) on the whole file. Windows locks byte ranges, and a locked
// range cannot be read by anyone else, so there the lock is one byte at the region's offset:
// a file that is read while it is locked (a journal, the register) is locked far beyond its
// end. The offsets are fixed: another copy of the program, of this version or an earlier
// one, must take the same byte to be kept out.

namespace numora {

enum class LockRegion {
  FirstByte,     // a lock file, which holds nothing but the lock
  BeyondJournal, // a journal, read by the next start while it is locked
  BeyondRecord,  // the currency register, read by anyone while a save holds it
};

struct LockAnswer {
  bool locked = false;
  bool heldByAnother = false;  // when not locked: another descriptor holds it
  int error = 0;               // when not locked: errno's code of why
};

// Takes the lock if nobody holds it, without waiting.
LockAnswer TryLockFile(int fd, LockRegion region);
// Takes the lock, waiting for whoever holds it. 0 or errno's code.
int LockFileWaiting(int fd, LockRegion region);
// Lets go of the lock at once (closing lets go of it too, on Windows only in due course).
void UnlockFile(int fd, LockRegion region);

}  // namespace numora
