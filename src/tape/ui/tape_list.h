#pragma once
// The visible tape: the list of the tape's lines (boxRemsa) and the status line under it
// (lblRemsaStatus), which says what a key could not do and shows the note of the selected
// line whole. The list shows the document; it never changes it.
#include <QAbstractListModel>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QListView;
class QWidget;

namespace numora {

class TapeDocument;

// The document's lines as the list shows them: a line with a note carries it after the
// balance, and whole as its tool tip. A line's text is made when the list asks for it,
// which it does for the lines in sight: a tape of 200 000 lines costs the list no more
// than one of 20.
class TapeLinesModel : public QAbstractListModel {
 public:
  using Lines = std::function<const std::vector<std::string>&()>;
  using NoteOf = std::function<std::string(int line)>;  // empty text: no note
  TapeLinesModel(Lines lines, NoteOf noteOf, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The document's lines changed from `firstChanged` on: rows added or taken away at the
  // end. Returns the rows kept that changed, [first, last] (none when first > last).
  std::pair<int, int> Refresh(std::size_t firstChanged);
  // Says that rows [first, last] changed (none when first > last).
  void SayChanged(int first, int last);

 private:
  Lines lines_;
  NoteOf noteOf_;
  int rows_ = 0;  // the rows the list knows of
};

class TapeList : public QObject {
  Q_OBJECT
 public:
  TapeList(const TapeDocument& doc, QWidget* page);

  QListView* Widget() const { return list_; }
  int LineCount() const;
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
  QLabel* StatusLine() const { return status_; }
  // While a line with a note is selected, the status line shows the note whole.
  void ShowNoteOfSelectedLine();

  // A panel over the foot of the tape (the correction, the note, the find field): while it
  // shows, the list ends where the panel begins, so that the selected line can always be
  // brought into sight above it; when it goes, the list is whole again at the lines it
  // showed before.
  void WatchPanel(QWidget* panel);
  // The selected line scrolled into sight, as little as it takes.
  void BringSelectedLineIntoSight();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitAbovePanels();

  const TapeDocument& doc_;
  TapeLinesModel* lines_ = nullptr;
  QListView* list_ = nullptr;
  QLabel* status_ = nullptr;
  bool noteInStatus_ = false;  // the status line shows the selected line's note
  QRect wholeGeometry_;         // the list with no panel over it
  std::vector<QWidget*> panels_;
  int topBeforePanel_ = 0;  // the top line when a panel came over the list
};

}  // namespace numora
