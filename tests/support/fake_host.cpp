/*
 * Gives a page test the main window it expects, with no real windows or files beyond a temporary
 * program directory. The constructor makes RPD and Export there, points the seams at the scripted
 * members and builds a window holding a tab strip and one QAction per menu-table row. Start adds
 * one page and runs it through the start-up order, after which Type, Key and Enter drive its
 * fields with real key events. Reports hands the printouts the directories, the seams and a status
 * callback that reaches the page only once one has been started.
 */
#include "support/fake_host.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/menu_table.h"

namespace numora::testing {

// window_ is made before the tab strip so the strip can be created as its child.
FakeHost::FakeHost() : window_(std::make_unique<QWidget>()), tabStrip_(new QTabBar(window_.get())) {
  const std::filesystem::path root = Dir();
  shell.StartDir = root;
  shell.today = [] { return CivilDate{2026, 12, 16}; };
  shell.ReportDir = root / "RPD";
  shell.ExportDir = root / "Export";
  std::filesystem::create_directory(shell.ReportDir);
  std::filesystem::create_directory(shell.ExportDir);
  // Seams holds pointers to this host's own scripted members, so it is valid only while the host
  // lives.
  seams = Seams{&dialogs, &desktop, &clipboard, &chooser, &printer, &files, &rates, &progress};
  printer.printedFile = root / "printed.pdf";

  tabStrip_->setObjectName(QStringLiteral("NoteBokTabs"));  // as the main window names its tab strip
  tabStrip_->setFocusPolicy(Qt::StrongFocus);
  tabStrip_->addTab(QStringLiteral("Sida"));
  auto* column = new QVBoxLayout(window_.get());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tabStrip_);
  window_->resize(420, 480);
  // Each menu-table row becomes one action, stored at MenuIndex of its item; the window is the
  // parent, so the window's destruction also deletes the actions.
  for (const MenuRow& row : kMenuRows) {
    auto* action = new QAction(QString::fromUtf8(row.caption), window_.get());
    action->setObjectName(QString::fromLatin1(row.objectName));
    action->setCheckable(row.checkable);
    action->setChecked(row.checked);
    actions_[MenuIndex(row.item)] = action;
  }
}

// The page and the menu items belong to the window; they go before the seams they use.
FakeHost::~FakeHost() { window_.reset(); }

bool FakeHost::SaveRegister() {
  ++saves;
  return true;
}

void FakeHost::FocusTabStrip() { tabStrip_->setFocus(); }

void FakeHost::ResetPage(int page) {
  // Every call is recorded, even with no page started or when the index is another page's.
  resets.push_back(page);
  if (page_ && page == pageIndex_) page_->ResetContent();
}

ReportHost FakeHost::Reports() {
  // The lambda captures this, so a ReportHost must not be used after its host is gone; before
  // Start, status text goes nowhere.
  auto showStatus = [this](const QString& text) {
    if (page_) page_->ShowStatus(text);
  };
  return {shell.ReportDir, shell.ExportDir, seams.dialogs, seams.chooser,
          seams.printer,   window_.get(),   showStatus,    seams.progress};
}

void FakeHost::Start(PageWidget* page, int pageIndex) {
  page_ = page;
  pageIndex_ = pageIndex;
  shell.CurrentPage = pageIndex;
  // The order follows the main window's start-up: StartUp, the start-up reset, shown and
  // activated, then the page change hook, then focus in the first field.
  window_->layout()->addWidget(page);
  page->StartUp();
  if (pageIndex != kInterestPage) page->ResetContent();  // the interest page starts as a reset leaves it
  window_->show();
  window_->activateWindow();
  // Focus set before the window is active would not become the application's focus widget, which
  // FocusedName reads.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  page->PageActivated();
  if (QWidget* first = page->FirstField()) first->setFocus();
}

QString FakeHost::Text(const char* name) const {
  EntryField* field = Field(name);
  return field ? field->text() : QString();
}

void FakeHost::Type(const char* name, const QString& text) {
  EntryField* field = Field(name);
  if (!field) return;
  field->setFocus();
  // Selecting all first makes the typed text replace the field's content instead of being inserted
  // into it.
  field->selectAll();
  QTest::keyClicks(field, text);
}

void FakeHost::Key(const char* name, int key, Qt::KeyboardModifiers modifiers) {
  // Unlike Type, the focus is not moved; the key goes straight to the named widget.
  if (QWidget* w = Find(name)) QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
}

void FakeHost::Enter(const char* name, const QString& text) {
  Type(name, text);
  Key(name, Qt::Key_Return);
}

QString FakeHost::FocusedName() const {
  // The application-wide focus widget, so it also names widgets outside the page, such as the tab
  // strip.
  QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QString();
}

}  // namespace numora::testing
