#pragma once
// The tape's balance in a foreign currency: the panel under the tape that shows the
// balance converted both ways, and the chooser of the currency it uses. Both lie over the
// tape page at fixed positions; the page hides its entry panels while the chooser is up
// and takes the focus back when it closes.
#include <QObject>

class QFrame;
class QLabel;
class QWidget;

namespace numora {

class CurrencyChooser;
class EntryField;
class PageHost;
class TapeDocument;

class TapeCurrencyPanel : public QObject {
  Q_OBJECT
 public:
  TapeCurrencyPanel(PageHost& host, const TapeDocument& doc, QWidget* page);

  void StartUp();
  void Reset();
  // Refills the chooser from the register, e.g. after the register editor saved.
  void RefillList();
  void OpenChooser();
  void CloseChooser();
  void ToggleBalance();
  bool BalanceShown() const;
  // The balance in the chosen currency; a currency without a rate is said and the panel
  // put away.
  void RefreshBalance();
  // After the register is saved: the balance on show, at its currency's new rate.
  void RefreshShownBalance();
  // "Kurserna uppdaterade ... (N dagar sedan)" under the balance when the rates are old.
  void ShowRateAge();

 signals:
  // The chooser is closed, with or without a new choice.
  void chooserClosed();

 private:
  void BuildBalancePanel(QWidget* page);
  void BuildChooser(QWidget* page);
  int TapeSlot() const;
  void CurrencyChosen();  // "Inställning OK"

  PageHost& host_;
  const TapeDocument& doc_;  // the tape whose balance the panel converts
  QFrame* pnlUtValutaCounter_ = nullptr;
  EntryField* ValutaRemsIn_ = nullptr;
  EntryField* ValutaRemsIn2_ = nullptr;
  EntryField* ValutaRemsTotal_ = nullptr;
  EntryField* ValutaRemsTotal2_ = nullptr;
  QLabel* lblUtValutaCounter_ = nullptr;
  QLabel* lblUtValutaCounter2_ = nullptr;
  QLabel* lblKursAlder_ = nullptr;
  CurrencyChooser* chooser_ = nullptr;  // pnlInValutaCounterVal
};

}  // namespace numora
