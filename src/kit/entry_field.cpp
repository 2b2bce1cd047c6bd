#include "kit/entry_field.h"
#include "kit/text.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace numora {

namespace {

// Characters that carry meaning in a number text; the caret is kept between the same two.
bool Significant(QChar c) { return c.isDigit() || c == u',' || c == u'-'; }
int SignificantAfter(const QString& s, int position) {
  int n = 0;
  for (int i = position; i < s.size(); ++i) n += Significant(s[i]) ? 1 : 0;
  return n;
}
int PositionWithSignificantAfter(const QString& s, int count) {
  int position = s.size();
  int seen = 0;
  while (position > 0 && seen < count) {
    --position;
    if (Significant(s[position])) ++seen;
  }
  return position;
}

// An enabled action of `window` that has `key` as one of its shortcuts. The window's
// actions are few (the menus), and only keys the field would keep for itself are asked.
bool WindowCommandUses(const QWidget* window, const QKeyEvent& key) {
  const QKeySequence sequence(key.keyCombination());
  for (const QAction* action : window->findChildren<QAction*>()) {
    if (action->isEnabled() && action->shortcuts().contains(sequence)) return true;
  }
  return false;
}

// Undo and redo stay the field's, the platform's keys and the menu's (Ctrl+Z, Ctrl+Y): a
// field over the tape (a panel, a correction) takes back its own typing and never a tape
// action the user cannot see; the tape's own field hands them to the tape's history.
bool IsUndoOrRedo(const QKeyEvent& key) {
  return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
         key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}
}  // namespace

EntryField::EntryField(const EntryFormat& format, const char* objectName, QWidget* parent)
    : QLineEdit(parent), format_(format), words_(DefaultWords(format.kind)) {
  setObjectName(QString::fromLatin1(objectName));
  if (format_.kind == EntryKind::Text) {
    setMaxLength(format_.maxLength);
  } else {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  connect(this, &QLineEdit::textEdited, this, [this] { Normalize(); });
  flashTimer_ = new QTimer(this);
  flashTimer_->setSingleShot(true);
  flashTimer_->setInterval(250);
  connect(flashTimer_, &QTimer::timeout, this, [this] {
    flashing_ = false;
    update();
  });
}

void EntryField::Normalize() {
  if (normalizing_) return;
  if (format_.kind == EntryKind::Text) {
    // A pasted TAB or line end would be stored in the register and end up in the address
    // that is opened; control characters are never part of a text field.
    QString clean = text();
    clean.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (clean.size() != text().size()) {
      const int at = cursorPosition() - static_cast<int>(text().size() - clean.size());
      setText(clean);
      setCursorPosition(std::max(0, at));
    }
    return;
  }
  normalizing_ = true;
  const QString typed = text();
  const int keepAfter = SignificantAfter(typed, cursorPosition());
  const QString normal = FromUtf8(NormalizeTyped(ToUtf8(typed), format_));
  if (normal.size() > format_.maxLength) {
    setText(lastGood_);
    QApplication::beep();
  } else {
    if (normal != typed) {
      setText(normal);
      setCursorPosition(format_.kind == EntryKind::Date ? normal.size()
                                                        : PositionWithSignificantAfter(normal, keepAfter));
    }
    lastGood_ = normal;
  }
  normalizing_ = false;
}

// Qt asks the focused widget before a shortcut fires; a line edit claims its editing keys
// (on X11 also Ctrl+E, Ctrl+K, Ctrl+A...). The window's commands come first.
bool EntryField::event(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QLineEdit::event(event);
  const bool handled = QLineEdit::event(event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (IsUndoOrRedo(*key))
    key->accept();
  else if (key->isAccepted() && WindowCommandUses(window(), *key))
    key->ignore();
  return handled;
}

void EntryField::keyPressEvent(QKeyEvent* event) {
  if (keyHandler_ && keyHandler_(event)) {
    event->accept();
    return;
  }
  if (isReadOnly()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString t = event->text();
  const bool printable = !t.isEmpty() && t[0].isPrint();
  if (printable && !refused_.isEmpty() && refused_.contains(t[0])) {
    event->accept();
    return;
  }
  if (printable && freshlySet_) {
    // The value the program set is replaced by the first key typed.
    QLineEdit::clear();
    lastGood_.clear();
  }
  if (printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) freshlySet_ = false;
  lastGood_ = text();
  QLineEdit::keyPressEvent(event);
}

void EntryField::focusInEvent(QFocusEvent* event) {
  if (focusColors_ == FocusColors::FollowFocus || focusColors_ == FocusColors::ActiveOnFocus) SetActiveColors();
  QLineEdit::focusInEvent(event);
}

void EntryField::focusOutEvent(QFocusEvent* event) {
  if (focusColors_ == FocusColors::FollowFocus) SetIdleColors();
  QLineEdit::focusOutEvent(event);
  emit focusLeft();
}

void EntryField::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

void EntryField::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!flashing_) return;
  QPainter painter(this);
  painter.setPen(QPen(QColor(220, 0, 0), 2));
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void EntryField::SignalInvalid() {
  QApplication::beep();
  flashing_ = true;
  update();
  flashTimer_->start();  // restarted, not stacked: many refusals in a row keep one timer
}

void EntryField::SetRange(Extended minValue, Extended maxValue) {
  format_.minValue = minValue;
  format_.maxValue = maxValue;
}

// The text stays as typed, to be corrected; the page's status says what is wrong with it.
void EntryField::Refuse() {
  SignalInvalid();
  const std::string text = ToUtf8(this->text());
  emit refused(FromUtf8(RefusalText(text, format_, words_).value_or(text + " kan inte läsas.")));
}

std::optional<Real6> EntryField::PeekReal() const { return ReadRealText(ToUtf8(text()), format_); }

bool EntryField::ReadReal(Real6& variable) {
  const auto value = PeekReal();
  if (!value) {
    Refuse();
    return false;
  }
  variable = *value;
  return true;
}

bool EntryField::ReadInteger(std::int32_t& variable) {
  const auto value = ReadIntegerText(ToUtf8(text()), format_);
  if (!value) {
    Refuse();
    return false;
  }
  variable = *value;
  return true;
}

bool EntryField::ReadDate(std::int32_t& dayNumber) {
  const auto value = ReadDateText(ToUtf8(text()), format_);
  if (!value) {
    Refuse();
    return false;
  }
  dayNumber = *value;
  return true;
}

bool EntryField::ReadText(std::string& variable) {
  variable = ToUtf8(text());
  return true;
}

void EntryField::SetTextFresh(const QString& text) {
  setText(text);
  lastGood_ = text;
  freshlySet_ = true;
}

void EntryField::ShowReal(Real6 value) { SetTextFresh(FromUtf8(ShowRealText(value, format_))); }
void EntryField::ShowInteger(std::int32_t value) { SetTextFresh(FromUtf8(ShowIntegerText(value))); }
void EntryField::ShowDate(std::int32_t dayNumber) { SetTextFresh(FromUtf8(ShowDateText(dayNumber))); }
void EntryField::ShowText(const QString& text) { SetTextFresh(text); }

void EntryField::Clear() {
  QLineEdit::clear();
  lastGood_.clear();
  freshlySet_ = false;
}

void EntryField::SetColors(const QColor& back, const QColor& text) {
  QPalette p = palette();
  p.setColor(QPalette::Base, back);
  p.setColor(QPalette::Text, text);
  setPalette(p);
}

QColor EntryField::BackColor() const { return palette().color(QPalette::Base); }
QColor EntryField::TextColor() const { return palette().color(QPalette::Text); }

}  // namespace numora
