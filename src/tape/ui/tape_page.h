#pragma once
// The "Räkna" page: the tape calculator. All tape keys arrive in CounterIn; the page turns
// them into TapeKeys for the engine (tape_engine.h) and shows what the engine answers.
// The page holds the tape, its keys and the correction panel over it; the balance in a
// foreign currency (TapeCurrencyPanel) and the VAT rates and constant (VatConstantPanel)
// are panels of their own over the page.
#include <QListWidget>
#include <string>
#include <vector>

#include "kit/page_widget.h"
#include "tape/tape_engine.h"

class QFrame;

namespace numora {

class EntryField;
class TapeCurrencyPanel;
class VatConstantPanel;

// Brings the list in line with the lines, touching only lines from `firstChanged` on.
void ShowTapeLines(QListWidget& list, const std::vector<std::string>& lines, std::size_t firstChanged);

class TapePage : public PageWidget {
  Q_OBJECT
 public:
  explicit TapePage(PageHost& host, QWidget* parent = nullptr);

  void StartUp() override;
  void ResetContent() override;
  QWidget* FirstField() override;
  void PageActivated() override;
  void Print() override;

  // Refills the currency chooser from the register, e.g. after the register editor saved.
  void RefillCurrencyList();
  // Puts the currency chooser away, as opening the register editor does.
  void CloseCurrencyChooser();

  const TapeState& State() const { return state_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTapeControls();
  void BuildCorrectionPanel();
  void ConnectMenu();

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
  void AfterCorrection(int selected, int top);

  // The balance in a foreign currency.
  void OpenCurrencyChooser();
  void CurrencyChooserClosed();

  TapeState state_;
  TapeEngine engine_;

  QFrame* pnlCounterIn_ = nullptr;
  EntryField* CounterIn_ = nullptr;
  QFrame* pnlCounterSaldo_ = nullptr;
  EntryField* CounterSaldoForCut_ = nullptr;
  QListWidget* boxRemsa_ = nullptr;
  QFrame* pnlPlusMinus_ = nullptr;

  QFrame* pnlNyttBelopp_ = nullptr;
  EntryField* NyttBelopp_ = nullptr;

  TapeCurrencyPanel* currencyPanel_ = nullptr;
  VatConstantPanel* vatConstantPanel_ = nullptr;
};

}  // namespace numora
