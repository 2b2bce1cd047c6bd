// Where a window of the program's own opens: its frame whole inside the screen's available
// area, centred over the main window where there is room, moved in at an edge, made
// smaller on a small screen, on a second screen as on the first.
#include "kit/window_place.h"

#include <gtest/gtest.h>

namespace numora {
namespace {

struct PlaceCase {
  const char* name;
  QRect available;
  QMargins frame;
  QSize wanted;
  QSize smallest;
  QPoint centre;
  QRect client;  // where the window's client area goes
};

const QMargins kFrame(4, 24, 4, 4);

const PlaceCase kCases[] = {
    {"CentredWhereThereIsRoom", QRect(0, 0, 1280, 1024), kFrame, QSize(640, 600), QSize(300, 300), QPoint(640, 512),
     QRect(321, 223, 640, 600)},
    {"MovedInAtTheBottomRightAboveATaskBar", QRect(0, 0, 1024, 728), kFrame, QSize(640, 600), QSize(300, 300),
     QPoint(1000, 700), QRect(380, 124, 640, 600)},
    {"MovedInBelowAPanelAtTheTop", QRect(0, 30, 1024, 738), kFrame, QSize(640, 600), QSize(300, 300),
     QPoint(200, 100), QRect(4, 54, 640, 600)},
    {"SmallerOnASmallScreen", QRect(0, 0, 640, 480), QMargins(), QSize(640, 600), QSize(320, 200), QPoint(320, 240),
     QRect(0, 0, 640, 480)},
    {"SmallerThanItsSmallestWhereTheAreaIs", QRect(0, 0, 400, 300), kFrame, QSize(640, 600), QSize(500, 400),
     QPoint(0, 0), QRect(4, 24, 392, 272)},
    {"OnASecondScreen", QRect(1280, 0, 1024, 768), kFrame, QSize(640, 600), QSize(300, 300), QPoint(100, 100),
     QRect(1284, 24, 640, 600)},
};

class WindowPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlace, FrameInsideTheAvailableArea) {
  const PlaceCase& c = GetParam();
  const QRect client = PlaceInside(c.available, c.frame, c.wanted, c.smallest, c.centre);
  EXPECT_EQ(client, c.client);
  EXPECT_TRUE(c.available.contains(client.marginsAdded(c.frame)));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlace, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numora
