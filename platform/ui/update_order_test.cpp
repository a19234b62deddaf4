// A child that repaints itself at once (UpdateWindow) while its parent
// still has to paint is not painted over by the parent afterwards.
#include "platform/testing/ui_test_support.h"
#include "platform/testing/window_picture.h"

namespace {

using qs::testing::Extra;

using UpdateOrder = qs::testing::UiTest;

TEST_F(UpdateOrder, AChildUpdatedBeforeItsParentsFirstPaintStaysVisible) {
  constexpr COLORREF kRed = RGB(255, 0, 0);
  HWND top = qs::testing::MakeTop(u"top", RECT{0, 0, 100, 100});
  HWND child = qs::testing::MakeChild(top, u"child", RECT{10, 10, 50, 50});
  Extra() = [&](HWND w, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (w != child || m != WM_PAINT) return 0;
    *handled = true;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, red);
    DeleteObject(red);
    EndPaint(w, &ps);
    return 0;
  };
  InvalidateRect(child, nullptr, TRUE);
  UpdateWindow(child);  // nothing painted yet: the parent goes first
  qs::automation::PumpUntilIdle();
  EXPECT_EQ(qs::testing::Picture(top).At(20, 20), kRed);
  DestroyWindow(top);
}

}  // namespace
