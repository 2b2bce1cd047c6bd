#include "tape/tape_log.h"

namespace numora {

// Every key is listed without a default, so that -Wswitch names a new key until it is decided here.
bool IsLoggedKey(TapeKey key) {
  switch (key) {
    case TapeKey::Enter:
    case TapeKey::KeypadPlus:
    case TapeKey::KeypadMinus:
    case TapeKey::Multiply:
    case TapeKey::Divide:
    case TapeKey::VatOrRecall:
    case TapeKey::Percent:
    case TapeKey::Clear:
    case TapeKey::ApplyConstant:
    case TapeKey::StoreConstant:
    case TapeKey::ToggleCurrency:
    case TapeKey::CopyBalance: return true;
    case TapeKey::ChooseCurrency:
    case TapeKey::Reset:
    case TapeKey::Print:
    case TapeKey::EnterTape:
    case TapeKey::ScrollUp:
    case TapeKey::ScrollDown:
    case TapeKey::Leave:
    case TapeKey::EmptyEntry:
    case TapeKey::Typing: return false;
  }
  return false;
}

}  // namespace numora
