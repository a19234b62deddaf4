/*
 * Draws known marks into real windows and then checks two things: the order of the paint messages
 * and the colour of single pixels. A window is made through the fixture, PumpUntilIdle lets it
 * paint, ExpectSequence compares what RecordingProc noted, and the pixel reads look at the result.
 * Where a test is about repainting, it calls ForgetMessages first so that the paints from creation
 * don't count. The expected colours depend on the rectangles chosen, so moving a window means
 * working out its probe points again.
 */
#include "platform/testing/ui_test_support.h"
#include "platform/testing/window_picture.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ExpectSequence;
using qs::testing::Extra;
using qs::testing::ForgetMessages;
using qs::testing::In;
using qs::testing::Only;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// A class whose windows erase with a system colour; the fixture has them
// paint a red dot at their client origin and a line through the middle of
// their client area, also where their children are.
LPCWSTR PaintingClass(int background) {
  // Outlives the call, so a colour index is registered once and later calls find its name here
  // instead of registering it again.
  static std::vector<CString> names;
  CString name;
  name.Format(u"QsTestPaint%d", background);
  for (const CString& n : names) {
    if (n.Compare(name) == 0) return n.GetString();
  }
  names.push_back(name);
  WNDCLASSW wc{};
  wc.lpfnWndProc = qs::testing::RecordingProc;
  // A class may give a system colour in place of a brush, as the index plus one, so that index 0
  // isn't taken for no brush. COLOR_WINDOW, 5, goes in as 6.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(background + 1));
  wc.lpszClassName = names.back().GetString();
  RegisterClassW(&wc);
  return names.back().GetString();
}

class Painting : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Extra() = [](HWND w, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
      // Leaving handled untouched passes other messages on, among them the WM_ERASEBKGND that
      // fills the background.
      if (m != WM_PAINT) return 0;
      *handled = true;
      PAINTSTRUCT ps;
      // BeginPaint sends WM_ERASEBKGND itself when an erase is due. The background is therefore
      // down before the line and the dot, and the sequences list WM_PAINT ahead of WM_ERASEBKGND.
      HDC dc = BeginPaint(w, &ps);
      RECT client;
      GetClientRect(w, &client);
      // A line through the middle, also where the children are.
      RECT line{0, client.bottom / 2, client.right, client.bottom / 2 + 1};
      FillRect(dc, &line, GetSysColorBrush(COLOR_HIGHLIGHTTEXT));
      HBRUSH red = CreateSolidBrush(kRed);
      RECT dot{0, 0, 1, 1};
      FillRect(dc, &dot, red);
      // The solid brush was created here and must be freed here; the one from GetSysColorBrush
      // belongs to the system and is left alone.
      DeleteObject(red);
      EndPaint(w, &ps);
      return 0;
    };
  }
  // The rectangle is in screen coordinates for a top-level window and in the parent's client
  // coordinates for a child. Neither style has a frame, so window and client coordinates coincide
  // and the dot lands on window pixel (0, 0).
  static HWND Make(LPCWSTR name, HWND parent, RECT r, int background) {
    const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    return CreateWindowExW(0, PaintingClass(background), name, style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, nullptr, nullptr, nullptr);
  }
  // The window's pixel at a point of its own window rectangle.
  static COLORREF At(HWND window, int x, int y) {
    return qs::testing::Picture(window).At(x, y);
  }
};

TEST_F(Painting, ParentsPaintBeforeChildrenWhichAreClippedToTheirRectangles) {
  // Seen from the top window, the child covers 20 to 60 and the grandchild starts at 20 + 30 = 50
  // and would run to 100, but is cut at 60. The top's line is on row 80 / 2 = 40 and the child's
  // on 20 + 40 / 2 = 40, the same row.
  HWND top = Make(u"top", nullptr, RECT{10, 10, 110, 90}, COLOR_WINDOW);
  HWND child = Make(u"child", top, RECT{20, 20, 60, 60}, COLOR_BTNFACE);
  // The grandchild reaches beyond its parent; only its part inside shows.
  Make(u"grand", child, RECT{30, 30, 80, 80}, COLOR_HIGHLIGHT);
  PumpUntilIdle();
  ExpectSequence(Only{{WM_PAINT}, {WM_ERASEBKGND}},
                 {In("top", {WM_PAINT}), In("top", {WM_ERASEBKGND}), In("child", {WM_PAINT}),
                  In("child", {WM_ERASEBKGND}), In("grand", {WM_PAINT}), In("grand", {WM_ERASEBKGND})});
  const COLORREF face = GetSysColor(COLOR_BTNFACE), navy = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF white = GetSysColor(COLOR_WINDOW);
  struct Probe {
    int x, y;
    COLORREF expected;
    const char* what;
  };
  const Probe probes[] = {
      {0, 0, kRed, "the top-level window's own dot"},
      {5, 5, white, "the top-level window's background"},
      {20, 20, kRed, "the child's dot, over the parent"},
      {25, 25, face, "the child's background over the parent's"},
      {21, 40, white, "the child's line is drawn over the parent's line (same colour)"},
      {50, 50, kRed, "the grandchild's dot"},
      {55, 55, navy, "the grandchild inside the child"},
      {65, 65, white, "the grandchild outside the child is clipped"},
      {59, 59, navy, "the child's last pixel, covered by the grandchild"},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(top, p.x, p.y), p.expected) << p.what;
  DestroyWindow(top);
}

TEST_F(Painting, InvalidatingAParentRepaintsWhatItCoversOfItsChildren) {
  HWND top = Make(u"top", nullptr, RECT{0, 0, 100, 100}, COLOR_WINDOW);
  HWND left = Make(u"left", top, RECT{0, 0, 50, 50}, COLOR_BTNFACE);
  Make(u"right", top, RECT{50, 0, 100, 50}, COLOR_BTNFACE);
  PumpUntilIdle();
  ForgetMessages();
  RECT part{10, 10, 20, 20};  // over the left child only
  // The part ends at x = 20 and the right child starts at x = 50, so the right child must get no
  // WM_PAINT.
  InvalidateRect(top, &part, TRUE);
  PumpUntilIdle();
  ExpectSequence(Only{{WM_PAINT}}, {In("top", {WM_PAINT}), In("left", {WM_PAINT})});
  ForgetMessages();
  // FALSE asks for no erase. WM_ERASEBKGND is watched as well below, so a stray one would fail the
  // test.
  InvalidateRect(left, nullptr, FALSE);
  UpdateWindow(left);  // at once, without the loop
  ExpectSequence(Only{{WM_PAINT}, {WM_ERASEBKGND}}, {In("left", {WM_PAINT})}, "no erase asked");
  ForgetMessages();
  // RDW_UPDATENOW paints before the call returns, so the messages can be checked without pumping.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ExpectSequence(Only{{WM_PAINT}}, {In("top", {WM_PAINT}), In("right", {WM_PAINT}), In("left", {WM_PAINT})},
                 "siblings from the last created, the bottom, up");
  DestroyWindow(top);
}

TEST_F(Painting, ContextsDrawAtTheirWindowsPlaceAndGoBack) {
  HWND top = CreateWindowExW(WS_EX_DLGMODALFRAME, PaintingClass(COLOR_WINDOW), u"Caption",
                             WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 120, 100, nullptr, nullptr, nullptr,
                             nullptr);
  PumpUntilIdle();
  RECT client;
  GetClientRect(top, &client);
  POINT origin{0, 0};
  // The window sits at screen (0, 0), so this screen point is also the client area's offset inside
  // the window, which the pixel reads below rely on.
  ClientToScreen(top, &origin);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  EXPECT_EQ(origin.x, frame);
  EXPECT_EQ(origin.y, frame + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_EQ(client.right, 120 - 2 * frame);
  // Taken before GetDC, so an equal count after ReleaseDC shows that the context was given back.
  const int contexts = QsDeviceContextCount();
  HDC dc = GetDC(top);
  SetPixel(dc, 3, 4, RGB(0, 255, 0));
  EXPECT_EQ(WindowFromDC(dc), top);
  EXPECT_EQ(ReleaseDC(top, dc), 1);
  EXPECT_EQ(QsDeviceContextCount(), contexts);
  EXPECT_EQ(At(top, origin.x + 3, origin.y + 4), RGB(0, 255, 0)) << "client (3, 4) on the raster";
  EXPECT_EQ(At(top, 10, frame + 2), GetSysColor(COLOR_ACTIVECAPTION)) << "the caption bar";
  EXPECT_EQ(At(top, 0, 0), GetSysColor(COLOR_3DLIGHT)) << "the raised frame's outer light edge";
  EXPECT_EQ(At(top, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT)) << "and its inner one";
  // The last pixel of a window 120 wide and 100 high.
  EXPECT_EQ(At(top, 119, 99), GetSysColor(COLOR_3DDKSHADOW)) << "the dark edge";
  DestroyWindow(top);
}

TEST_F(Painting, TheScreenIsTheSystemFactsSizeWithTheWindowsOnTheDesktop) {
  // Set before the window and the screen copy are made, since the copy's size is checked against
  // these values.
  QsSetSystemMetric(SM_CXSCREEN, 800);
  QsSetSystemMetric(SM_CYSCREEN, 600);
  HWND top = Make(u"top", nullptr, RECT{700, 500, 900, 700}, COLOR_BTNFACE);  // partly off the screen
  PumpUntilIdle();
  HBITMAP screen = QsCopyWindowBitmap(nullptr);
  BITMAP bm{};
  GetObjectW(screen, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 800);
  EXPECT_EQ(bm.bmHeight, 600);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, screen);
  EXPECT_EQ(GetPixel(dc, 699, 499), GetSysColor(COLOR_DESKTOP));
  EXPECT_EQ(GetPixel(dc, 700, 500), kRed) << "the window's first pixel";
  // This is the window's own pixel (99, 99). Its line is on row 200 / 2 = 100, screen row 600,
  // just below the screen, so the plain background shows here.
  EXPECT_EQ(GetPixel(dc, 799, 599), GetSysColor(COLOR_BTNFACE));
  // A bitmap can't be deleted while it is selected into a context, so the old one goes back first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(screen);
  DestroyWindow(top);
}

}  // namespace
