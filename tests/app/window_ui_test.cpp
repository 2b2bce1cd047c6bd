// The window as a user and a screen reader meet it: its caption, its one size whatever the
// tab, F1 opening the manual once, the picture on the instructions page, and a name for
// every control a screen reader stops at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cfenv>
#include <filesystem>
#include <fstream>

#include "app/instructions_page.h"
#include "app/qt_seams.h"
#include "kit/entry_field.h"
#include "support/form_fixture.h"
#include "support/files.h"
#include "support/tape_list_view.h"

namespace numora::testing {
namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST(Window, CaptionIsExactlyTheProgramsOwn) {
  FormFixture f;
  f.Start();
  EXPECT_EQ(f.Form().windowTitle(), QString::fromUtf8("Numora - räknehjälp från Ostrel System"));
  // Qt appends a display name to every window title; the program sets none.
  EXPECT_TRUE(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName() ||
              QGuiApplication::applicationDisplayName().isEmpty());
}

TEST(Window, F1OpensTheManualOnceFromTheTabStripAndOnceFromAField) {
  FormFixture f;
  f.Start();
  ASSERT_EQ(f.Focused(), f.Form().NoteBok()->tabBar());
  f.KeyOnFocus(Qt::Key_F1);
  EXPECT_EQ(f.shell.opened.size(), 1u);
  f.Key("CounterIn", Qt::Key_F1);
  EXPECT_EQ(f.shell.opened.size(), 2u);
  f.Form().NoteBok()->setCurrentIndex(kInterestPage);
  f.Key("RantaProcent", Qt::Key_F1);
  EXPECT_EQ(f.shell.opened.size(), 3u);
}

// F1 asks the desktop's browser first; where it cannot, the handbook opens in the
// program's own window.
TEST(Window, F1WithNoBrowserOpensTheHandbookInTheProgramsOwnWindow) {
  FormFixture f;
  f.Start();
  std::filesystem::copy_file(std::filesystem::path(NUMORA_MANUAL_DIR) / "numora.html", f.Dir() / "numora.html");
  f.shell.hasBrowser = false;
  f.Key("CounterIn", Qt::Key_F1);
  ASSERT_EQ(f.shell.opened.size(), 1u);
  EXPECT_TRUE(f.shell.opened[0].isLocalFile());
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
  auto* handbook = f.Form().findChild<QWidget*>(QStringLiteral("HandbokFonster"));
  ASSERT_NE(handbook, nullptr);
  EXPECT_TRUE(handbook->isVisible());
  // A browser that opens it: no window of the program's own.
  handbook->close();
  QApplication::setActiveWindow(&f.Form());
  f.shell.hasBrowser = true;
  f.Key("CounterIn", Qt::Key_F1);
  EXPECT_EQ(f.shell.opened.size(), 2u);
  EXPECT_FALSE(handbook->isVisible());
}

// The desktop's own opener, on a system where no program is there to open a document (no
// xdg-open or any browser on the path): it says it failed, which is what F1's message rests
// on. Run on offscreen and, with the window's tests, on xcb.
TEST(Window, TheDesktopShellSaysWhenNothingCanOpenADocument) {
  QTemporaryDir emptyPath;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", emptyPath.path().toLocal8Bit());
  QtShell shell;
  const bool opened = shell.Open(QUrl::fromLocalFile(emptyPath.filePath(QStringLiteral("numora.html"))));
  qputenv("PATH", path);
  EXPECT_FALSE(opened);
}

// 404 by 489 outside, frame included, on every tab; the tab strip fits in it with every
// caption whole, the selected one in bold.
TEST(Window, KeepsItsSizeOnEveryTabWithEveryCaptionWhole) {
  FormFixture f;
  f.Start();
  QTabBar* tabs = f.Form().NoteBok()->tabBar();
  for (int page = 0; page < kPageCount; ++page) {
    SCOPED_TRACE(page);
    f.Form().NoteBok()->setCurrentIndex(page);
    QApplication::processEvents();
    EXPECT_EQ(f.Form().frameGeometry().size(), QSize(404, 489));
    EXPECT_EQ(tabs->elideMode(), Qt::ElideNone);
    const int lastRight = tabs->tabRect(kPageCount - 1).right();
    EXPECT_LE(lastRight, tabs->width() - 1);
    EXPECT_LE(tabs->mapTo(&f.Form(), QPoint(lastRight, 0)).x(), f.Form().width() - 1);
    for (int t = 0; t < kPageCount; ++t) {
      QFont font = tabs->font();
      if (t == page) {
        font.setBold(true);
        font.setPixelSize(13);
      }
      EXPECT_GE(tabs->tabRect(t).width(), QFontMetrics(font).horizontalAdvance(tabs->tabText(t))) << t;
    }
  }
  // A reset on any page keeps the size too.
  f.Action(MenuItem::NollaAlla)->trigger();
  EXPECT_EQ(f.Form().frameGeometry().size(), QSize(404, 489));
}

TEST(Window, TheInstructionsPageShowsThePicture) {
  FormFixture f;
  f.Start();
  f.Form().NoteBok()->setCurrentIndex(kInstructionsPage);
  QApplication::processEvents();
  auto* picture = f.Find<QLabel>("Image1");
  ASSERT_NE(picture, nullptr);
  ASSERT_FALSE(picture->pixmap().isNull());
  const QImage image = picture->pixmap().toImage();
  EXPECT_GE(image.width(), 96);
  // Drawn, not empty: the calculator's blue is in it.
  int blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 200 && c.blue() > 120 && c.red() < 80) ++blue;
    }
  EXPECT_GT(blue, image.width() * image.height() / 10);
  EXPECT_FALSE(AccessibleName(picture).isEmpty());
}

// Every field, list, table and button has a name a screen reader can say: its label's
// text, its own caption, or a name of its own.
TEST(Window, EveryControlHasAnAccessibleName) {
  FormFixture f;
  f.Start();
  QStringList unnamed;
  for (QWidget* w : f.Form().findChildren<QWidget*>()) {
    const bool control =
        qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractButton*>(w);
    // Unnamed widgets are parts of a control (viewports), qt_ ones Qt's own (the menu
    // bar's overflow button).
    if (!control || w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
    if (AccessibleName(w).trimmed().isEmpty()) unnamed << w->objectName();
  }
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u' ').toStdString();

  const struct {
    const char* control;
    const char* name;
  } expected[] = {
      {"CounterIn", "Valuta i SEK"},
      {"CounterSaldoForCut", "Aktuellt saldo"},
      {"boxRemsa", "Remsa"},
      {"RantaLaneBelopp", "Lånebelopp i kronor"},
      {"RantaBelopp", "= Ränta i kronor"},
      {"DelaCheckDatum", "Avräkningsdatum"},
      {"LeasingObjektPris", "Objektets pris"},
      {"LeasingKostnadMed", "Leasingkostnad inkl moms"},
      {"ValutaIn", "Belopp att räkna på"},
      {"MomsB", "Momssats 2"},
      {"btnSparaMoms", "Spara uppgifter"},
  };
  for (const auto& e : expected) EXPECT_EQ(AccessibleName(f.Find(e.control)), QString::fromUtf8(e.name)) << e.control;
}

// The annuity fields are named after their captions, which follow the mode.
TEST(Window, AccessibleNamesFollowTheCaptions) {
  FormFixture f;
  f.Start();
  f.Action(MenuItem::AktiveraAnnuitet)->trigger();
  const QString before = AccessibleName(f.Find("AnnuitetData1"));
  EXPECT_EQ(before, f.Find<QLabel>("lblAnnuitet1")->text());
  f.Action(MenuItem::AnnuitetLanebelopp)->trigger();
  EXPECT_EQ(AccessibleName(f.Find("AnnuitetData1")), f.Find<QLabel>("lblAnnuitet1")->text());
  EXPECT_NE(AccessibleName(f.Find("AnnuitetData1")), before);
}

// The pages the first window does not show are made after it; a page asked for before that
// (a tab chosen at once) is made there and then, started as at start-up.
TEST(Window, APageChosenBeforeTheFirstPaintIsMadeAndStarted) {
  QTemporaryDir dir;
  const std::filesystem::path data(dir.path().toStdString());
  const CurrencyRegister reg = SampleRegister();
  std::ofstream(data / "Valutor.dta", std::ios::binary)
      .write(reinterpret_cast<const char*>(reg.bytes().data()), static_cast<std::streamsize>(reg.bytes().size()));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(data);
  ScriptedDialogs dialogs;
  ScriptedShell shell;
  ScriptedClipboard clipboard;
  {
    TCalcForm form(Seams{&dialogs, &shell, &clipboard, nullptr, nullptr});
    form.show();  // runs the start-up; no event has been handled yet
    EXPECT_FALSE(form.HiddenPagesBuilt());
    form.NoteBok()->setCurrentIndex(kLeasingPage);
    EXPECT_TRUE(form.HiddenPagesBuilt());
    EXPECT_EQ(form.NoteBok()->currentIndex(), kLeasingPage);
    EXPECT_EQ(form.NoteBok()->currentWidget()->objectName(), "Leasing");
    EXPECT_TRUE(form.MenuAction(MenuItem::LeasingInklMoms)->isEnabled());
    EXPECT_TRUE(form.MenuAction(MenuItem::LeasingInklMoms)->isChecked());  // the page's start-up ran
    auto* price = form.findChild<EntryField*>(QStringLiteral("LeasingObjektPris"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "0,00");  // and its reset
    for (int page = 0; page < kPageCount; ++page) EXPECT_EQ(form.NoteBok()->widget(page), &form.Page(page)) << page;
    EXPECT_TRUE(dialogs.messages.isEmpty());
  }
  std::filesystem::current_path(before);
}

// Drawing and layout code can leave the invalid-operation flag raised (a NaN compared);
// neither the pages made after the first paint nor a reset may take it for an error.
TEST(Window, AFlagLeftRaisedBeforeTheStartOrAResetIsNoError) {
  FormFixture f;
  const CurrencyRegister reg = SampleRegister();
  std::feraiseexcept(FE_INVALID);
  f.Start(reg);
  EXPECT_TRUE(f.Form().HiddenPagesBuilt());
  EXPECT_EQ(f.Find<EntryField>("LeasingObjektPris")->text(), "0,00");
  std::feraiseexcept(FE_INVALID);
  f.Action(MenuItem::NollaAlla)->trigger();
  std::feraiseexcept(FE_INVALID);
  f.Action(MenuItem::AktiveraValuta)->trigger();
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

// The tape's lines are read as the text they show.
TEST(Window, TheTapeLinesAreReadAsText) {
  FormFixture f;
  f.Start();
  f.Enter("CounterIn", "125");
  f.Enter("CounterIn", "75");
  auto* tape = f.Find<QListView>("boxRemsa");
  ASSERT_EQ(LineCount(tape), 2);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tape);
  ASSERT_NE(list, nullptr);
  QStringList read;
  for (int i = 0; i < list->childCount(); ++i) {
    QAccessibleInterface* child = list->child(i);
    if (child && child->role() == QAccessible::ListItem) read << child->text(QAccessible::Name);
  }
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0], LineText(tape, 0));
  EXPECT_EQ(read[1], LineText(tape, 1));
}

// A note is read with keys only: while its line is selected, the status line under the tape
// shows it whole, inside the page and clear of the page's own status line.
TEST(Window, ANoteOfSixtyWideCharactersIsReadWholeUnderTheTapeWithKeysOnly) {
  FormFixture f;
  f.Start();
  for (const char* amount : {"125", "75", "50"}) f.Enter("CounterIn", amount);
  const QString note(60, QLatin1Char('W'));
  f.Key("CounterIn", Qt::Key_PageDown);
  f.KeyOnFocus(Qt::Key_Down);
  f.KeyOnFocus(Qt::Key_F2);
  ASSERT_EQ(f.Focused(), f.Find<QLineEdit>("Anteckning"));
  f.Type("Anteckning", note);
  f.Key("Anteckning", Qt::Key_Return);
  f.KeyOnFocus(Qt::Key_Escape);
  auto* status = f.Find<QLabel>("lblRemsaStatus");
  EXPECT_EQ(status->text(), "");

  f.Key("CounterIn", Qt::Key_PageDown);  // into the tape, on its first line: no note
  EXPECT_EQ(status->text(), "");
  f.KeyOnFocus(Qt::Key_Down);
  EXPECT_EQ(status->text().remove(QLatin1Char('\n')), "Anteckning: " + note);
  const QStringList lines = status->text().split(QLatin1Char('\n'));
  EXPECT_GT(lines.size(), 1);
  for (const QString& line : lines)
    EXPECT_LE(status->fontMetrics().horizontalAdvance(line), status->width()) << line.toStdString();
  EXPECT_LE(lines.size() * status->fontMetrics().lineSpacing(), status->height());
  EXPECT_TRUE(status->isVisible());
  const QWidget* page = status->parentWidget();
  EXPECT_LE(status->geometry().bottom(), page->height() - 1);
  // The page's own status line (an export's "Exporterat till …") sits below it.
  EXPECT_LE(status->geometry().bottom(), page->height() - 18 - 4);

  f.KeyOnFocus(Qt::Key_Up);
  EXPECT_EQ(status->text(), "");
}

}  // namespace
}  // namespace numora::testing
