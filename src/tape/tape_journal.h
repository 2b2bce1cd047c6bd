#pragma once
// The journal of a kept tape: what changed since the tape file beside it was written, one
// record per change, appended as the user works so that a kill, a crash or a power cut
// loses nothing that was typed. docs/tape-file.md describes it ("The journal").
//
// The journal names the file it goes on from by its length and hash: after the tape was
// written whole again, a journal left from before no longer fits it and is let go. A
// journal is read up to its first record that is cut or cannot be taken; every record
// before it counts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tape/tape_log.h"

namespace numora {

inline constexpr int kTapeJournalVersion = 1;
inline constexpr std::string_view kTapeJournalMagic = "numora-journal";
// The writer begins a journal anew (the tape written whole) once it has grown past this;
// the reader takes journals up to the tape file's own limit.
inline constexpr std::size_t kJournalCompactBytes = std::size_t{16} << 20;

using NoteChanges = std::vector<std::pair<LineKey, std::string>>;  // an empty text: no note

// The first line of a journal that goes on from a tape file with these bytes (none: no file).
std::string JournalHeader(std::string_view baseBytes);
// One action appended to the log.
std::string JournalAppend(const TapeAction& action);
// Actions [at, at + removed) replaced by `inserted`, and notes set or removed, as one
// record: an undo, a redo, a revision, N, a tape opened. Notes alone become note records.
std::string JournalEdit(std::size_t at, std::size_t removed, const std::vector<TapeAction>& inserted,
                        const NoteChanges& notes);

enum class JournalFit {
  Fits,        // the journal goes on from this tape file
  OtherBase,   // it goes on from another one: the tape was written whole since
  NotAJournal  // no journal header at all
};
JournalFit FitOfJournal(std::string_view journal, std::string_view baseBytes);

struct JournalReading {
  TapeLog log;               // the tape file's log with every whole record applied
  std::size_t records = 0;   // records applied
  bool cut = false;          // the journal ends in the middle of a record (a write cut short)
  bool damaged = false;      // a record it cannot take, with more after it
  int line = 0;              // cut or damaged: the line where reading stopped
  std::string detail;        // damaged: why, in Swedish
};

// Pure: applies a journal that fits (FitOfJournal) to the log of its tape file. Never
// throws, whatever the bytes.
JournalReading ReadJournal(TapeLog base, std::string_view journal);

// The 64-bit FNV-1a hash of the bytes, as 16 lower-case hex digits.
std::string JournalHash(std::string_view bytes);

}  // namespace numora
