#include "app/menu_bar_fit.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>

namespace numora {

namespace {

// The application's style, but around a menu bar's captions only the room the bar has.
class MenuBarFitStyle : public QProxyStyle {
 public:
  explicit MenuBarFitStyle(QStyle* base) : QProxyStyle(base) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    const QSize natural = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (type != CT_MenuBarItem || !bar || contents.isEmpty()) return natural;
    const int room = std::min(natural.width() - contents.width(), RoomPerCaption(*bar));
    return {contents.width() + room, natural.height()};
  }

 private:
  // What the bar's width leaves beside its captions, shared out evenly: the bar lays its
  // items out from its margin, each after the item spacing, and shows only those that end
  // inside its panel (QMenuBar's own arithmetic).
  int RoomPerCaption(const QMenuBar& bar) const {
    const int panel = pixelMetric(PM_MenuBarPanelWidth, nullptr, &bar);
    const int margin = pixelMetric(PM_MenuBarHMargin, nullptr, &bar);
    const int spacing = pixelMetric(PM_MenuBarItemSpacing, nullptr, &bar);
    int captions = 0;
    int textWidth = 0;
    for (const QAction* action : bar.actions()) {
      if (!action->isVisible() || action->isSeparator() || action->text().isEmpty()) continue;
      ++captions;
      textWidth += bar.fontMetrics().size(Qt::TextShowMnemonic, action->text()).width();
    }
    if (captions == 0) return 0;
    const int free = bar.width() - 2 * panel - margin - captions * spacing - textWidth;
    return std::max(0, free / captions);
  }
};

}  // namespace

void FitMenusInBar(QMenuBar* bar) {
  auto* style = new MenuBarFitStyle(QStyleFactory::create(QApplication::style()->name()));
  style->setParent(bar);
  bar->setStyle(style);
}

}  // namespace numora
