#pragma once
// What a page may ask of the main window. TCalcForm implements it; pages get it at
// construction, so a page never reaches into another page.

#include "currency/register.h"
#include "kit/menu_item.h"
#include "kit/seams.h"
#include "kit/shell_state.h"

class QAction;
class QWidget;

namespace numora {

struct ReportHost;  // report/ui/report_host.h: what the printouts need

class PageHost {
 public:
  virtual ~PageHost() = default;

  virtual ShellState& Shell() = 0;
  virtual CurrencyRegister& Register() = 0;
  virtual CurrencyRegister& WorkingCopy() = 0;
  // Writes the register to Valutor.dta; on failure shows the message and returns false.
  virtual bool SaveRegister() = 0;
  virtual Seams& GetSeams() = 0;

  virtual void FocusTabStrip() = 0;
  virtual void ResetPage(int page) = 0;
  // Shows a page the way the menus do (page-change steps run when the page changes).
  virtual void ShowPage(int page) = 0;
  // A main-menu item (MenuItem::BytCounterValutaIn); pages connect to the items that are
  // theirs. Never null: the host holds an action for every item from its construction.
  virtual QAction* MenuAction(MenuItem item) = 0;
  // The main window, as parent for dialogs and for minimising.
  virtual QWidget* MainWindow() = 0;
  // Directories, seams and window for a printout.
  virtual ReportHost Reports() = 0;
};

}  // namespace numora
