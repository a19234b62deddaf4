// The design page's view on the headless screen, with a page of its own: a
// slideshow far below the view's bottom, scrolled to with the bar, the wheel
// and the keys, and taken by a click where the scrolled view shows it.
#include "host/design/page_view.h"

#include <platform/automation/automation.h>

#include <gtest/gtest.h>

namespace {

namespace automation = qs::automation;

class OnePage : public PageHost {
 public:
  std::vector<RECT> ObjectRects() const override { return rects; }
  int SelectedObject() const override { return selected; }
  void SelectObject(int object) override { selected = object; }
  void DrawObject(size_t, HDC, const RECT&) override {}
  SIZE MinimumSize(size_t) const override { return SIZE{10, 10}; }
  void PreviewRect(size_t, const RECT&) override {}
  void CommitRect(size_t object, const RECT& rect) override { rects[object] = rect; }
  bool Placing() const override { return false; }
  SIZE NewObjectMinimumSize() const override { return SIZE{10, 10}; }
  void PlaceObject(const RECT&) override {}
  void DeleteSelected() override {}
  void OpenProperties() override {}

  std::vector<RECT> rects{{0, 900, 100, 960}};  // the page is 1,000 high
  int selected = -1;
};

TEST(PageView, TheBarTheWheelAndTheKeysScrollAndAClickTakesWhatTheViewShows) {
  automation::Reset();
  OnePage host;
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, 400},
                             nullptr, 0));
  CPageView view(host);
  ASSERT_TRUE(view.Create(&frame, RECT{0, 0, 500, 400}));
  const HWND page = view.GetSafeHwnd();
  RECT client{};
  ::GetClientRect(page, &client);
  const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
  const int height = client.bottom;  // no lying bar: the slideshow is narrow
  const int most = 1000 - height;
  auto origin = [&] { return static_cast<int>(view.Origin().y); };
  auto at = [&](int x, int y) { return automation::ScreenPoint(page, POINT{x, y}); };
  const int barX = client.right - bar / 2;
  ASSERT_EQ(origin(), 0);

  const POINT arrow = at(barX, height - bar / 2);
  automation::Click(arrow);  // the arrow down: a line
  EXPECT_EQ(origin(), kPageLine);
  // Held down, it repeats: first after 400 ms, then every 50, until let go.
  automation::Advance(GetDoubleClickTime() + 1);
  automation::Press(arrow);
  EXPECT_EQ(origin(), 2 * kPageLine);
  automation::Advance(399);
  EXPECT_EQ(origin(), 2 * kPageLine);
  automation::Advance(1);
  EXPECT_EQ(origin(), 3 * kPageLine);
  automation::Advance(100);
  EXPECT_EQ(origin(), 5 * kPageLine);
  automation::Release(arrow);
  automation::Advance(500);
  EXPECT_EQ(origin(), 5 * kPageLine);
  automation::Advance(GetDoubleClickTime() + 1);
  automation::Click(at(barX, height - bar - 2));  // the track below the thumb: a view less a line
  EXPECT_EQ(origin(), 5 * kPageLine + height - kPageLine);
  automation::Wheel(at(100, 100), WHEEL_DELTA);  // a notch away from the user: three lines up
  EXPECT_EQ(origin(), 4 * kPageLine + height - 3 * kPageLine);
  automation::Wheel(at(100, 100), -20 * WHEEL_DELTA);
  EXPECT_EQ(origin(), most);  // no further than the page's end
  // The thumb taken and pulled to the top.
  automation::Advance(GetDoubleClickTime() + 1);
  automation::Drag(at(barX, height - bar - 4), at(barX, -200));
  EXPECT_EQ(origin(), 0);

  // Unscrolled, the view's point 50,920 - most is empty page.
  ::SetFocus(page);
  automation::Advance(GetDoubleClickTime() + 1);
  automation::Click(at(50, 930 - most));
  EXPECT_EQ(host.selected, -1);
  automation::PressKey(VK_NEXT);
  EXPECT_EQ(origin(), std::min(height - kPageLine, most));
  automation::PressKey(VK_NEXT);
  EXPECT_EQ(origin(), most);
  automation::Advance(GetDoubleClickTime() + 1);
  automation::Click(at(50, 930 - most));
  EXPECT_EQ(host.selected, 0);

  // The selection moved on past the page's end with the keys: the page grows
  // and the view follows it.
  for (int i = 0; i < 60; ++i) automation::PressKey(VK_DOWN, automation::kShift);
  EXPECT_EQ(host.rects[0].bottom, 1560);
  EXPECT_EQ(origin(), 1560 - height);
  view.DestroyWindow();
  frame.DestroyWindow();
  automation::PumpUntilIdle();
}

}  // namespace
