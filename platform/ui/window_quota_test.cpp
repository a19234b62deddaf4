// The system's window quota: the window beyond it is refused, as when the
// system runs out of user-interface objects, and the quota goes with the
// other system facts.
#include "platform/testing/ui_test_support.h"

namespace {

using qs::testing::MakeTop;

class WindowQuota : public qs::testing::UiTest {};

TEST_F(WindowQuota, TheWindowBeyondTheQuotaIsRefused) {
  HWND first = MakeTop(u"first", RECT{0, 0, 10, 10});
  ASSERT_NE(first, nullptr);
  QsSetWindowQuota(QsWindowCount() + 1);
  HWND second = MakeTop(u"second", RECT{0, 0, 10, 10});
  EXPECT_NE(second, nullptr);
  SetLastError(0);
  EXPECT_EQ(MakeTop(u"third", RECT{0, 0, 10, 10}), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  DestroyWindow(second);
  HWND again = MakeTop(u"again", RECT{0, 0, 10, 10});
  EXPECT_NE(again, nullptr) << "a window gone makes room";
  DestroyWindow(again);
  QsResetSystemFacts();
  EXPECT_EQ(QsGetWindowQuota(), 0);
  DestroyWindow(first);
}

}  // namespace
