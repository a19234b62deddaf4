// UpdateWindow on a child whose parent still waits to paint: the parent
// paints first and the child after it, so the child is not painted over.
#include "platform/testing/ui_test_support.h"
#include "platform/testing/window_picture.h"

#include <platform/controls/static.h>

namespace {

class UpdateWindowTest : public qs::testing::UiTest {};

TEST_F(UpdateWindowTest, ChildUpdatedBeforeItsParentIsNotPaintedOver) {
  HWND top = qs::testing::MakeTop(u"top", RECT{20, 20, 220, 120}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  HWND child = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 10, 10, 40, 20, top, nullptr,
                               nullptr, nullptr);
  qs::automation::PumpUntilIdle();
  InvalidateRect(top, nullptr, TRUE);
  UpdateWindow(child);  // as a control does after changing what it shows
  qs::automation::PumpUntilIdle();

  EXPECT_EQ(qs::testing::Picture(child).At(20, 10), GetSysColor(COLOR_WINDOWFRAME));
  DestroyWindow(top);
}

}  // namespace
