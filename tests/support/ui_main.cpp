// main() of the widget test programs: one application object, on the offscreen platform
// unless QT_QPA_PLATFORM (or -platform) names another (the suite runs the window tests on
// xcb as well, and some on Windows' own platform under Wine).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window drawn at a scale (a text size): Wine hands no QT_ variable on, so the suite
  // names the scale in a variable of its own.
  if (!qEnvironmentVariableIsEmpty("NUMORA_TEST_SCALE_FACTOR"))
    qputenv("QT_SCALE_FACTOR", qgetenv("NUMORA_TEST_SCALE_FACTOR"));
#ifdef NUMORA_TEST_FONT_DIR
  // Windows: the offscreen platform reads the fonts of the build (Wine hands no QT_
  // variable of the Linux side on to the program). The folder is given with its drive:
  // Qt reads it when a font is first asked for, and a window test has by then moved into a
  // data directory on another drive, where "/work/..." names nothing (every glyph then
  // prints as a filled box, and a PDF holds no text).
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
    QString fontDir = QStringLiteral(NUMORA_TEST_FONT_DIR);
    if (fontDir.startsWith(u'/')) fontDir.prepend(QDir::currentPath().left(2));  // "Z:"
    qputenv("QT_QPA_FONTDIR", fontDir.toUtf8());
  }
#endif
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
