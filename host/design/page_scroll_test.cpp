#include "host/design/page_scroll.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// A view of 500 x 400 with bars 16 wide; the page is its objects and a margin
// of 40, and never smaller than the view.
TEST(PageScroll, BarsShowWhereThePageIsLargerThanTheView) {
  const RECT client{0, 0, 500, 400};
  const struct {
    const char* what;
    std::vector<RECT> objects;
    POINT origin;
    bool vertical, horizontal;
    const char* view;
    SIZE page;
    POINT shown;
  } cases[] = {
      {"fits", {{0, 0, 460, 360}}, {30, 30}, false, false, "0,0,500,400", {500, 400}, {0, 0}},
      {"too low", {{0, 0, 100, 500}}, {0, 900}, true, false, "0,0,484,400", {484, 540}, {0, 140}},
      {"too wide", {{700, 0, 800, 10}}, {-5, 0}, false, true, "0,0,500,384", {840, 384}, {0, 0}},
      // 450 fits the width until the upright bar takes 16 of it.
      {"one bar brings the other", {{0, 0, 450, 600}}, {500, 0}, true, true, "0,0,484,384", {490, 640}, {6, 0}},
      {"no objects", {}, {10, 10}, false, false, "0,0,500,400", {500, 400}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PageLayout layout = LayOutPage(client, c.objects, c.origin, 16, 16);
    EXPECT_EQ(layout.vertical, c.vertical);
    EXPECT_EQ(layout.horizontal, c.horizontal);
    EXPECT_EQ(Text(layout.view), c.view);
    EXPECT_EQ(layout.page.cx, c.page.cx);
    EXPECT_EQ(layout.page.cy, c.page.cy);
    EXPECT_EQ(layout.origin.x, c.shown.x);
    EXPECT_EQ(layout.origin.y, c.shown.y);
    if (c.vertical) {
      EXPECT_EQ(Text(layout.vbar.bar), "484,0,500," + std::to_string(layout.view.bottom));
    }
    if (c.horizontal) {
      EXPECT_EQ(Text(layout.hbar.bar), "0,384," + std::to_string(layout.view.right) + ",400");
    }
  }
  // While a drag goes on the page keeps the size it started with.
  const PageLayout dragging = LayOutPage(client, {{0, 0, 10, 10}}, POINT{0, 300}, 16, 16, SIZE{500, 800});
  EXPECT_EQ(dragging.page.cy, 800);
  EXPECT_EQ(dragging.origin.y, 300);
  // A client point is the page point less the origin.
  EXPECT_EQ(dragging.ClientFromPage(POINT{40, 350}).y, 50);
  EXPECT_EQ(dragging.PageFromClient(POINT{40, 50}).y, 350);
}

// The least scroll that shows a rectangle; one longer than the view shows
// from its start.
TEST(PageScroll, TheOriginShowingARectangleMovesAsLittleAsItCan) {
  const PageLayout layout = LayOutPage(RECT{0, 0, 500, 400}, {{0, 0, 2000, 2000}}, POINT{100, 100}, 16, 16);
  ASSERT_EQ(Text(layout.view), "0,0,484,384");
  const struct {
    RECT r;
    POINT origin;
  } cases[] = {
      {{150, 150, 200, 200}, {100, 100}},    // already shown
      {{50, 150, 90, 200}, {50, 100}},       // left of the view
      {{700, 600, 800, 700}, {316, 316}},    // right of and below it: its far edges at the view's
      {{0, 0, 1000, 50}, {0, 0}},            // wider than the view: its left edge; above it: its top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.r));
    const POINT origin = OriginShowing(layout, c.r);
    EXPECT_EQ(origin.x, c.origin.x);
    EXPECT_EQ(origin.y, c.origin.y);
  }
}

}  // namespace
