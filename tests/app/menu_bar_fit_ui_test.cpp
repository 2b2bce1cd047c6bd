// Every menu in sight: the seven menus show in the menu bar, none behind QMenuBar's
// extension arrow, each caption whole and as written. The suite runs these on offscreen,
// on xcb, and on the Windows build's own platform under Wine, at 100 % and 125 %.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStyle>

#include "support/form_fixture.h"

namespace numora::testing {
namespace {

// The captions, access letters and all.
const QStringList kMenuCaptions = {"&Arkiv", "&Räknare", "&Valuta", "Rä&nta", "&Periodisera", "&Leasing", "A&nnuitet"};

QWidget* ExtensionArrow(QMenuBar* bar) { return bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button")); }

void ExpectEveryMenuInSight(QMenuBar* bar) {
  QApplication::processEvents();
  QStringList captions;
  for (QAction* menu : bar->actions()) captions << menu->text();
  EXPECT_EQ(captions, kMenuCaptions);
  QWidget* arrow = ExtensionArrow(bar);
  EXPECT_TRUE(arrow == nullptr || arrow->isHidden()) << "a menu hides behind the extension arrow";
  int lastRight = -1;
  for (QAction* menu : bar->actions()) {
    SCOPED_TRACE(menu->text().toStdString());
    const QRect item = bar->actionGeometry(menu);
    EXPECT_FALSE(item.isEmpty());
    EXPECT_GT(item.left(), lastRight) << "in order, none over another";
    EXPECT_LE(item.right(), bar->width() - 1);
    EXPECT_GE(item.width(), bar->fontMetrics().size(Qt::TextShowMnemonic, menu->text()).width()) << "whole";
    lastRight = item.right();
  }
  // And the bar itself inside the window.
  EXPECT_LE(bar->mapTo(bar->window(), QPoint(bar->width(), 0)).x(), bar->window()->width());
}

TEST(MenuBarFit, EveryMenuIsInSight) {
  FormFixture f;
  f.Start();
  ExpectEveryMenuInSight(f.Form().menuBar());
}

// The room around the captions is never more than the style gives them: where the bar
// is wide enough, they look as the platform draws them.
TEST(MenuBarFit, AWideBarGivesTheCaptionsTheStylesOwnRoom) {
  FormFixture f;
  f.Start();
  QMenuBar* bar = f.Form().menuBar();
  QMenuBar plain;  // the application's style, in a bar as wide as it likes
  for (const QString& caption : kMenuCaptions) plain.addMenu(caption);
  plain.resize(2000, plain.sizeHint().height());
  int extra = 0;
  for (int i = 0; i < kMenuCaptions.size(); ++i) {
    const int own = bar->actionGeometry(bar->actions().at(i)).width();
    const int styles = plain.actionGeometry(plain.actions().at(i)).width();
    EXPECT_LE(own, styles) << kMenuCaptions[i].toStdString();
    extra += own - bar->fontMetrics().size(Qt::TextShowMnemonic, kMenuCaptions[i]).width();
  }
  EXPECT_GT(extra, 0) << "the captions keep some room between them";
}

// A system whose menu font is larger than the window's (a larger size on Windows, another
// face): the captions close up, and all seven stay in sight.
TEST(MenuBarFit, ALargerMenuFontKeepsEveryMenuInSight) {
  FormFixture f;
  f.Start();
  QMenuBar* bar = f.Form().menuBar();
  for (int pixels : {13, 14}) {
    SCOPED_TRACE(pixels);
    QFont larger = bar->font();
    larger.setPixelSize(pixels);
    bar->setFont(larger);
    ExpectEveryMenuInSight(bar);
  }
}

}  // namespace
}  // namespace numora::testing
