#include "kit/window_place.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace numora {

QRect PlaceInside(const QRect& available, const QMargins& frame, QSize wanted, QSize smallest, QPoint centre) {
  const QSize room(available.width() - frame.left() - frame.right(),
                   available.height() - frame.top() - frame.bottom());
  const QSize size(std::max(std::min(wanted.width(), room.width()), std::min(smallest.width(), room.width())),
                   std::max(std::min(wanted.height(), room.height()), std::min(smallest.height(), room.height())));
  QRect outer(QPoint(0, 0), size.grownBy(frame));
  outer.moveCenter(centre);
  // Right and bottom first, then left and top: a window larger than the area keeps its
  // title bar on the screen.
  if (outer.right() > available.right()) outer.moveRight(available.right());
  if (outer.bottom() > available.bottom()) outer.moveBottom(available.bottom());
  if (outer.left() < available.left()) outer.moveLeft(available.left());
  if (outer.top() < available.top()) outer.moveTop(available.top());
  return outer.marginsRemoved(frame);
}

void PlaceOnScreen(QWidget* window, const QWidget* over, QSize wanted) {
  const QScreen* screen = over ? over->screen() : window->screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QMargins frame = over && over->windowHandle() ? over->windowHandle()->frameMargins() : QMargins();
  const QPoint centre = over && over->isVisible() ? over->frameGeometry().center() : available.center();
  const QRect place = PlaceInside(available, frame, wanted, window->minimumSizeHint(), centre);
  window->resize(place.size());
  window->move(place.topLeft() - QPoint(frame.left(), frame.top()));
}

}  // namespace numora
