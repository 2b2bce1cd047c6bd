#pragma once
// Page 1, "Valutor": converts an amount between SEK and the currency of one register
// slot, with a chooser for the slot (pnlValutaVal) and the register editor
// (pnlGetValuta) lying over the page.
//
// The list UtValuta shows only slots with a code, so its lines are mapped to slots: the
// chosen currency is always a slot number, whatever lines lie before it.
#include <vector>

#include "currency/conversion.h"
#include "kit/page_widget.h"

class QLabel;

namespace numora {

class CurrencyChooser;
class DayRatePanel;
class EntryField;
class RegisterEditorPanel;

class CurrencyPage : public PageWidget {
  Q_OBJECT
 public:
  explicit CurrencyPage(PageHost& host, QWidget* parent = nullptr);

  std::vector<CopyOffer> CopyOffers() override;

  void StartUp() override;
  void ResetContent() override;
  QWidget* FirstField() override;
  void PageActivated() override;

  // V on the tab strip while the editor was opened from ValutaIn.
  void FocusRegisterTable();
  // The register editor is open and was opened from ValutaIn (V), not from the menu.
  bool EditorOpenedFromInput() const;

  // The slot of the chosen currency: the one converted, and the one "Valutaval klart"
  // stores. From the register at start-up; Enter or a double click in the list changes it.
  int SelectedSlot() const { return selectedSlot_; }
  void SetSelectedSlot(int slot) { selectedSlot_ = slot; }
 signals:
  // The editor's "Spara" took codes, names and rates into the register: the other
  // currency list (the tape's) is to be refilled.
  void registerSlotsSaved();
  // "Hämta valutatabell" opened the editor: the tape's currency chooser is to be hidden.
  void registerEditorOpened();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowUpdateDate();
  void BuildFields();
  void BuildChooser();
  void ConnectMenu();
  bool InputKey(QKeyEvent* event);
  bool IsPlainCharacter(const QKeyEvent* event) const;
  void Convert();
  void ClearInput();
  void ShowResults();
  void SetLabels(LabelMood mood);
  void FillCurrencyList();
  void OpenChooser();
  void ConfirmChoice();  // "Valutaval klart"
  void OpenEditorFromInput();
  void OpenEditorFromMenu();
  void OpenDayRate();  // "Kurs för en dag…"
  void RegisterSaved();
  void ShowConversion();
  void ConvertAgainAfterSave();
  void ClearResults();

  EntryField* ValutaIn_ = nullptr;
  EntryField* ValutaBas_ = nullptr;
  EntryField* ValutaBuy_ = nullptr;
  EntryField* ValutaBas1_ = nullptr;
  EntryField* ValutaBuy1_ = nullptr;
  QLabel* lblKursUppdatering_ = nullptr;
  QLabel* lblInValuta_ = nullptr;
  QLabel* lblUtvaluta_ = nullptr;
  QLabel* lblInValuta1_ = nullptr;
  QLabel* lblUtValuta1_ = nullptr;
  QLabel* lblValutaInfo_ = nullptr;
  CurrencyChooser* chooser_ = nullptr;  // pnlValutaVal
  RegisterEditorPanel* editor_ = nullptr;
  DayRatePanel* dayRate_ = nullptr;
  bool menuConnected_ = false;
  LabelMood labelMood_ = LabelMood::AfterReset;
  int selectedSlot_ = 0;

  Real6 amount_;           // the amount in ValutaIn
  Real6 convertedAmount_;  // the amount whose conversion is on show (zero: none)
  Real6 boughtAmount_;
  Real6 givenAmount_;
};

}  // namespace numora
