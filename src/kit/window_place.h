#pragma once
// Where a window of the program's own opens: whole inside the screen's available area (the
// screen less the task bar and panels), its frame included, whatever the screen. A window
// larger than the area is made smaller; one that would reach past an edge is moved in.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace numora {

// The client geometry of a window of `wanted` client size, centred on `centre` and then
// moved and shrunk until its frame (`frame` around the client) lies inside `available`;
// never below `smallest`, unless the area itself is smaller.
QRect PlaceInside(const QRect& available, const QMargins& frame, QSize wanted, QSize smallest, QPoint centre);

// Places the top-level `window` so, centred over `over` (or the screen's centre without
// it), on the screen `over` is on. The frame is not known before the window is shown: the
// frame of `over` stands for it, as the desktop gives its windows the same.
void PlaceOnScreen(QWidget* window, const QWidget* over, QSize wanted);

}  // namespace numora
