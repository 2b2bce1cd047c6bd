#pragma once
// Base of the seven notebook pages. A page owns its controls and its figures; TCalcForm
// calls these hooks from the start-up sequence, ResetPage, the page change and the
// "&Arkiv" menu's "&Utskrift".
#include <QWidget>
#include <functional>
#include <vector>

#include "kit/page_host.h"

class QLabel;

namespace numora {

class EntryField;

// A result field's double click: its amount offered for the clipboard with `word` before
// it ("Saldo ", "Belopp "), or, without a word, only the focus back to the page's first
// field (links/copy_offer.h installs them).
struct CopyOffer {
  EntryField* field;
  const char* word;
};

class PageWidget : public QWidget {
  Q_OBJECT
 public:
  PageWidget(PageHost& host, const char* objectName, QWidget* parent = nullptr);

  // Start-up steps that concern this page (colours, lists, modes); runs once, after the
  // register is loaded and before the first ResetPage.
  virtual void StartUp() {}
  // This page's part of ResetPage (the window size is the host's).
  virtual void ResetContent() {}
  // The page's first entry field: Enter on the tab strip focuses it.
  virtual QWidget* FirstField() { return nullptr; }
  // Runs when this page becomes the current one, after the host has enabled its menu
  // items: whatever else the page sets up then.
  virtual void PageActivated() {}
  // "&Utskrift" in the "&Arkiv" menu while this page is current.
  virtual void Print() {}
  // "Exportera till kalkylblad" in the "&Arkiv" menu while this page is current. A page
  // without figures for a spreadsheet says so.
  virtual void Export();
  // A line under the page that says what an action did (where an export wrote); the next
  // key typed on the page clears it. Never a modal box.
  virtual void ShowStatus(const QString& text);
  // The result fields whose double clicks offer their amounts.
  virtual std::vector<CopyOffer> CopyOffers() { return {}; }
  // What the keys do while the focus is outside the page, on the tab strip: said in the
  // status line, under what the line says; HideKeyHint puts back what it said, unless
  // something new has been said meanwhile.
  void ShowKeyHint(const QString& hint);
  void HideKeyHint();

 protected:
  // The label the page says things in (ShowStatus): the status line at the page's foot,
  // unless the page has a line of its own.
  virtual QLabel* StatusLabel();

  // Runs one user action: an arithmetic error ends it and is shown in a message box.
  // Returns false when the action was ended by an error.
  bool RunAction(const std::function<void()>& action);
  void Message(const QString& text);
  void SayNothingToExport();

  PageHost& host_;

 private:
  QLabel* statusLine_ = nullptr;  // made on first use
  struct KeyHint {
    bool shown = false;
    QString said;     // the line's text with the hint
    QString before;   // and without it
    bool wasVisible = false;
  } keyHint_;
};

}  // namespace numora
