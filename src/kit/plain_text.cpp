#include "kit/plain_text.h"

#include <QTextDocument>

namespace numora {

QString PlainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace numora
