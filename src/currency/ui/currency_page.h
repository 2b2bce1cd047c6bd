#pragma once
// Page 1, "Valutor": converts an amount between SEK and the currency of one register
// slot, with a chooser for the slot (pnlValutaVal) and the register editor
// (pnlGetValuta) lying over the page.
//
// The list UtValuta shows only slots with a code, so its lines are mapped to slots:
// SelectedCurrencyIndex is always a slot number, whatever lines lie before it.
#include <vector>

#include "kit/page_widget.h"
#include "currency/conversion.h"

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
  int& Selected();

  EntryField* input_ = nullptr;
  EntryField* basis_ = nullptr;      // ValutaBas
  EntryField* bought_ = nullptr;     // ValutaBuy
  EntryField* basis1_ = nullptr;     // ValutaBas1
  EntryField* given_ = nullptr;      // ValutaBuy1
  QLabel* updateLabel_ = nullptr;    // lblKursUppdatering
  QLabel* inSekLabel_ = nullptr;     // lblInValuta
  QLabel* outCurrencyLabel_ = nullptr;
  QLabel* inCurrencyLabel_ = nullptr;
  QLabel* outSekLabel_ = nullptr;
  QLabel* infoLabel_ = nullptr;      // lblValutaInfo
  QFrame* chooser_ = nullptr;        // pnlValutaVal
  QListWidget* list_ = nullptr;      // UtValuta
  QPushButton* chooserDone_ = nullptr;
  RegisterEditorPanel* editor_ = nullptr;
  std::vector<CurrencyLine> lines_;  // UtValuta's lines and their slots
  bool menuConnected_ = false;
  LabelMood labelMood_ = LabelMood::AfterReset;

  Real6 amount_;
  Real6 boughtAmount_;
  Real6 givenAmount_;
};

}  // namespace numora
