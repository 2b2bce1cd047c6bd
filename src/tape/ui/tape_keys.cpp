/*
 * Translates a Qt key press into the tape engine's key. Alt with any key is typing. The four
 * operator characters count as operators only with the keypad flag. Letters, Return, Enter and
 * some arrow, page and function keys stand for engine commands, and any other key is typing. Shift
 * and Ctrl are never examined.
 */
#include "tape/ui/tape_keys.h"

#include <QKeyEvent>

namespace numora {

TapeKey TapeKeyOf(const QKeyEvent& event) {
  // This is checked before the key, so Alt+M, for example, is typing rather than VatOrRecall.
  if (event.modifiers() & Qt::AltModifier) return TapeKey::Typing;
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TapeKey::Enter;
    case Qt::Key_Plus: return keypad ? TapeKey::KeypadPlus : TapeKey::Typing;
    case Qt::Key_Minus: return keypad ? TapeKey::KeypadMinus : TapeKey::Typing;
    case Qt::Key_Asterisk: return keypad ? TapeKey::Multiply : TapeKey::Typing;
    case Qt::Key_Slash: return keypad ? TapeKey::Divide : TapeKey::Typing;
    // X and D give multiply and divide from the main keyboard.
    case Qt::Key_X: return TapeKey::Multiply;
    case Qt::Key_D: return TapeKey::Divide;
    case Qt::Key_M: return TapeKey::VatOrRecall;
    case Qt::Key_P:
    case Qt::Key_Left: return TapeKey::Percent;
    case Qt::Key_C: return TapeKey::Clear;
    case Qt::Key_K: return TapeKey::ApplyConstant;
    case Qt::Key_S: return TapeKey::StoreConstant;
    case Qt::Key_V: return TapeKey::ToggleCurrency;
    case Qt::Key_B: return TapeKey::ChooseCurrency;
    case Qt::Key_N: return TapeKey::Reset;
    case Qt::Key_U:
    case Qt::Key_F5: return TapeKey::Print;
    case Qt::Key_F6: return TapeKey::CopyBalance;
    case Qt::Key_PageDown: return TapeKey::EnterTape;
    case Qt::Key_Up: return TapeKey::ScrollUp;
    case Qt::Key_Down: return TapeKey::ScrollDown;
    case Qt::Key_Escape: return TapeKey::Leave;
    case Qt::Key_Delete: return TapeKey::EmptyEntry;
    default: return TapeKey::Typing;
  }
}

}  // namespace numora
