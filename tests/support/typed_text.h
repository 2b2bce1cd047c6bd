#pragma once
// Text typed into a widget one key event per character, Swedish letters included: QTest
// types only ASCII by key, so a letter beyond it is sent as a keyboard or an input method
// sends it, a key event whose text is the letter.
#include <QString>
#include <QTest>
#include <QWidget>

namespace numora::testing {

inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80)
      QTest::keyClick(widget, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

}  // namespace numora::testing
