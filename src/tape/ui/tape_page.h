#pragma once
// The "Räkna" page: the tape calculator. All tape keys arrive in CounterIn; the page turns
// them into TapeKeys for the engine (tape_engine.h) and shows what the engine answers.
// The page holds the tape, its keys and the correction panel over it; the balance in a
// foreign currency (TapeCurrencyPanel) and the VAT rates and constant (VatConstantPanel)
// are panels of their own over the page.
//
// The tape is a document (tape_document.h): kept between runs in the data directory,
// undone and redone, with notes on its lines, saved to and opened from tape files.
#include <QListWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/page_widget.h"
#include "tape/kept_tape.h"
#include "tape/tape_document.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace numora {

class EntryField;
class TapeCurrencyPanel;
class VatConstantPanel;

// Brings the list in line with the lines, touching only lines from `firstChanged` on. A
// line with a note carries it after the balance and whole in its tool tip. Says whether a
// line kept in the list got or lost a note (and so its height changed).
bool ShowTapeLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t firstChanged,
                   const std::function<std::string(std::size_t)>& noteOf = {});

class TapePage : public PageWidget {
  Q_OBJECT
 public:
  explicit TapePage(PageHost& host, QWidget* parent = nullptr);

  void StartUp() override;
  void ResetContent() override;
  QWidget* FirstField() override;
  void PageActivated() override;
  void Print() override;
  void Export() override;

  // Refills the currency chooser from the register, e.g. after the register editor saved.
  void RefillCurrencyList();
  // Puts the currency chooser away, as opening the register editor does.
  void CloseCurrencyChooser();

  const TapeState& State() const { return doc_.State(); }
  const TapeDocument& Document() const { return doc_; }

  // The tape kept between runs (tape/kept_tape.h): shown again at start, written when the
  // program ends, unless "Behåll remsan till nästa start" is unticked. A window started
  // while another keeps the tape of the same directory starts empty, says so, and at its
  // end offers to save its tape as a file of its own, as does a window whose tape could
  // not be kept.
  void RestoreKeptTape();
  void KeepTapeAtEnd();
  bool KeepsTape() const;
  // A tape file opened in place of the tape (undoable); a bad file is said so and changes
  // nothing. Saving replaces the file whole or leaves it.
  bool OpenTapeFile(const std::filesystem::path& path);
  bool SaveTapeFile(const std::filesystem::path& path);
  void Undo();
  void Redo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTapeControls();
  void BuildCorrectionPanel();
  void BuildNotePanel();
  void ConnectMenu();
  void ConnectDocumentMenu();

  // Keys of CounterIn.
  bool CounterInKeyDown(QKeyEvent* event);
  bool HandleTapeKey(TapeKey key);
  void ApplyEntryUpdate(EntryUpdate update);
  void RunCommand(const TapeOutcome& outcome);
  void CommonEnd(bool scrollToEnd);
  void CopyBalance();
  void EnterTape();
  void PrintTheTape();

  // The visible tape.
  void ShowNewLines(std::size_t firstChanged);
  int TopLine() const;
  void SetTopLine(int line);
  void ScrollToEnd();
  void ScrollUp();
  void ScrollDown();
  void Deselect();

  // Browsing and correcting.
  bool TapeKeyDown(QKeyEvent* event);
  bool NyttBeloppKeyDown(QKeyEvent* event);
  void LeaveTape();
  void OpenCorrection();
  void RemoveSelectedLine();
  bool TakeTypedAmount(AmountSign sign);
  void CorrectSelectedLine(const std::function<Revision()>& correction);
  void AfterCorrection(int selected, int top);

  // Notes.
  void OpenNoteEditor();
  bool NoteKeyDown(QKeyEvent* event);
  std::string NoteOf(std::size_t line) const;

  // The document: undo, files, the kept tape.
  void ShowWholeTape();
  void StepThroughHistory(bool (TapeDocument::*step)(), const QString& nothingLeft);
  void ShowStatus(const QString& text) override;
  void ShowNoteOfSelectedLine();
  std::filesystem::path ChooseFileToSaveTape();
  std::filesystem::path TapeFolder() const;
  std::filesystem::path ProposedTapeFile() const;
  void RememberTapeFolder(const std::filesystem::path& file);
  void SaveTapeAs();
  void OfferToSaveAtEnd();
  void OpenTapeFromDialog();
  void SetKeepTape(bool keep);

  // The balance in a foreign currency.
  void OpenCurrencyChooser();
  void CurrencyChooserClosed();

  TapeDocument doc_;
  // The kept tape of the data directory, from RestoreKeptTape on.
  std::unique_ptr<KeptTape> kept_;
  std::filesystem::path lastTapeFolder_;  // where a tape file was last saved or opened
  bool noteInStatus_ = false;             // the status line shows the selected line's note

  QFrame* pnlCounterIn_ = nullptr;
  EntryField* CounterIn_ = nullptr;
  QFrame* pnlCounterSaldo_ = nullptr;
  EntryField* CounterSaldoForCut_ = nullptr;
  QListWidget* boxRemsa_ = nullptr;
  QFrame* pnlPlusMinus_ = nullptr;

  QFrame* pnlNyttBelopp_ = nullptr;
  EntryField* NyttBelopp_ = nullptr;

  QFrame* pnlAnteckning_ = nullptr;
  QLineEdit* Anteckning_ = nullptr;
  QLabel* lblRemsaStatus_ = nullptr;

  TapeCurrencyPanel* currencyPanel_ = nullptr;
  VatConstantPanel* vatConstantPanel_ = nullptr;
};

}  // namespace numora
