#pragma once
// CounterIn's keys as the engine's TapeKeys (tape/tape_engine.h).
#include "tape/tape_engine.h"

class QKeyEvent;

namespace numora {

// Shift and Ctrl do not change a key; Alt belongs to the menu. The operator keys count only
// on the numeric keypad: the main keyboard's + and - are typing.
TapeKey TapeKeyOf(const QKeyEvent& event);

}  // namespace numora
