#pragma once
// A plain line edit over the tape (the note, the find field) claims the platform's editing
// keys before the window's menus see them (on X11 Ctrl+E is end-of-line, Ctrl+K and
// Ctrl+A edit too). As in every entry field, an enabled command of the window that has the
// key comes first; undo and redo stay the field's, taking back its own typing and never a
// tape action behind it.
class QLineEdit;

namespace numora {

void LetWindowCommandsThrough(QLineEdit* field);

}  // namespace numora
