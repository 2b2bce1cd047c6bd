#pragma once
// The fields over the tape that change one of its lines: the correction panel (Enter on a
// selected line: "Godkänn eller slå in nytt belopp"; Delete removes the line) and the note
// of the line (F2). Both lie over the foot of the tape. The editor takes the tape's keys
// while the tape has the focus: Enter, Delete and F2, and Esc, Page Up or Up on the first
// line to leave it.
#include <QObject>
#include <functional>

#include "tape/tape.h"

class QFrame;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace numora {

class EntryField;
class PageHost;
class TapeDocument;
class TapeList;
struct Revision;

class TapeLineEditor : public QObject {
  Q_OBJECT
 public:
  TapeLineEditor(PageHost& host, TapeDocument& doc, TapeList& list, QWidget* page);

  // Both fields put away, what was typed in them dropped.
  void Close();
  void CloseCorrection();
  void CloseNote();

 signals:
  // The tape was left for CounterIn.
  void left();
  // A correction or removal changed the tape.
  void corrected();
  // A note was written, changed or removed.
  void noteChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCorrectionPanel(QWidget* page);
  void BuildNotePanel(QWidget* page);

  bool TapeKeyDown(QKeyEvent* event);
  void LeaveTape();
  void OpenCorrection();
  void RemoveSelectedLine();
  bool NyttBeloppKeyDown(QKeyEvent* event);
  bool TakeTypedAmount(AmountSign sign);
  void CorrectSelectedLine(const std::function<Revision()>& correction);
  void AfterCorrection(int selected, int top);

  void OpenNoteEditor();
  bool NoteKeyDown(QKeyEvent* event);

  PageHost& host_;
  TapeDocument& doc_;
  TapeList& list_;

  QFrame* pnlNyttBelopp_ = nullptr;
  EntryField* NyttBelopp_ = nullptr;
  QFrame* pnlAnteckning_ = nullptr;
  QLineEdit* Anteckning_ = nullptr;
};

}  // namespace numora
