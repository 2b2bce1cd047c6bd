#pragma once
// A label's own colour and size, set through its palette and font. (A style sheet would
// do the same in one line, but each one costs the window's start-up a few milliseconds.)
#include <QColor>
#include <QLabel>

namespace numora {

inline void SetLabelLook(QLabel* label, const QColor& color, int pixelSize, bool bold) {
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace numora
