#pragma once
// The smallest tape the kept-tape tests need: one amount typed with Enter.
#include "core/real6.h"
#include "tape/tape_log.h"

namespace numora::testing {

inline TapeLog TapeOf(long double amount) {
  TapeAction enter;
  enter.id = 1;
  enter.key = TapeKey::Enter;
  enter.entry = Real6(amount);
  return TapeLog{{enter}, {}};
}

}  // namespace numora::testing
