#pragma once
// The main window as one page sees it, for the page tests and the printout tests:
//
//   FakeHost host;                                  // fresh RPD/ and Export/, scripted seams
//   host.reg.SetVatRate(1, 25.0L);                  // configure before the page starts up
//   auto& page = host.Open<InterestPage>(kInterestPage);
//   host.Enter("RantaLaneBelopp", "100000");
//   EXPECT_EQ(host.FocusedName(), "RantaProcent");
//
// Every seam is scripted, so no test blocks on a modal window. The menu items are the
// window's, made from its menu table (object names, captions and ticks; no keys, as no
// menu holds them); FocusTabStrip focuses a stand-in tab strip named like the real one;
// ResetPage is recorded and reaches the open page when the index is its own; SaveRegister
// is counted. Without Open, the host still serves the printouts (Reports()).
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "kit/entry_field.h"
#include "kit/page_host.h"
#include "kit/page_widget.h"
#include "report/ui/report_host.h"
#include "support/scripted_rates.h"
#include "support/scripted_report.h"
#include "support/program_dir.h"
#include "support/scripted_seams.h"

class QTabBar;

namespace numora::testing {

class FakeHost : public PageHost {
 public:
  FakeHost();
  ~FakeHost() override;

  ShellState& Shell() override { return shell; }
  CurrencyRegister& Register() override { return reg; }
  CurrencyRegister& WorkingCopy() override { return workingCopy; }
  bool SaveRegister() override;
  Seams& GetSeams() override { return seams; }
  void FocusTabStrip() override;
  void ResetPage(int page) override;
  void ShowPage(int page) override { shownPages.push_back(page); }
  QAction* MenuAction(MenuItem item) override { return actions_.at(MenuIndex(item)); }
  QWidget* MainWindow() override { return window_.get(); }
  // Built on every call, so that a test may move or remove the directories first.
  ReportHost Reports() override;

  // Makes the page in the window and starts it as the main window does: StartUp, the
  // start-up reset (every page but the interest page), shown and active, the page change
  // hook, the focus in its first field.
  template <typename Page>
  Page& Open(int pageIndex) {
    auto* page = new Page(*this, window_.get());
    Start(page, pageIndex);
    return *page;
  }

  std::filesystem::path Dir() const { return ProgramDir(dir_.path()); }
  QTabBar* TabStrip() const { return tabStrip_; }

  template <typename T = QWidget>
  T* Find(const char* objectName) const {
    T* w = window_->findChild<T*>(QString::fromLatin1(objectName));
    if (!w) ADD_FAILURE() << "no widget named " << objectName;
    return w;
  }
  EntryField* Field(const char* name) const { return Find<EntryField>(name); }
  QString Text(const char* name) const;
  // Types into a field as the user would after selecting its text.
  void Type(const char* name, const QString& text);
  void Key(const char* name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Types a value and confirms it with Enter.
  void Enter(const char* name, const QString& text);
  QString FocusedName() const;

  ShellState shell;
  CurrencyRegister reg;
  CurrencyRegister workingCopy;
  ScriptedDialogs dialogs;
  ScriptedShell desktop;  // the Shell seam (documents opened); `shell` is the ShellState
  ScriptedClipboard clipboard;
  ScriptedChooser chooser;
  ScriptedReportPrinter printer;
  ScriptedFileDialogs files;
  ScriptedRateFetcher rates;
  ScriptedJobProgress progress;
  Seams seams;

  std::vector<int> resets;      // every ResetPage, in order
  std::vector<int> shownPages;  // every ShowPage, in order
  int saves = 0;                // SaveRegister calls, each a success

 private:
  void Start(PageWidget* page, int pageIndex);

  QTemporaryDir dir_;
  std::unique_ptr<QWidget> window_;
  QTabBar* tabStrip_ = nullptr;
  PageWidget* page_ = nullptr;
  int pageIndex_ = -1;
  std::array<QAction*, kMenuItemCount> actions_{};
};

}  // namespace numora::testing
