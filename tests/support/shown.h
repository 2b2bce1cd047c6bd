#pragma once
// How an entry field shows an amount: Shown("1 234,50") is "1 234,50" with a no-break
// space between the groups and a decimal comma, as the program writes it.
#include <QString>

#include "support/no_break_space.h"

namespace numora::testing {

inline QString Shown(const char* plain) { return QString::fromStdString(WithNoBreakSpaces(plain)); }

}  // namespace numora::testing
