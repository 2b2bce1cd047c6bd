#pragma once
// The register editor, pnlGetValuta: a panel over the currency page with the table of
// the ten slots of the working copy, "Spara", "Avbryt" and the rates web page. It edits
// the working copy in place and takes the slots back into the register on "Spara".
//
// While the focus is inside the panel the main window stays above other windows, so that
// the user can read the rates in the browser ("Till Webbsida") and type them here.
#include <QFrame>
#include <string>

#include "kit/page_host.h"

class QLabel;
class QPushButton;
class QTableView;

namespace numora {

class EntryField;
class RatesPanel;
class RegisterCellDelegate;
class RegisterTableModel;
struct RatesPlan;

class RegisterEditorPanel : public QFrame {
  Q_OBJECT
 public:
  RegisterEditorPanel(PageHost& host, QWidget* parent = nullptr);

  // V in ValutaIn: the working copy as it stands, the cursor on the chosen slot's rate.
  void OpenFromInput(int selectedSlot);
  // "Hämta valutatabell": the working copy is taken afresh from the register.
  void OpenFromMenu();
  // Hides the panel without saving; the editor no longer counts as opened from ValutaIn.
  void Close();
  // Opened from ValutaIn (and not closed since): "Spara" and "Avbryt" go back there, and
  // V on the tab strip back into the table.
  bool OpenedFromInput() const { return openedFromInput_; }
  void FocusTable();

  void Save();            // "Spara"
  void Cancel();          // "Avbryt"
  void EditWebAddress();  // "WebbAdress "
  void OpenWebPage();     // "Till Webbsida"
  // "Hämta kurser från Riksbanken" (F6): the bank's rates into the table and the
  // register, saved as "Spara" saves, once the user has seen and taken the changes.
  void FetchRates();

 signals:
  // After "Spara" stored the slots and the update date (the file may have failed).
  void slotsSaved();
  // "Spara" or "Avbryt" of an editor opened from ValutaIn: the focus goes back there.
  void returnToInput();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildTable();
  void BuildButtons();
  void BuildWebAddressPanel();
  void LeaveEditor();
  bool TableKey(QKeyEvent* event);
  bool CellKey(const QModelIndex& index, QKeyEvent* event);
  bool FunctionKey(int key);
  void MoveAfterEnter(int row, int column, bool fromCell);
  void SetCurrentCell(int row, int column);
  void WebAddressEntered();
  void RatesAddressEntered();
  void CloseWebAddress();
  void SaveWithDate(const std::string& updateDate);
  void TakeRates(const RatesPlan& plan);
  void FocusChanged(QWidget* old, QWidget* now);
  void SetTableColors(bool active);
  void StayOnTop(bool on);

  PageHost& host_;
  QTableView* tblValuta_ = nullptr;
  RegisterTableModel* model_ = nullptr;
  RegisterCellDelegate* delegate_ = nullptr;
  QPushButton* btnRegValutaSpara_ = nullptr;
  QPushButton* btnRegValutaAvbryt_ = nullptr;
  QPushButton* btnRegValutaURL_ = nullptr;
  QPushButton* btnTillWebSida_ = nullptr;
  QPushButton* btnHamtaKurser_ = nullptr;
  QFrame* pnlWebadress_ = nullptr;
  EntryField* WebAdress_ = nullptr;
  EntryField* RiksbankAdress_ = nullptr;  // another base address for the bank's rates
  RatesPanel* pnlRiksbanken_ = nullptr;
  bool setOnTop_ = false;  // the window is on top because of this panel
  bool openedFromInput_ = false;
};

}  // namespace numora
