#pragma once
// The masked entry field every page types into and shows results in. It serves every mask
// of core/entry_format.h: only what the mask can hold gets in, groups appear as the user
// types, dates are typed as eight digits and get their hyphens. A field the program has
// just set (0,00 after an operation) is replaced by the first key typed, like a calculator.
//
// The pages use three operations, as the page logic expects: Read* (validate; on failure
// the variable keeps its value, the field beeps and flashes, says why through `refused`
// and keeps the text typed, and false comes back), Show* and Clear. A page's keys go through SetKeyHandler before the field sees them. A key that
// an enabled command of the window has as its shortcut goes to that command, even where
// the platform binds it to editing (Ctrl+E is end-of-line on X11); the field keeps the
// editing keys no command uses, and its undo and redo.
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "core/entry_format.h"
#include "core/entry_refusal.h"

namespace numora {

// The four colours of the entry fields (red, green, blue).
inline const QColor kActiveBackColor(255, 255, 224);
inline const QColor kActiveTextColor(0, 2, 255);
inline const QColor kIdleBackColor(242, 244, 242);
inline const QColor kIdleTextColor(0, 0, 129);

enum class FocusColors {
  Fixed,         // keeps whatever colours it was given
  FollowFocus,   // active colours with the focus, idle colours without
  ActiveOnFocus  // takes the active colours on receiving the focus and keeps them
};

class EntryField : public QLineEdit {
  Q_OBJECT
 public:
  EntryField(const EntryFormat& format, const char* objectName, QWidget* parent = nullptr);

  const EntryFormat& Format() const { return format_; }
  // A field whose range follows the page's mode (the leasing rate that becomes a fee);
  // the mask stays the one the field was made with.
  void SetRange(Extended minValue, Extended maxValue);
  // How a refusal names what the field holds ("Räntesatsen … för hög"); by default
  // "Beloppet", "Talet" or "Datumet" after the field's kind.
  void SetWords(const EntryWords& words) { words_ = words; }

  bool ReadReal(Real6& variable);
  bool ReadInteger(std::int32_t& variable);
  bool ReadDate(std::int32_t& dayNumber);  // empty field: kNoDate (-1)
  bool ReadText(std::string& variable);
  // Validates without storing or signalling (for double-click offers and tests).
  std::optional<Real6> PeekReal() const;

  void ShowReal(Real6 value);
  void ShowInteger(std::int32_t value);
  void ShowDate(std::int32_t dayNumber);
  void ShowText(const QString& text);
  void Clear();
  // "Set to 0": emptied, then given the value 0 (shows 0,00).
  void SetZero() {
    Clear();
    ShowReal(Real6(0.0L));
  }

  // Returns true when the page consumed the key; otherwise the field takes it as typing.
  using KeyHandler = std::function<bool(QKeyEvent*)>;
  void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
  // Characters the field refuses even though the mask would take them (the currency
  // page's input takes no minus and no full stop).
  void SetRefusedCharacters(const QString& characters) { refused_ = characters; }

  void SetFocusColors(FocusColors mode) { focusColors_ = mode; }
  void SetColors(const QColor& back, const QColor& text);
  void SetActiveColors() { SetColors(kActiveBackColor, kActiveTextColor); }
  void SetIdleColors() { SetColors(kIdleBackColor, kIdleTextColor); }
  QColor BackColor() const;
  QColor TextColor() const;

  // True between an operation that set the field and the next key typed.
  bool FreshlySet() const { return freshlySet_; }
  void SignalInvalid();  // beep and a brief red frame; never a modal box

 signals:
  void doubleClicked();
  void focusLeft();
  // A Read* refused the text: `why` in a sentence for the page's status line.
  void refused(const QString& why);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Normalize();
  void SetTextFresh(const QString& text);
  void Refuse();

  EntryFormat format_;
  EntryWords words_;
  KeyHandler keyHandler_;
  QString refused_;
  FocusColors focusColors_ = FocusColors::Fixed;
  bool freshlySet_ = false;
  bool flashing_ = false;
  QTimer* flashTimer_ = nullptr;
  bool normalizing_ = false;
  QString lastGood_;
};

}  // namespace numora
