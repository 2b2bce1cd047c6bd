#pragma once
// Text from a file, the network or the user is shown as the characters it is. A QLabel and
// a QMessageBox guess whether their text is markup (Qt::AutoText): a tape file or an answer
// of the bank with "<h1>" or "<img>" in it would lay out a heading or a picture inside the
// program's own message. No text of the program is markup, so every label and message box
// the program makes shows plain text, through this one helper.
#include <QLabel>
#include <QString>

namespace numora {

// `widget` (a QLabel, a QMessageBox) told to show its text as plain text.
template <typename TextWidget>
TextWidget* ShowsPlainText(TextWidget* widget) {
  widget->setTextFormat(Qt::PlainText);
  return widget;
}

// A tool tip has no format of its own: Qt guesses. A text that could pass for markup is
// given as markup that shows it as it is, line breaks and all; any other as it is.
QString PlainToolTip(const QString& text);

}  // namespace numora
