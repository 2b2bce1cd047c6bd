/*
 * Builds a hidden foot panel: a captioned line edit at fixed coordinates over the tape's foot,
 * with the given names and with `keys` as its key filter.
 */
#include "tape/ui/tape_foot_panel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "kit/controls.h"
#include "tape/ui/window_shortcuts.h"

namespace numora {

TapeFootPanel MakeTapeFootPanel(QWidget* page, const char* panelName, const QString& caption, const char* editName,
                                const QString& accessibleName, QObject* keys) {
  TapeFootPanel made;
  made.panel = MakePanel(page, panelName, QRect(11, 255, 374, 66));
  QLabel* label = MakeLabel(made.panel, caption, QRect(8, 4, 358, 22));
  made.edit = new QLineEdit(made.panel);
  made.edit->setObjectName(QString::fromLatin1(editName));
  made.edit->setAccessibleName(accessibleName);
  made.edit->setGeometry(8, 28, 358, 30);
  made.edit->installEventFilter(keys);
  LetWindowCommandsThrough(made.edit);
  // As the caption's buddy, the line is tied to the caption for its mnemonic and for
  // accessibility.
  label->setBuddy(made.edit);
  made.panel->hide();
  return made;
}

}  // namespace numora
