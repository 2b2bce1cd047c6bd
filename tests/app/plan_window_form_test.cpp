// The plan window as a user meets it in the started program, on offscreen and on xcb: its
// buttons say their keys and do what the keys do, what an export did is said in the
// window itself, Ctrl+C copies the rows selected as cells for a spreadsheet, the exact plan
// says why its sums may differ by an öre, and the window opens whole inside the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <filesystem>

#include "finance/ui/annuity_page.h"
#include "finance/ui/plan_window.h"
#include "report/ui/report_seams.h"
#include "support/form_fixture.h"

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

class PlanWindowForm : public ::testing::Test {
 protected:
  void SetUp() override {
    f.Start();
    f.Action(MenuItem::AktiveraAnnuitet)->trigger();
    f.Find("AnnuitetData1")->setFocus();
    for (const char* v : {"250000", "4,5", "3", "12"}) {
      QTest::keyClicks(f.Focused(), QString::fromUtf8(v));
      f.KeyOnFocus(Qt::Key_Return);
    }
  }
  // F4 in the page's field, as the user opens it; then the window is the active one (as
  // the fixture makes the main window, for a server without a window manager).
  void OpenWindow() {
    f.Find("AnnuitetData1")->setFocus();
    f.KeyOnFocus(Qt::Key_F4);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    for (int tries = 0; tries < 20 && QApplication::activeWindow() != Window(); ++tries) {
      Window()->activateWindow();
      QTest::qWait(10);
    }
    if (QApplication::activeWindow() != Window()) QApplication::setActiveWindow(Window());
    ASSERT_EQ(QApplication::activeWindow(), Window());
  }
  PlanWindow* Window() { return static_cast<AnnuityPage&>(f.Form().Page(kAnnuityPage)).PlanWindowMade(); }
  template <typename T = QWidget>
  T* InWindow(const char* name) {
    T* w = Window()->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no widget named " << name << " in the plan window";
    return w;
  }
  QTreeWidget* Table() { return InWindow<QTreeWidget>("PlanTabell"); }
  QString WindowStatus() { return InWindow<QLabel>("lblPlanStatus")->text(); }
  bool MainStatusShown() {
    const auto* status = f.Form().Page(kAnnuityPage).findChild<QLabel*>(QStringLiteral("lblStatus"));
    return status && status->isVisible();
  }

  FormFixture f;
};

// Each button shows its key whole and does what the key does.
TEST_F(PlanWindowForm, TheButtonsShowTheirKeysAndDoWhatTheKeysDo) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  const struct {
    const char* name;
    const char* text;
  } buttons[] = {{"btnPlanSkrivUt", "Skriv ut (Ctrl+P)"},
                 {"btnPlanExportera", "Exportera (Ctrl+E)"},
                 {"btnPlanStang", "Stäng (Esc)"}};
  for (const auto& b : buttons) {
    auto* button = InWindow<QPushButton>(b.name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    EXPECT_TRUE(button->isVisible()) << b.name;
    EXPECT_GE(button->width(), button->sizeHint().width()) << b.name << ": its text is cut";
  }
  f.chooser.answers = {kOutputCancel};
  QTest::mouseClick(InWindow<QPushButton>("btnPlanSkrivUt"), Qt::LeftButton);
  EXPECT_EQ(f.chooser.titles.size(), 1);

  QTest::mouseClick(InWindow<QPushButton>("btnPlanExportera"), Qt::LeftButton);
  EXPECT_TRUE(fs::exists(f.Dir() / "Export" / "Annuitet.csv"));
  EXPECT_EQ(WindowStatus(), QStringLiteral("Exporterat till Export/Annuitet.csv"));

  QTest::mouseClick(InWindow<QPushButton>("btnPlanStang"), Qt::LeftButton);
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'|').toStdString();
}

// Ctrl+E in the window says where it wrote in the window, not behind it.
TEST_F(PlanWindowForm, CtrlEInTheWindowSaysSoInTheWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  QTest::keyClick(Table(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(WindowStatus(), QStringLiteral("Exporterat till Export/Annuitet.csv"));
  EXPECT_TRUE(InWindow<QLabel>("lblPlanStatus")->isVisible());
  EXPECT_FALSE(MainStatusShown());
  // A PDF of the plan stopped with Avbryt is said there too.
  f.chooser.answers = {kOutputPdf};
  f.progress.cancelAfter = 0;
  QTest::keyClick(Table(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(WindowStatus(), QStringLiteral("Avbrutet: inget skrevs till Export/Amorteringsplan.pdf."));
  EXPECT_FALSE(MainStatusShown());
}

// The cells of a copied text, as a spreadsheet pastes it: a row a line, a cell a TAB.
std::vector<QStringList> PastedCells(const QString& text) {
  std::vector<QStringList> rows;
  QStringList lines = text.split(u'\n');
  EXPECT_EQ(lines.takeLast(), QString()) << "the last row ends with a line end";
  for (const QString& line : lines) rows.push_back(line.split(u'\t'));
  return rows;
}

// "1 234,56" as a spreadsheet cell takes it: no groups.
QString AsCell(QString shown) { return shown.remove(QChar(0x00A0)).remove(u' '); }

TEST_F(PlanWindowForm, CtrlCCopiesTheRowsSelectedAsCells) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  QTreeWidget* table = Table();
  // The table has the focus as the window opens: the arrows are the plan's at once.
  ASSERT_EQ(QApplication::focusWidget(), table);
  // The first year opened, its first payment, and Shift+Down twice: three payments.
  table->setCurrentItem(table->topLevelItem(0));
  QTest::keyClick(table, Qt::Key_Right);
  QTest::keyClick(table, Qt::Key_Down);
  ASSERT_EQ(table->currentItem()->text(0), "Betalning 1");
  QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);

  const std::vector<QStringList> cells = PastedCells(f.clipboard.content);
  ASSERT_EQ(cells.size(), 3u) << f.clipboard.content.toStdString();
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+,[0-9]{2}$"));
  const QTreeWidgetItem* year = table->topLevelItem(0);
  for (int r = 0; r < 3; ++r) {
    ASSERT_EQ(cells[static_cast<std::size_t>(r)].size(), 5) << r;
    EXPECT_EQ(cells[static_cast<std::size_t>(r)][0], QStringLiteral("Betalning %1").arg(r + 1));
    for (int c = 1; c < 5; ++c) {
      const QString& cell = cells[static_cast<std::size_t>(r)][c];
      EXPECT_TRUE(number.match(cell).hasMatch()) << cell.toStdString();
      EXPECT_EQ(cell, AsCell(year->child(r)->text(c))) << r << "," << c;
    }
  }
  EXPECT_EQ(WindowStatus(), QStringLiteral("3 rader kopierade: klistra in dem i ett kalkylblad."));

  // Years closed: their sums, not their payments out of sight; and the totals row.
  QTest::keyClick(table, Qt::Key_Up);
  QTest::keyClick(table, Qt::Key_Up);
  QTest::keyClick(table, Qt::Key_Up);
  ASSERT_EQ(table->currentItem(), table->topLevelItem(0));
  QTest::keyClick(table, Qt::Key_Left);
  for (int i = 0; i < 3; ++i) QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
  const std::vector<QStringList> years = PastedCells(f.clipboard.content);
  ASSERT_EQ(years.size(), 4u) << f.clipboard.content.toStdString();
  EXPECT_EQ(years[0][0], "1");
  EXPECT_EQ(years[2][0], "3");
  EXPECT_EQ(years[3][0], "Summa");
  EXPECT_EQ(years[3][2], "250000,00");
  EXPECT_EQ(years[3][4], "");
}

// The exact plan says, under the table, why its sums may differ from its rows; the bank's
// plan has nothing to explain.
TEST_F(PlanWindowForm, TheExactPlanSaysItsRowsAreNotRounded) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  auto* note = InWindow<QLabel>("lblPlanExakt");
  EXPECT_FALSE(note->isVisible());
  auto* choice = InWindow<QWidget>("PlanVal");
  choice->setFocus();
  QTest::keyClick(choice, Qt::Key_Down);
  ASSERT_EQ(Window()->Kind(), PlanKind::Exact);
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().contains(QStringLiteral("ett öre"))) << note->text().toStdString();
  EXPECT_EQ(note->textFormat(), Qt::PlainText);
  EXPECT_GT(note->y(), Table()->geometry().bottom());
  QTest::keyClick(choice, Qt::Key_Up);
  EXPECT_FALSE(note->isVisible());
}

// Whole inside the screen's available area, frame included, wherever the main window is;
// NUMORA_SCREEN names the screen the run is given (1024x768), so that a run on another
// screen fails rather than passes.
TEST_F(PlanWindowForm, OpensInsideTheAvailableArea) {
  QScreen* screen = f.Form().screen();
  const QRect available = screen->availableGeometry();
  if (const QByteArray wanted = qgetenv("NUMORA_SCREEN"); !wanted.isEmpty()) {
    const QList<QByteArray> size = wanted.split('x');
    ASSERT_EQ(screen->geometry().size(), QSize(size[0].toInt(), size[1].toInt()));
  }
  // The main window in the bottom right corner: centred over it, the plan would reach out.
  f.Form().move(available.right() - f.Form().frameGeometry().width(),
                available.bottom() - f.Form().frameGeometry().height());
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  QTest::qWait(50);  // the frame a window manager adds arrives after the window is shown
  const QRect frame = Window()->frameGeometry();
  EXPECT_TRUE(available.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                         << frame.height() << " in " << available.width() << "x"
                                         << available.height();
  EXPECT_GE(Window()->height(), Window()->minimumSizeHint().height());
  // Every button in sight.
  for (const char* name : {"btnPlanSkrivUt", "btnPlanExportera", "btnPlanStang"}) {
    auto* button = InWindow<QPushButton>(name);
    EXPECT_TRUE(Window()->rect().contains(QRect(button->mapTo(Window(), QPoint(0, 0)), button->size()))) << name;
  }
}

}  // namespace
}  // namespace numora::testing
