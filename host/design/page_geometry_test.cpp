#include "host/design/page_geometry.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(PageGeometry, HandlesSitOnTheCornersAndEdgeMiddlesAndGrowWithTheResolution) {
  EXPECT_EQ(HandleSize(96), 7);
  EXPECT_EQ(HandleSize(144), 11);
  const auto handles = HandleRects(RECT{100, 50, 201, 151}, 7);
  EXPECT_EQ(Text(handles[0]), "97,47,104,54");     // top left: centred on 100,50
  EXPECT_EQ(Text(handles[1]), "147,47,154,54");    // top middle: 150
  EXPECT_EQ(Text(handles[4]), "197,147,204,154");  // bottom right: centred on the last pixel, 200,150
  EXPECT_EQ(Text(handles[7]), "97,97,104,104");    // left middle
}

TEST(PageGeometry, HitTestPrefersTheSelectedObjectsHandlesThenTheTopmostObject) {
  const std::vector<RECT> objects = {RECT{0, 0, 100, 100}, RECT{50, 50, 150, 150}};
  struct Case {
    int selected;
    POINT point;
    int object;
    PagePart part;
  } cases[] = {
      {-1, {60, 60}, 1, PagePart::Body},           // the overlap belongs to the later, upper object
      {-1, {10, 10}, 0, PagePart::Body},
      {-1, {200, 10}, -1, PagePart::None},
      {0, {99, 99}, 0, PagePart::BottomRight},     // inside object 1, but on object 0's handle
      {0, {101, 101}, 0, PagePart::BottomRight},   // a handle reaches past its object's edge
      {1, {149, 100}, 1, PagePart::Right},
      {1, {100, 100}, 1, PagePart::Body},
      {0, {103, 103}, 1, PagePart::Body},          // past the handle
  };
  for (const Case& c : cases) {
    const PageHit hit = HitTest(objects, c.selected, c.point, 7);
    EXPECT_EQ(hit.object, c.object) << c.point.x << "," << c.point.y << " selected " << c.selected;
    EXPECT_EQ(hit.part, c.part) << c.point.x << "," << c.point.y << " selected " << c.selected;
  }
}

TEST(PageGeometry, ResizingMovesOnlyTheHandlesEdgesAndStopsAtTheMinimumAndThePage) {
  const RECT object{100, 100, 300, 250};
  const SIZE minimum{160, 60};
  struct Case {
    PagePart handle;
    int dx, dy;
    const char* expected;
  } cases[] = {
      {PagePart::BottomRight, 20, 30, "100,100,320,280"},
      {PagePart::Right, 20, 30, "100,100,320,250"},     // a side handle ignores the other direction
      {PagePart::Bottom, 20, 30, "100,100,300,280"},
      {PagePart::TopLeft, -10, -20, "90,80,300,250"},
      {PagePart::Right, -100, 0, "100,100,260,250"},    // stops at the minimum width
      {PagePart::Left, 100, 0, "140,100,300,250"},      // the same from the other side
      {PagePart::Top, 0, 200, "100,190,300,250"},       // and the minimum height
      {PagePart::Bottom, 0, -500, "100,100,300,160"},
      {PagePart::TopLeft, -500, -500, "0,0,300,250"},   // not past the page's top-left corner
      {PagePart::BottomLeft, 30, 10, "130,100,300,260"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(ResizedRect(object, c.handle, c.dx, c.dy, minimum)), c.expected)
        << static_cast<int>(c.handle) << " by " << c.dx << "," << c.dy;
  }
}

TEST(PageGeometry, MovingKeepsTheSizeAndStaysOnThePage) {
  EXPECT_EQ(Text(MovedRect(RECT{10, 20, 110, 70}, 5, -3)), "15,17,115,67");
  EXPECT_EQ(Text(MovedRect(RECT{10, 20, 110, 70}, -50, -50)), "0,0,100,50");
}

TEST(PageGeometry, PlacingTakesTheDraggedRectangleOrTheInitialSizeForAClick) {
  const SIZE minimum{160, 60};
  const SIZE initial{480, 360};
  EXPECT_EQ(Text(PlacedRect({10, 20}, {12, 21}, minimum, initial)), "10,20,490,380");   // a click
  EXPECT_EQ(Text(PlacedRect({300, 200}, {10, 20}, minimum, initial)), "10,20,300,200");  // dragged up and left
  EXPECT_EQ(Text(PlacedRect({10, 20}, {100, 300}, minimum, initial)), "10,20,170,300");  // grown to the minimum width
}

}  // namespace
