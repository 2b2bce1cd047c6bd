#pragma once
// Larger text for tired eyes: "Textstorlek" under "Arkiv" keeps a size in the settings file
// (core/text_size.h), and the next start draws the whole window at that size, as Qt's
// scale factor set before the application object is made. The window's layout is fixed;
// scaling all of it is what keeps every caption whole.
#include <filesystem>

#include "core/text_size.h"

class QMenu;

namespace numora {

class TCalcForm;

// The size this run is drawn at, as the program's entry found it.
struct TextSizeAtStart {
  int percent = kDefaultTextSize;  // the kept size, or the default
  bool usersOwnScale = false;      // QT_SCALE_FACTOR was set by the user: it decides, not the kept size
};

// Sets QT_SCALE_FACTOR for the size kept in the settings file of `dataDir`, unless the user
// has set it: before the application object is made, which reads it once. Remembers what it
// found for RunningTextSize.
TextSizeAtStart ApplyKeptTextSize(const std::filesystem::path& dataDir);
// Once the application object is made: the scale factor the program set is taken away
// again, so that a program it starts (the browser of F1) is drawn at its own size.
void LeaveScaleFactorToThisProgram();
// What ApplyKeptTextSize found (the default when it has not run, as in a test of the window).
TextSizeAtStart& RunningTextSize();

// "Textstorlek" at the end of the "Arkiv" menu, with the four sizes; the one ticked is the
// one kept. Choosing one keeps it and says, under the page shown, when it takes effect.
QMenu* AddTextSizeMenu(QMenu& arkiv, TCalcForm& form);

}  // namespace numora
