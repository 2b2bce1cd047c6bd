#pragma once
// TCalcForm, the main window: the notebook with the seven pages, the main menu, the
// page-level keys and the start-up sequence. It owns the program-wide state (the shell
// state, the register and its working copy) and hands it to the pages through PageHost;
// the pages own their controls and figures. What a page computes lives in its subsystem.
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>

#include "app/page_table.h"
#include "app/window_pages.h"
#include "kit/page_host.h"
#include "kit/page_widget.h"

class QTabWidget;
class QLabel;

namespace numora {

class CurrencyPage;
class TapePage;

class TCalcForm : public QMainWindow, public PageHost {
  Q_OBJECT
 public:
  explicit TCalcForm(Seams seams, QWidget* parent = nullptr);
  ~TCalcForm() override;

  // The start-up sequence; runs once, when the window is first shown. Returns false when
  // the program has to end at once (no Valutor.dta in the working directory).
  bool StartUp();
  bool StartupEnded() const { return stage_ == Stage::EndedAtStart; }
  // A saved tape to open once the start-up has shown the kept one (`numora FILE`).
  void OpenTapeAtStart(const std::filesystem::path& path);
  // The system ends the program (a logout, a shutdown, SIGTERM): the window closes keeping
  // everything, without a question that would hold the end up. Ending the event loop, and
  // every dialog's, is the caller's.
  void EndWhenTold();

  // PageHost
  ShellState& Shell() override { return shell_; }
  CurrencyRegister& Register() override { return register_; }
  CurrencyRegister& WorkingCopy() override { return workingCopy_; }
  bool SaveRegister() override;
  Seams& GetSeams() override { return seams_; }
  void FocusTabStrip() override;
  void ResetPage(int page) override;
  void ShowPage(int page) override;
  QAction* MenuAction(MenuItem item) override { return menuActions_.at(MenuIndex(item)); }
  QWidget* MainWindow() override { return this; }
  ReportHost Reports() override;

  QTabWidget* NoteBok() const { return noteBok_; }
  // A page, never null; the pages but the tape are made on first need (see BuildHiddenPages).
  PageWidget& Page(int index) { return pages_[index]; }
  // Makes the pages the first window does not show. Runs by itself once the tape has been
  // drawn, or earlier when something needs one of them; then it does nothing.
  void BuildHiddenPages() { pages_.MakeOthers(); }
  bool HiddenPagesBuilt() const { return pages_.OthersMade(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Where the window is in its life: StartUp runs once, when it is first shown, and ends
  // the program at once without a register; a window that went on keeps its tape at the end.
  enum class Stage { Made, StartedUp, EndedAtStart, TapeKept };

  void BuildPages();
  PageWidget& MakePage(const PageRow& row);
  void HiddenPagesMade();
  void StartUpHiddenPages();
  // The two pages the window speaks to beyond the page hooks.
  TapePage& Tape();
  CurrencyPage& Currency();
  void KeepOuterSize();
  void BuildMenu();
  void ConnectPageItems();
  void PageChanged(int index);
  void Activate(int page, bool focusFirstField);
  void ResetAll();
  void Save();
  void PrintCurrentPage();
  void ExportCurrentPage();
  bool TabStripKey(int key);
  void OpenHelp();
  void LoadRegisterAtStart();
  bool KeepTapeAtEnd();
  void SetPageMenuItemsEnabled(int page, bool enabled);

  Seams seams_;
  ShellState shell_;
  CurrencyRegister register_;
  CurrencyRegister workingCopy_;
  std::unique_ptr<RegisterFile> registerFile_;
  QTabWidget* noteBok_ = nullptr;
  QLabel* webAddressLabel_ = nullptr;
  // One action for each item, made with the menu before any page (the menu table names
  // every item once).
  std::array<QAction*, kMenuItemCount> menuActions_{};
  WindowPages pages_;
  Stage stage_ = Stage::Made;
  std::filesystem::path tapeToOpen_;
  bool toldToEnd_ = false;  // the session is ending: no question at the end
};

}  // namespace numora
