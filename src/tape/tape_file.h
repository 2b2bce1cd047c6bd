#pragma once
// The tape file: the log of the tape as text, the one kept between runs in the data
// directory and the ones saved with "Spara remsa som…". docs/tape-file.md describes the
// format. The reader is strict on purpose: whatever the writer would not have written is
// refused with a message, so a damaged or cut file never reads as a different tape.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/real6.h"
#include "tape/tape_log.h"

namespace numora {

// Version 2 is version 1 with room for longer tapes; the writer writes version 1 for a
// tape within version 1's limits.
inline constexpr int kTapeFileVersion = 2;
inline constexpr std::size_t kVersion1MaxBytes = std::size_t{1} << 20;
inline constexpr std::size_t kVersion1MaxActions = 20000;
// Room for the largest tape the program holds (kMaxLoggedActions actions of the longest
// kind, kMaxNotes notes of the longest text), and some to spare.
inline constexpr std::size_t kMaxTapeFileBytes = std::size_t{64} << 20;  // 64 MiB
inline constexpr std::size_t kMaxTapeFileActions = kMaxLoggedActions;
inline constexpr std::size_t kMaxTapeFileNotes = kMaxNotes;
inline constexpr std::string_view kTapeFileExtension = ".remsa";
inline constexpr std::string_view kTapeFileMimeType = "application/x-numora-remsa";

enum class TapeFileProblem { NotATapeFile, NewerVersion, Damaged, Truncated, TooLarge };

struct TapeFileError {
  TapeFileProblem problem;
  // 1-based: the damaged line, the line that is cut or missing (Truncated), the action
  // beyond the limit (TooLarge); 0 when the file as a whole is meant.
  int line = 0;
  std::string detail;  // Swedish, short, e.g. "okänd tangent \"foo\"" (Damaged)
  int version = 0;     // NewerVersion: the version the file names
};

// Writes the log as the text of a tape file (UTF-8, LF line ends). The log is taken as the
// program keeps it (ids positive and rising, targets naming earlier actions). What no tape
// file can hold is left out rather than written unreadable: actions of keys the log never
// holds, notes of lines of actions not written, empty notes; a note is cut to
// kMaxNoteLength characters, and control characters other than TAB, LF and CR and bytes
// that are not UTF-8 become U+FFFD.
std::string WriteTapeFile(const TapeLog& log);

// Pure: reads the text of a tape file. Never throws, whatever the bytes; leaves the
// floating-point status flags as it found them.
std::variant<TapeLog, TapeFileError> ReadTapeFile(std::string_view bytes);

// The message the user sees for a file that cannot be read, naming the file, e.g.
// "Remsan i filen /x/y.remsa kan inte öppnas: filen är skadad (rad 7: okänd tangent \"foo\")."
std::string TapeFileMessage(const std::string& fileName, const TapeFileError& error);

// The shortest decimal text that reads back to the same six bytes ('.' as point, whatever
// the locale): "1234.5", "-0.001", "25", "1e-30". Plain digits below 10^15, an exponent
// beyond.
std::string ExactNumberText(Real6 x);
// Reads -?digits(.digits)?(e[+-]?digits)? and nothing else. nullopt for any other text and
// for a magnitude too large for a Real6; magnitudes below 2^-128 read as 0.
std::optional<Real6> ReadExactNumber(std::string_view text);

// The name of a logged key in the file ("enter", "vat", ...); nullopt for the others.
std::optional<std::string_view> TapeKeyName(TapeKey key);
std::optional<TapeKey> TapeKeyFromName(std::string_view name);

// Whether two logs hold the same actions and notes, every figure to the byte (a tape file
// holds no more than that: the key-only fields of corrections are compared too).
bool SameTapeLog(const TapeLog& a, const TapeLog& b);

}  // namespace numora
