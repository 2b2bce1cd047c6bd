#pragma once
// Page 1, "Valutor": converts an amount between SEK and the currency of one register
// slot, with a chooser for the slot (pnlValutaVal) and the register editor
// (pnlGetValuta) lying over the page.
//
// The list UtValuta shows only slots with a code, so its lines are mapped to slots:
// SelectedCurrencyIndex is always a slot number, whatever lines lie before it.
#include <vector>

#include "currency/conversion.h"
#include "kit/page_widget.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace numora {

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
  void SelectChosenLine();
  void OpenChooser();
  bool ChooserKey(QKeyEvent* event);
  void TakeCurrentLine();
  void ConfirmChoice();  // "Valutaval klart"
  void OpenEditorFromInput();
  void OpenEditorFromMenu();
  void RegisterSaved();
  void ShowConversion();
  void ConvertAgainAfterSave();
  void ClearResults();
  int& Selected();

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
  QFrame* pnlValutaVal_ = nullptr;
  QListWidget* UtValuta_ = nullptr;
  QPushButton* btnValutaValKlart_ = nullptr;
  RegisterEditorPanel* editor_ = nullptr;
  std::vector<CurrencyLine> lines_;  // UtValuta's lines and their slots
  bool menuConnected_ = false;
  LabelMood labelMood_ = LabelMood::AfterReset;

  Real6 amount_;           // the amount in ValutaIn
  Real6 convertedAmount_;  // the amount whose conversion is on show (zero: none)
  Real6 boughtAmount_;
  Real6 givenAmount_;
};

}  // namespace numora
