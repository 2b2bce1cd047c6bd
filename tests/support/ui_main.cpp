// main() of the widget test programs: one application object, on the offscreen platform
// unless QT_QPA_PLATFORM names another (the suite runs the window tests on xcb as well).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef NUMORA_TEST_FONT_DIR
  // Windows: the offscreen platform reads the fonts of the build (Wine hands no QT_
  // variable of the Linux side on to the program).
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) qputenv("QT_QPA_FONTDIR", NUMORA_TEST_FONT_DIR);
#endif
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
