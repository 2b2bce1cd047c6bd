// main() of a widget test program run on a real X display: the platform is the one the
// environment names (support/on_xvfb.sh sets xcb), not offscreen.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
