/*
 * Installs an event filter on a QLineEdit that answers Qt's ShortcutOverride question. Undo and
 * redo are accepted, so the field handles them itself. A key that an enabled action of the window
 * has as its shortcut is ignored, so that action fires. Any other key gets the default handling.
 */
#include "tape/ui/window_shortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

namespace numora {

namespace {

bool IsUndoOrRedo(const QKeyEvent& key) {
  return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
         key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

bool WindowCommandUses(const QWidget* window, const QKeyEvent& key) {
  const QKeySequence sequence(key.keyCombination());
  // Searches every QAction under the window. Only enabled actions whose shortcuts include this
  // exact key combination count.
  for (const QAction* action : window->findChildren<QAction*>())
    if (action->isEnabled() && action->shortcuts().contains(sequence)) return true;
  return false;
}

class WindowCommandsFirst : public QObject {
 public:
  // The filter is a child of the field, so it is deleted with the field.
  explicit WindowCommandsFirst(QLineEdit* field) : QObject(field), field_(field) {}

 protected:
  // Qt asks the focused widget whether it wants a key before a shortcut fires.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_ || event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsUndoOrRedo(*key)) {
      // Accepting the override makes the field take the key as an ordinary key press, so no
      // shortcut fires.
      key->accept();
      return true;
    }
    if (!WindowCommandUses(field_->window(), *key)) return QObject::eventFilter(watched, event);
    // Ignoring the override lets the shortcut system fire the window's action instead of the
    // field's own editing key.
    key->ignore();
    return true;
  }

 private:
  QLineEdit* field_;
};

}  // namespace

void LetWindowCommandsThrough(QLineEdit* field) { field->installEventFilter(new WindowCommandsFirst(field)); }

}  // namespace numora
