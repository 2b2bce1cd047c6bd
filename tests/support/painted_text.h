#pragma once
// What a widget draws as text, caught on the way to the screen: every piece of text its
// paint event hands to the painter, with the box it covers in the widget's pixels (after
// any scaling the painter applies). A text cut with "…" shows as such, and one drawn past
// the widget's edge has its box there.
#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

namespace numora::testing {

struct PaintedText {
  QString text;
  QRectF box;
};

// Paints `widget` (not its children) once and returns the texts in the order drawn.
std::vector<PaintedText> PaintedTexts(QWidget& widget);

}  // namespace numora::testing
