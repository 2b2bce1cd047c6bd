#pragma once
// The visible tape: the list of the tape's lines (boxRemsa) and the status line under it
// (lblRemsaStatus), which says what a key could not do and shows the note of the selected
// line whole. The list shows the document; it never changes it.
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QWidget;

namespace numora {

class TapeDocument;

// Brings the list in line with the lines, touching only lines from `firstChanged` on. A
// line with a note carries it after the balance and whole in its tool tip. Says whether a
// line kept in the list got or lost a note (and so its height changed).
bool ShowTapeLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t firstChanged,
                   const std::function<std::string(std::size_t)>& noteOf = {});

class TapeList : public QObject {
  Q_OBJECT
 public:
  TapeList(const TapeDocument& doc, QWidget* page);

  QListWidget* Widget() const { return list_; }
  void StartUp();
  void Reset();

  // The document's lines from `firstChanged` on.
  void ShowLines(std::size_t firstChanged);
  std::string NoteOf(std::size_t line) const;

  int SelectedLine() const;
  // Selects `line` where there is one, otherwise nothing.
  void SelectOrDeselect(int line);
  void Deselect();
  // Page Down in CounterIn: the first line selected and the focus in the tape.
  void Enter();

  int TopLine() const;
  void SetTopLine(int line);
  void ScrollToEnd();
  void ScrollUp();
  void ScrollDown();

  void ShowStatus(const QString& text);
  void ClearStatus();
  // While a line with a note is selected, the status line shows the note whole.
  void ShowNoteOfSelectedLine();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TapeDocument& doc_;
  QListWidget* list_ = nullptr;
  QLabel* status_ = nullptr;
  bool noteInStatus_ = false;  // the status line shows the selected line's note
};

}  // namespace numora
