#include "app/calc_form.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "app/handbook_window.h"
#include "app/instructions_page.h"
#include "app/menu_bar_fit.h"
#include "app/menu_table.h"
#include "app/notebook.h"
#include "app/page_table.h"
#include "app/text_size_menu.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "currency/conversion.h"
#include "currency/ui/currency_page.h"
#include "finance/ui/accrual_page.h"
#include "finance/ui/annuity_page.h"
#include "finance/ui/interest_page.h"
#include "finance/ui/leasing_page.h"
#include "kit/controls.h"
#include "kit/label_look.h"
#include "links/copy_offer.h"
#include "report/ui/report_host.h"
#include "tape/ui/tape_page.h"

namespace numora {

namespace {

// The outer size of the window, frame and title bar included, whatever page is shown.
constexpr QSize kOuterSize(404, 489);

}  // namespace

TCalcForm::TCalcForm(Seams seams, QWidget* parent)
    : QMainWindow(parent),
      seams_(seams),
      pages_(
          kTapePage, [this](const PageRow& row) -> PageWidget& { return MakePage(row); },
          [this] { HiddenPagesMade(); }) {
  setObjectName("CalcForm");
  setWindowTitle(QStringLiteral("Numora - räknehjälp från Ostrel System"));
  // System menu and minimise only: the window is laid out for one size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The window is laid out for Arial's metrics; Liberation Sans has the same widths.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  setFont(font);
  // The menu first: a page connects to its items as it is made.
  BuildMenu();
  BuildPages();
  // Every key of the window passes this filter once, whichever widget has the focus.
  qApp->installEventFilter(this);
  KeepOuterSize();
  // A session that ends may end the program without closing the window first: the tape is
  // written whole now, and the end that may follow asks nothing. (The tape is on the disk
  // as it is typed anyway; this saves the next start reading the journal.)
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
    toldToEnd_ = true;
    if (stage_ == Stage::StartedUp) Tape().KeepTapeNow();
  });
}

TCalcForm::~TCalcForm() {
  qApp->removeEventFilter(this);
  // The window is hidden while it is still whole: the field that loses the focus then
  // reads itself into the register through PageHost, which QWidget's own destructor
  // would do on a window already torn down to its QWidget part.
  hide();
}

void TCalcForm::BuildPages() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(2, 2, 2, 2);
  noteBok_ = new Notebook(central);
  noteBok_->setObjectName("NoteBok");
  noteBok_->setTabPosition(QTabWidget::South);
  noteBok_->tabBar()->setObjectName("NoteBokTabs");
  noteBok_->tabBar()->setFocusPolicy(Qt::StrongFocus);

  // The first window shows the tape; the other pages are made once it has been drawn
  // (BuildHiddenPages), each in place of an empty tab that holds its caption until then.
  for (const PageRow& row : kPageTable)
    noteBok_->addTab(row.index == kTapePage ? &Tape() : new QWidget, QString::fromUtf8(row.caption));
  layout->addWidget(noteBok_, 1);

  webAddressLabel_ = MakeLabel(central, QString::fromLatin1(kSecondFirmAddress));
  webAddressLabel_->setObjectName("Label9");
  webAddressLabel_->setAlignment(Qt::AlignCenter);
  SetLabelLook(webAddressLabel_, Qt::blue, 16, true);
  webAddressLabel_->setCursor(Qt::PointingHandCursor);
  layout->addWidget(webAddressLabel_);
  setCentralWidget(central);

  connect(noteBok_, &QTabWidget::currentChanged, this, &TCalcForm::PageChanged);
}

// The tape is made with the window. Any other page takes the place of its empty tab; the
// notebook stays on the tab it shows.
PageWidget& TCalcForm::MakePage(const PageRow& row) {
  PageWidget* page = row.make(*this);
  if (row.index == kTapePage) return *page;
  const QSignalBlocker quiet(noteBok_);
  const int current = noteBok_->currentIndex();
  QWidget* placeholder = noteBok_->widget(row.index);
  noteBok_->removeTab(row.index);
  noteBok_->insertTab(row.index, page, QString::fromUtf8(row.caption));
  noteBok_->setCurrentIndex(current);
  delete placeholder;
  return *page;
}

TapePage& TCalcForm::Tape() { return static_cast<TapePage&>(pages_[kTapePage]); }
CurrencyPage& TCalcForm::Currency() { return static_cast<CurrencyPage&>(pages_[kCurrencyPage]); }

// The pages made after the first window, whether or not it has been drawn yet, take the
// start-up steps that the tape took in StartUp.
void TCalcForm::HiddenPagesMade() {
  for (const PageRow& row : kPageTable) InstallCopyOffers(*this, pages_[row.index]);
  // The register editor changes what the tape's currency list shows, and opening it from
  // the menu puts away the tape's chooser; the pages do not know of each other.
  connect(&Currency(), &CurrencyPage::registerSlotsSaved, &Tape(), &TapePage::RefillCurrencyList);
  connect(&Currency(), &CurrencyPage::registerEditorOpened, &Tape(), &TapePage::CloseCurrencyChooser);
  if (stage_ == Stage::StartedUp || stage_ == Stage::TapeKept) StartUpHiddenPages();
}

void TCalcForm::StartUpHiddenPages() {
  ArithmeticScope scope;  // made after the first paint, whatever flags it left
  for (const PageRow& row : kPageTable)
    if (row.index != kTapePage) pages_[row.index].StartUp();
  for (const PageRow& row : kPageTable)
    if (row.resetAfterStart) ResetPage(row.index);
}

void TCalcForm::BuildMenu() {
  for (const Menu& m : kMenus) {
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(m.objectName);
    if (m.hint) menu->menuAction()->setStatusTip(QString::fromUtf8(m.hint));
    if (m.hint) menu->setToolTip(QString::fromUtf8(m.hint));
    for (const MenuRow& item : kMenuRows) {
      if (std::string_view(item.menu) != m.objectName) continue;
      if (item.separatorBefore) menu->addSeparator();
      QAction* action = menu->addAction(QString::fromUtf8(item.caption));
      menuActions_[MenuIndex(item.item)] = action;
      action->setObjectName(item.objectName);
      if (item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
      action->setCheckable(item.checkable);
      action->setChecked(item.checked);
      const Command command = item.command;
      if (command != Command::None)
        connect(action, &QAction::triggered, this, [this, command] {
          switch (command) {
            case Command::ResetAll: ResetAll(); break;
            case Command::Save: Save(); break;
            case Command::PrintPage: PrintCurrentPage(); break;
            case Command::Quit: close(); break;
            case Command::ExportPage: ExportCurrentPage(); break;
            case Command::ResetLeasing:
              ResetPage(kLeasingPage);
              if (shell_.CurrentPage == kLeasingPage && Page(kLeasingPage).FirstField())
                Page(kLeasingPage).FirstField()->setFocus();
              break;
            case Command::None: break;
          }
        });
    }
  }
  AddTextSizeMenu(*menuBar()->findChild<QMenu*>(QStringLiteral("mnuArkiv")), *this);
  FitMenusInBar(menuBar());
  ConnectPageItems();
}

// A page's "Aktivera" and "Nollställ" show it, reset it and, for some, focus its first field.
void TCalcForm::ConnectPageItems() {
  for (const PageRow& row : kPageTable)
    for (const std::optional<MenuItem> item : row.showItems)
      if (item)
        connect(MenuAction(*item), &QAction::triggered, this,
                [this, &row] { Activate(row.index, row.focusFirstField); });
}

ReportHost TCalcForm::Reports() {
  // What went well is said under the page shown, the one whose command ran.
  auto showStatus = [this](const QString& text) { Page(shell_.CurrentPage).ShowStatus(text); };
  return {shell_.ReportDir, shell_.ExportDir, seams_.dialogs, seams_.chooser, seams_.printer, this,
          showStatus,       seams_.progress};
}

void TCalcForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  KeepOuterSize();
  if (stage_ == Stage::Made) StartUp();
}

// The frame a window manager adds is known once the window is on screen and can arrive
// after it is shown (as it moves the window into its frame).
void TCalcForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  KeepOuterSize();
}

// The window is laid out for one size: fixed, so that neither a wider tab caption nor a
// page's layout can stretch it.
void TCalcForm::KeepOuterSize() {
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  const QSize client(kOuterSize.width() - frame.left() - frame.right(),
                     kOuterSize.height() - frame.top() - frame.bottom());
  if (minimumSize() != client || maximumSize() != client) setFixedSize(client);
}

bool TCalcForm::StartUp() {
  if (stage_ != Stage::Made) return stage_ != Stage::EndedAtStart;
  stage_ = Stage::StartedUp;
  move(0, 0);
  shell_.CurrentPage = kTapePage;
  std::error_code ec;
  shell_.StartDir = std::filesystem::current_path(ec);
  shell_.ReportDir = shell_.StartDir / "RPD";
  shell_.ExportDir = shell_.StartDir / "Export";
  registerFile_ = std::make_unique<RegisterFile>(shell_.StartDir / "Valutor.dta");
  if (!registerFile_->Exists()) {
    // Nothing to work with and nothing to say: the program ends at once. Something else by
    // that name (a directory, a FIFO) is said, as the user would otherwise look for a file
    // that seems to be there.
    if (const int code = NotRegularFileCode(KindOfFile(registerFile_->path())); code != 0)
      seams_.dialogs->Message(QStringLiteral("Valutaregistret %1 kan inte läsas: %2. Programmet avslutas.")
                                  .arg(QString::fromStdString(Utf8Path(registerFile_->path())),
                                       QString::fromStdString(FileErrorText(code))));
    stage_ = Stage::EndedAtStart;
    close();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
  }
  LoadRegisterAtStart();
  shell_.HelpFileName = "numora.html";
  for (int page = 0; page < kPageCount; ++page) SetPageMenuItemsEnabled(page, page == kTapePage);
  Tape().StartUp();
  ResetPage(kTapePage);
  Tape().RestoreKeptTape(tapeToOpen_);
  if (HiddenPagesBuilt()) StartUpHiddenPages();
  shell_.CurrentPage = kTapePage;
  ShowPage(kTapePage);
  workingCopy_ = register_;
  FocusTabStrip();
  return true;
}

void TCalcForm::OpenTapeAtStart(const std::filesystem::path& path) {
  std::error_code ec;
  tapeToOpen_ = path.is_absolute() ? path : std::filesystem::absolute(path, ec);
}

// However the program ends (Esc and "Ja", Ctrl+Q, the window's close button, the session
// ending, a signal), the window closes first; the tape is kept then. A window whose tape
// would be lost asks first, and Avbryt keeps it open.
void TCalcForm::closeEvent(QCloseEvent* event) {
  if (!KeepTapeAtEnd()) {
    event->ignore();
    return;
  }
  // Windows of the pages (the plan window) end with the program, not after it.
  for (QWidget* child : findChildren<QWidget*>())
    if (child->isWindow() && child->isVisible()) child->close();
  QMainWindow::closeEvent(event);
}

bool TCalcForm::KeepTapeAtEnd() {
  if (stage_ != Stage::StartedUp) return true;
  if (Tape().KeepTapeAtEnd(toldToEnd_ ? WindowEnd::Told : WindowEnd::Asked)) stage_ = Stage::TapeKept;
  return stage_ == Stage::TapeKept;
}

void TCalcForm::EndWhenTold() {
  toldToEnd_ = true;
  close();
}

void TCalcForm::LoadRegisterAtStart() {
  const RegisterStatus status = registerFile_->Load(register_);
  shell_.RegisterLoadFailed = status != RegisterStatus::Ok;
  if (shell_.RegisterLoadFailed) seams_.dialogs->Message(QStringLiteral("Kunde inte läsa in valutaregister!"));
}

bool TCalcForm::SaveRegister() {
  switch (registerFile_ ? registerFile_->Save(register_) : RegisterStatus::CannotOpen) {
    case RegisterStatus::Ok: return true;
    case RegisterStatus::RefusedAfterFailedLoad:
      seams_.dialogs->Message(QStringLiteral(
          "Valutaregistret kunde inte läsas in vid starten och sparas därför inte, så att filen inte skrivs över!"));
      return false;
    case RegisterStatus::WriteFailed:
      seams_.dialogs->Message(
          QStringLiteral("Kunde inte skriva dataregistret! Filen är oförändrad eller ofullständig."));
      return false;
    case RegisterStatus::RefusedLink:
      seams_.dialogs->Message(
          QStringLiteral("Valutaregistret %1 är en symbolisk länk och sparas inte: programmet skriver aldrig genom "
                         "en länk. Filen som länken pekar på är orörd. Lägg själva filen där länken är för att "
                         "kunna spara.")
              .arg(QString::fromStdString(Utf8Path(registerFile_->path()))));
      return false;
    default: seams_.dialogs->Message(QStringLiteral("Kunde inte öppna dataregistret!")); return false;
  }
}

void TCalcForm::FocusTabStrip() { noteBok_->tabBar()->setFocus(Qt::OtherFocusReason); }

// A reset stores zeros: it starts from clear arithmetic flags like any user action, since
// drawing and layout code may leave a flag raised (an invalid operation on a NaN) that
// would otherwise read as an error of the reset.
void TCalcForm::ResetPage(int page) {
  ArithmeticScope scope;
  KeepOuterSize();
  if (page != kTapePage) BuildHiddenPages();
  if (page >= 0 && page < kPageCount && kPageTable[page].hasContent) pages_[page].ResetContent();
}

void TCalcForm::ShowPage(int page) { noteBok_->setCurrentIndex(page); }

void TCalcForm::SetPageMenuItemsEnabled(int page, bool enabled) {
  for (const std::optional<MenuItem> item : kPageTable[page].ownItems)
    if (item) MenuAction(*item)->setEnabled(enabled);
}

void TCalcForm::PageChanged(int index) {
  for (int page = 0; page < kPageCount; ++page) SetPageMenuItemsEnabled(page, false);
  shell_.CurrentPage = index;
  if (index < 0 || index >= kPageCount) return;
  PageWidget& page = Page(index);  // made first when the first window did not show it
  // The annuity page sets up its labels before its menu items come back; the order only
  // matters to the page itself, so every page gets its hook after the items are enabled.
  SetPageMenuItemsEnabled(index, true);
  page.PageActivated();
}

void TCalcForm::Activate(int page, bool focusFirstField) {
  shell_.CurrentPage = page;
  ShowPage(page);
  ResetPage(page);
  if (focusFirstField && Page(page).FirstField()) Page(page).FirstField()->setFocus();
}

void TCalcForm::ResetAll() {
  for (const PageRow& row : kPageTable)
    if (row.hasContent) ResetPage(row.index);
}

void TCalcForm::Save() {
  // The tape's currency as the tape uses it: an index outside the slots is stored as slot 0.
  register_.SetSavedTapeCurrencyIndex(RememberedSlot(register_.SavedTapeCurrencyIndex()));
  register_.SetWindowTop(y());
  register_.SetWindowLeft(x());
  SaveRegister();
}

void TCalcForm::PrintCurrentPage() {
  if (!kPageTable[shell_.CurrentPage].prints) return;
  Page(shell_.CurrentPage).Print();
}

void TCalcForm::ExportCurrentPage() { Page(shell_.CurrentPage).Export(); }

void TCalcForm::OpenHelp() { OpenHandbook(seams_, HelpFileUrl(shell_), this); }

bool TCalcForm::TabStripKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (QWidget* field = Page(shell_.CurrentPage).FirstField()) field->setFocus();
      return true;
    case Qt::Key_Escape:
      if (seams_.dialogs->Ask(QStringLiteral("Avsluta programarbete?"), false) == Answer::Yes) close();
      return true;
    case Qt::Key_M: showMinimized(); return true;
    case Qt::Key_V:
      // The register editor is open only once the pages are built.
      if (HiddenPagesBuilt() && Currency().EditorOpenedFromInput()) Currency().FocusRegisterTable();
      return true;
    default: return false;
  }
}

bool TCalcForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // A key is offered to the focused widget first and then to its parents; act once.
    if (watched != QApplication::focusWidget()) return QMainWindow::eventFilter(watched, event);
    // F1 opens the manual from anywhere in the window; the key still goes on (this filter
    // sees it once: it is the application's filter and no widget's).
    if (key->key() == Qt::Key_F1 && static_cast<QWidget*>(watched)->window() == this && !key->isAutoRepeat()) {
      OpenHelp();
      return false;
    }
    const auto modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (watched == noteBok_->tabBar() && modifiers == Qt::NoModifier && TabStripKey(key->key())) return true;
  }
  // Once the tape has been drawn, the other pages are made, before any key is read.
  if (event->type() == QEvent::Paint && !HiddenPagesBuilt() && watched == &Tape()) {
    QMetaObject::invokeMethod(this, &TCalcForm::BuildHiddenPages, Qt::QueuedConnection);
  }
  if (watched == webAddressLabel_ && event->type() == QEvent::MouseButtonRelease) {
    OpenWithDesktop(seams_, QUrl(QStringLiteral("https://") + QString::fromLatin1(kSecondFirmAddress)));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace numora
