#pragma once
// What the tape counts with. CounterIn's mask holds nine integer digits, and after a large
// total the field shows even more, but the tape counts with amounts of at most eight: a key
// that reads such an amount refuses it and says why, and the typed text stays to be put
// right.
#include <string>
#include <string_view>

#include "core/entry_format.h"
#include "tape/tape_engine.h"

namespace numora {

inline constexpr Extended kTapeEntryMax = 99999999.99L;
inline constexpr Extended kTapeEntryMin = -99999999.99L;

// CounterIn's format: "###,###,###.##" within the tape's range.
EntryFormat TapeEntryFormat();

// The keys that read CounterIn's amount to count with it (Enter, the keypad's operators,
// X, D, M, P, K, S). C and Delete empty the field whatever it holds.
bool KeyReadsEntry(TapeKey key);

// Why the field's text is refused: "Beloppet är för stort: högst 99 999 999,99 kan räknas
// på remsan." (or the other end), with the figure as the fields show figures. Empty when the
// text is within the range or no number at all (which the field signals as before).
std::string EntryOutOfRangeMessage(std::string_view fieldText);

}  // namespace numora
