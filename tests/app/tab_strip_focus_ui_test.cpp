// Where the focus is: the tab strip marks its current tab while it has the focus, in the
// focused field's colours, drawn by the program on every platform, and the page's status
// line says what Enter and Esc do there; both go when the focus leaves.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/notebook.h"
#include "kit/entry_field.h"
#include "support/form_fixture.h"

namespace numora::testing {
namespace {

const QString kHint = QString::fromUtf8(kTabStripKeysHint);

QImage Grab(QWidget* widget) {
  QApplication::processEvents();
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A rectangle of the widget in the pixels of its picture (the picture is drawn at the
// screen's scale).
QRect InPicture(const QRect& rect, const QImage& picture) {
  const qreal scale = picture.devicePixelRatio();
  return {QPoint(qRound(rect.left() * scale), qRound(rect.top() * scale)),
          QPoint(qRound((rect.right() + 1) * scale) - 1, qRound((rect.bottom() + 1) * scale) - 1)};
}

struct Difference {
  int inside = 0;   // pixels that differ inside the rectangle
  int outside = 0;  // and outside it (a pixel's seam left aside: a scale of 1.5 splits pixels)
  int area = 0;     // the rectangle's pixels
};

Difference Compare(const QImage& a, const QImage& b, const QRect& rect) {
  Difference d;
  EXPECT_EQ(a.size(), b.size());
  const QRect seam = rect.adjusted(-1, -1, 1, 1);
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
      const bool differs = a.pixel(x, y) != b.pixel(x, y);
      if (rect.contains(x, y)) {
        ++d.area;
        d.inside += differs;
      } else if (!seam.contains(x, y)) {
        d.outside += differs;
      }
    }
  return d;
}

int PixelsOf(const QImage& image, const QRect& rect, const QColor& colour) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.valid(x, y) && image.pixelColor(x, y) == colour) ++n;
  return n;
}

TEST(TabStripFocus, TheCurrentTabWearsTheFocusedFieldsColoursOnlyWhileTheStripHasTheFocus) {
  FormFixture f;
  f.Start();
  QTabBar* tabs = f.Form().NoteBok()->tabBar();
  ASSERT_EQ(f.Focused(), tabs);
  const QImage focused = Grab(tabs);
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_EQ(f.FocusedName(), "CounterIn");
  const QImage unfocused = Grab(tabs);

  const QRect current = InPicture(tabs->tabRect(kTapePage), focused);
  const Difference d = Compare(focused, unfocused, current);
  EXPECT_GT(d.inside, d.area / 3) << "the mark covers the tab";
  EXPECT_EQ(d.outside, 0) << "the other tabs look the same";
  EXPECT_GT(PixelsOf(focused, current, kActiveBackColor), d.area / 8);  // around the bold caption
  EXPECT_GT(PixelsOf(focused, current, kActiveTextColor), 0);
  EXPECT_EQ(PixelsOf(unfocused, current, kActiveBackColor), 0);

  // Esc in the field: the focus and the mark are back.
  f.KeyOnFocus(Qt::Key_Escape);
  ASSERT_EQ(f.Focused(), tabs);
  EXPECT_EQ(Grab(tabs), focused);
}

TEST(TabStripFocus, TheMarkMovesWithTheCurrentTab) {
  FormFixture f;
  f.Start();
  QTabBar* tabs = f.Form().NoteBok()->tabBar();
  f.KeyOnFocus(Qt::Key_Right);
  f.KeyOnFocus(Qt::Key_Right);
  ASSERT_EQ(tabs->currentIndex(), kInterestPage);
  ASSERT_EQ(f.Focused(), tabs);
  const QImage focused = Grab(tabs);
  const QRect interest = InPicture(tabs->tabRect(kInterestPage), focused);
  EXPECT_GT(PixelsOf(focused, interest, kActiveBackColor), interest.width() * interest.height() / 8);
  EXPECT_EQ(PixelsOf(focused, InPicture(tabs->tabRect(kTapePage), focused), kActiveBackColor), 0);
}

TEST(TabStripFocus, TheTapesStatusLineSaysTheKeysAndThenWhatItSaid) {
  FormFixture f;
  f.Start();
  auto* status = f.Find<QLabel>("lblRemsaStatus");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), kHint);  // the start: the focus on the tab strip
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(status->text(), "");

  // What the line says stays, with the keys under it while the tab strip has the focus (a
  // key typed on the tape clears the line: the focus goes back without one).
  f.Form().Page(kTapePage).ShowStatus(QStringLiteral("Remsan är sparad i a.remsa."));
  f.Form().FocusTabStrip();
  EXPECT_EQ(status->text(), QStringLiteral("Remsan är sparad i a.remsa.\n") + kHint);
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(status->text(), QStringLiteral("Remsan är sparad i a.remsa."));

  // Something said while the tab strip has the focus is not taken back when it leaves.
  f.Form().FocusTabStrip();
  f.Form().Page(kTapePage).ShowStatus(QStringLiteral("Det finns inget att ångra."));
  f.KeyOnFocus(Qt::Key_Return);
  EXPECT_EQ(status->text(), QStringLiteral("Det finns inget att ångra."));
}

TEST(TabStripFocus, EveryPagesStatusLineSaysTheKeysWhileItIsShown) {
  FormFixture f;
  f.Start();
  QTabBar* tabs = f.Form().NoteBok()->tabBar();
  auto* tapeStatus = f.Find<QLabel>("lblRemsaStatus");
  for (int page = kTapePage + 1; page < kPageCount; ++page) {
    SCOPED_TRACE(page);
    f.KeyOnFocus(Qt::Key_Right);
    ASSERT_EQ(tabs->currentIndex(), page);
    EXPECT_EQ(tapeStatus->text(), "");  // the tape's line no longer says it
    auto* status = f.Form().Page(page).findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    // Enter does nothing on the instructions page: the line says only what Esc does.
    EXPECT_EQ(status->text(), page == kInstructionsPage ? QString::fromUtf8(kTabStripKeysHintNoField) : kHint);
    EXPECT_GE(status->contentsRect().width(), status->fontMetrics().horizontalAdvance(status->text()));
  }
  // The focus leaves for the interest page's first field: its line is hidden again.
  tabs->setCurrentIndex(kInterestPage);
  auto* status = f.Form().Page(kInterestPage).findChild<QLabel*>(QStringLiteral("lblStatus"));
  ASSERT_EQ(status->text(), kHint);
  f.KeyOnFocus(Qt::Key_Return);
  ASSERT_EQ(f.FocusedName(), "RantaLaneBelopp");
  EXPECT_FALSE(status->isVisible());
  EXPECT_EQ(status->text(), "");
}

}  // namespace
}  // namespace numora::testing
