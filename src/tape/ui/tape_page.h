#pragma once
// The "Räkna" page: the tape calculator. All tape keys arrive in CounterIn; the page turns
// them into TapeKeys for the engine (tape_engine.h) and shows what the engine answers.
// The page wires its pieces: the visible tape (TapeList), the correction and note fields
// over it (TapeLineEditor), the tape's files (tape/tape_files.h), the balance in a foreign
// currency (TapeCurrencyPanel) and the VAT rates and constant (VatConstantPanel).
//
// The tape is a document (tape_document.h): kept between runs in the data directory,
// undone and redone, with notes on its lines, saved to and opened from tape files.
#include <filesystem>
#include <string>
#include <vector>

#include "kit/page_widget.h"
#include "tape/tape_document.h"
#include "tape/tape_files.h"
#include "tape/ui/tape_file_chooser.h"

class QFrame;
class QLabel;

namespace numora {

class EntryField;
class TapeCurrencyPanel;
class TapeFindPanel;
class TapeLineEditor;
class TapeList;
class VatConstantPanel;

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

  // The tape kept between runs (tape/tape_files.h): shown again at start, kept as it is
  // typed and written whole when the program ends, unless "Behåll remsan till nästa start"
  // is unticked. A window started while another keeps the tape of the same directory
  // starts empty and keeps its tape in a file of its own; asked to end, it offers to save
  // that tape (Spara, Stäng utan att spara, Avbryt), as does a window whose tape is
  // nowhere but in memory. False: the user chose to go on, the window stays.
  // `file`: a tape file named at start, opened after the kept tape (none: empty).
  void RestoreKeptTape(const std::filesystem::path& file = {});
  bool KeepTapeAtEnd(WindowEnd how);
  // The kept tape written whole now, as a logout may end the program without a word.
  void KeepTapeNow();
  bool KeepsTape() const;
  // A tape file opened in place of the tape (undoable); a bad file is said so and changes
  // nothing. Saving replaces the file whole or leaves it.
  bool OpenTapeFile(const std::filesystem::path& path);
  bool SaveTapeFile(const std::filesystem::path& path);
  void Undo();
  void Redo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QLabel* StatusLabel() override;

 private:
  void BuildTapeControls();
  void BuildPlusMinusPrompt();
  void BuildFind();
  void ConnectMenu();
  void ConnectDocumentMenu();

  // Keys of CounterIn.
  bool CounterInKeyDown(QKeyEvent* event);
  bool RefuseOutOfRange(TapeKey key);
  bool HandleTapeKey(TapeKey key);
  void ApplyEntryUpdate(EntryUpdate update);
  void RunCommand(const TapeOutcome& outcome);
  void CommonEnd(bool scrollToEnd);
  void CopyBalance();
  void PrintTheTape();
  std::vector<std::string> NotesOfLines() const;

  // The document: undo, files, the kept tape.
  void ShowWholeTape();
  void ShowHeldFile();
  void StepThroughHistory(bool (TapeDocument::*step)(), const QString& nothingLeft);
  void ShowStatus(const QString& text) override;
  void SaveTapeAs();
  bool OfferToSaveAtEnd();
  void SayKeepingTrouble();
  void OpenTapeFromDialog();
  void SetKeepTape(bool keep);

  // Finding lines: Ctrl+F, F3 and Shift+F3 anywhere on the tape's controls.
  bool TapeShown() const;
  QWidget* FindStartsFrom() const;
  void OpenFind();
  void FindAgain(bool forward);

  // The balance in a foreign currency.
  void OpenCurrencyChooser();
  void CurrencyChooserClosed();

  TapeDocument doc_;
  TapeFiles files_;
  TapeFileChooser chooser_;

  QFrame* pnlCounterIn_ = nullptr;
  EntryField* CounterIn_ = nullptr;
  QFrame* pnlCounterSaldo_ = nullptr;
  EntryField* CounterSaldoForCut_ = nullptr;
  TapeList* list_ = nullptr;
  QFrame* pnlPlusMinus_ = nullptr;
  TapeLineEditor* editor_ = nullptr;
  TapeFindPanel* find_ = nullptr;
  QLabel* lblRemsaFil_ = nullptr;

  TapeCurrencyPanel* currencyPanel_ = nullptr;
  VatConstantPanel* vatConstantPanel_ = nullptr;
};

}  // namespace numora
