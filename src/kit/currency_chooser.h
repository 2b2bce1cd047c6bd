#pragma once
// The chooser of a currency from the register: a panel over its page with a heading, a list
// of the register's currencies (one line per slot with a code, "EUR - Euroland") and a
// button that confirms the choice. The currency page and the tape's currency panel each
// have one; they differ in what Enter, a double click and Esc do, which the page says in
// CurrencyChooser::Keys.
//
// The chooser only shows and reports: the page decides what a confirmed choice stores and
// when the chooser closes.
#include <QFrame>
#include <QRect>
#include <optional>
#include <vector>

#include "currency/conversion.h"

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace numora {

class PageHost;

class CurrencyChooser : public QFrame {
  Q_OBJECT
 public:
  // Where the heading, the list and the button lie inside the panel, for a panel at a fixed
  // place over its page.
  struct Places {
    QRect heading;
    QRect list;
    QRect button;
  };

  // Names and texts of the controls (UTF-8), and how the panel looks.
  struct Look {
    const char* panelName;
    const char* heading;
    const char* headingName = nullptr;
    const char* listName;
    const char* buttonText;
    const char* buttonName;
    // Without places the heading, the list and the button stand in a column that follows
    // the panel's size.
    std::optional<Places> places = std::nullopt;
    // The tape's look: its fixed-pitch face, in the colours of the field with the focus.
    bool tapeLookList = false;
  };

  // What Enter, a double click and Esc do (Enter, Space and a click on the button always
  // confirm).
  struct Keys {
    enum class OnLine {
      TakeLineAndConfirm,  // the line becomes the choice (lineTaken), then confirmed
      FocusButton,         // the focus goes to the button, which confirms
    };
    enum class OnListEscape {
      Close,    // the chooser closes without a choice
      Confirm,  // confirmed, as by the button
    };
    OnLine line;                    // Enter or a double click on a line
    OnListEscape listEscape;        // Esc in the list, after the focus went to the tab strip
    bool escapeOnButtonToTabStrip;  // Esc on the button: the tab strip, the chooser stays open
    bool buttonShowsAsDefault;      // drawn as the button Enter presses while it has the focus
  };

  CurrencyChooser(PageHost& host, QWidget* page, const Look& look, const Keys& keys);

  // The register's currencies as lines, the line of `markedSlot` current.
  void Fill(const CurrencyRegister& reg, int markedSlot);
  // Makes the line of `slot` current (none when the slot has no line).
  void MarkSlot(int slot);
  // Shows the chooser over its page with the focus in the list.
  void Open();
  void FocusList();

  // The slot of the list's current line, when a line is current.
  std::optional<int> CurrentLineSlot() const;
  // The slot of the current line when it is also selected (a line can be current and
  // not selected, e.g. after Ctrl and a click on it).
  std::optional<int> SelectedLineSlot() const;

 signals:
  // Enter or a double click took the current line (Keys::OnLine::TakeLineAndConfirm).
  void lineTaken(int slot);
  // The choice is to be stored: the button, or a key of the list that confirms.
  void confirmed();

 private:
  void Build(const Look& look);
  void LineChosen();
  bool ListKey(QKeyEvent* event);
  bool ButtonKey(QKeyEvent* event);

  PageHost& host_;
  Keys keys_;
  QLabel* heading_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* button_ = nullptr;
  std::vector<CurrencyLine> lines_;  // the list's lines and their slots
};

}  // namespace numora
