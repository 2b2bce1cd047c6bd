#pragma once
// Gives a control's keys to its page first, the way the entry fields' key handlers do,
// for the controls that are not entry fields (lists, buttons, the register table).
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

namespace numora {

class KeyHook : public QObject {
 public:
  // Returns true when the page consumed the key.
  using Handler = std::function<bool(QKeyEvent*)>;

  static void Install(QObject* target, Handler handler) {
    target->installEventFilter(new KeyHook(target, std::move(handler)));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && handler_(static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  KeyHook(QObject* owner, Handler handler) : QObject(owner), handler_(std::move(handler)) {}
  Handler handler_;
};

// Enter and Return, as one key.
inline bool IsEnterKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace numora
