#pragma once
// The find field over the foot of the tape (Ctrl+F): an amount as the fields take it, or
// words of a note. Enter and F3 select the next line found, Shift+F3 the one before, and
// the status line says which of how many ("3 av 12") or "Hittades inte". Esc puts the
// field away and leaves the line found selected, with the focus in the tape; where nothing
// was found, the focus goes back where the find began. What matches is tape/tape_find.h's;
// the field only shows it.
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class QFrame;
class QLineEdit;
class QWidget;

namespace numora {

class TapeDocument;
class TapeList;

class TapeFindPanel : public QObject {
  Q_OBJECT
 public:
  TapeFindPanel(const TapeDocument& doc, TapeList& list, QWidget* page);

  // The field opened with the words last searched for, selected; `from` gets the focus
  // back when nothing is found.
  void Open(QWidget* from);
  void Close();
  bool IsOpen() const;
  // F3 and Shift+F3: the next line found, or the one before. With the field put away, the
  // last words are searched for again and the focus goes to the line found; before any
  // search, the field opens.
  void FindAgain(QWidget* from, bool forward);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FindKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // Selects the next line found; false when nothing matched.
  bool Go(bool forward);
  const std::vector<int>& Matches();
  void LeaveField();

  const TapeDocument& doc_;
  TapeList& list_;
  QFrame* pnlSok_ = nullptr;
  QLineEdit* txtFind_ = nullptr;
  QWidget* openedFrom_ = nullptr;
  bool lineFound_ = false;  // a line was selected by this find since the field opened

  // The lines found for the words last searched for in the tape as it was then.
  QString searched_;
  std::uint64_t searchedGeneration_ = 0;
  bool searchedOnce_ = false;
  std::vector<int> matches_;
};

}  // namespace numora
