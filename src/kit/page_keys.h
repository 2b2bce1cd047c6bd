#pragma once
// The keys the field-ring pages read alike in their fields: Enter and
// Down confirm a field and move on, Up moves back, Esc goes to the tab strip, and the
// letters N and U (and F5) are the page's own commands.
#include <QKeyEvent>

namespace numora {

enum class PageKey { Other, Confirm, Up, Reset, Print, Escape };

// Letters are page commands only when typed plainly; Ctrl+N and Ctrl+P belong to the menu.
inline PageKey RingPageKey(const QKeyEvent* event) {
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: return PageKey::Confirm;
    case Qt::Key_Up: return PageKey::Up;
    case Qt::Key_Escape: return PageKey::Escape;
    case Qt::Key_F5: return PageKey::Print;
    case Qt::Key_N: return plain ? PageKey::Reset : PageKey::Other;
    case Qt::Key_U: return plain ? PageKey::Print : PageKey::Other;
    default: return PageKey::Other;
  }
}

}  // namespace numora
