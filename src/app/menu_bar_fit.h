#pragma once
// The menu bar with all seven menus in sight. The window is 404 pixels wide whatever the
// platform; the room each style leaves around a menu's caption (16 pixels on Windows) and
// the window's frame there leave too little for the seven captions, and QMenuBar hides
// the last behind its extension arrow. The menu bar's own style gives each caption the
// style's room where the bar has it and less where it has not: the captions, their access
// letters and their font stay as they are.
class QMenuBar;

namespace numora {

void FitMenusInBar(QMenuBar* bar);

}  // namespace numora
