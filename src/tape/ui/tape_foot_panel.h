#pragma once
// A panel over the foot of the tape, where the correction panel lies: a caption and a line
// to type in (a note, words to find). The caption is the line's buddy, so a screen reader
// names it, and the window's commands (Ctrl+E, Ctrl+P, F1…) still reach the window from it.
#include <QString>

class QFrame;
class QLineEdit;
class QObject;
class QWidget;

namespace numora {

struct TapeFootPanel {
  QFrame* panel = nullptr;
  QLineEdit* edit = nullptr;
};

// Made hidden; `keys` sees the line's key events first.
TapeFootPanel MakeTapeFootPanel(QWidget* page, const char* panelName, const QString& caption, const char* editName,
                                const QString& accessibleName, QObject* keys);

}  // namespace numora
