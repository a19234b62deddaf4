/*
 * Runs modal loops on a real owner and modal window, with scripts acting as the user. DoModal
 * returns when its loop ends, so a test queues its script with WhenIdle beforehand; the loop runs
 * it when no message is waiting. The script's keys reach ModalWindow, whose handler calls
 * EndModalLoop, and that value comes back through DoModal. Timers run on a virtual clock that the
 * scripts move with Advance.
 */
#include "platform/testing/ui_test_support.h"

#include <string>
#include <vector>

using namespace qs::automation;

namespace {

// A window that ends its modal loop with the id of the key that closes it:
// Return for 1, Escape for 2.
struct ModalWindow : CWnd {
  std::vector<UINT_PTR> ticks;
  void OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_RETURN) EndModalLoop(1);
    if (key == VK_ESCAPE) EndModalLoop(2);
  }
  void OnTimer(UINT_PTR id) {
    ticks.push_back(id);
    if (id == 2) KillTimer(2);  // a one-shot
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModalWindow, CWnd)
  ON_WM_KEYDOWN()
  ON_WM_TIMER()
END_MESSAGE_MAP()

class ModalLoop : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    ASSERT_TRUE(modal.CreateEx(0, AfxRegisterWndClass(0), u"Modal", WS_POPUP | WS_VISIBLE | WS_CAPTION, 50, 50, 100,
                               80, owner.m_hWnd, nullptr));
  }
  void TearDown() override {
    modal.DestroyWindow();
    owner.DestroyWindow();
    UiTest::TearDown();
  }
  // As a dialog's DoModal runs it.
  int DoModal() {
    // Lives until the function returns, so the owner is enabled and activated again after the loop
    // has given its result.
    QsModalOwner disabled(CWnd::GetSafeOwner(&owner)->m_hWnd);
    modal.SetFocus();
    return modal.RunModalLoop();
  }
  CWnd owner;
  ModalWindow modal;
};

TEST_F(ModalLoop, ScriptsAnswerTheLoopLikeAUser) {
  bool ownerWasDisabled = false;
  HWND found = nullptr;
  WhenIdle([&] {
    ownerWasDisabled = !IsWindowEnabled(owner.m_hWnd);
    found = FindTopLevel(u"Modal");
    Click(ScreenPoint(owner.m_hWnd, POINT{10, 10}));  // a disabled owner takes no click
    EXPECT_EQ(GetActiveWindow(), modal.m_hWnd);
    PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(DoModal(), 2);
  EXPECT_TRUE(ownerWasDisabled);
  EXPECT_EQ(found, modal.m_hWnd);
  EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
  EXPECT_EQ(GetActiveWindow(), owner.m_hWnd) << "the owner is active again";
  EXPECT_EQ(PendingScripts(), 0);
}

TEST_F(ModalLoop, NestedLoopsTakeTheirScriptsInOrder) {
  std::vector<std::string> steps;
  // The inner script is queued before the inner loop starts, because that loop blocks this script
  // until a key ends it.
  WhenIdle([&] {
    steps.push_back("outer starts");
    WhenIdle([&] {
      steps.push_back("inner");
      PressKey(VK_RETURN);
    });
    // An inner loop, as a button that opens a second dialog runs one.
    steps.push_back("inner gave " + std::to_string(modal.RunModalLoop()));
    // Both loops run on one window and share its continue flag, which the inner end has already
    // cleared. This call just replaces the result 1 with 3, and the outer loop stops at its next
    // check.
    modal.EndModalLoop(3);
  });
  EXPECT_EQ(DoModal(), 3);
  EXPECT_EQ(steps, (std::vector<std::string>{"outer starts", "inner", "inner gave 1"}));
}

TEST_F(ModalLoop, ALoopWithNothingToDoEndsInsteadOfWaitingForever) {
  // With no script, message or timer, NextMessage makes up a WM_QUIT, which RunModalLoop turns
  // into -1.
  EXPECT_EQ(DoModal(), -1);
  EXPECT_TRUE(Reset()) << "reported as starved";
  EXPECT_FALSE(Starved());
}

TEST_F(ModalLoop, ResetReturnsWhileAWindowWaitsToBePainted) {
  PostMessageW(modal.m_hWnd, WM_USER, 0, 0);
  InvalidateRect(owner.m_hWnd, nullptr, TRUE);
  EXPECT_FALSE(Reset());
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the posted message and the paint are gone";
}

TEST_F(ModalLoop, TimersFireOnTheVirtualClockInOrder) {
  modal.SetTimer(1, 100, nullptr);
  modal.SetTimer(2, 250, nullptr);
  WhenIdle([&] {
    Advance(99);
    EXPECT_TRUE(modal.ticks.empty()) << "not yet";
    Advance(1);
    Advance(300);  // 200 and 300 for timer 1, 250 for timer 2, which stops
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(DoModal(), 1);
  // Timer 1 fires at 100, 200, 300 and 400, timer 2 once at 250: in order of time that is 1, 1, 2,
  // 1, 1.
  EXPECT_EQ(modal.ticks, (std::vector<UINT_PTR>{1, 1, 2, 1, 1}));
  modal.KillTimer(1);
  const size_t before = modal.ticks.size();
  Advance(1000);
  EXPECT_EQ(modal.ticks.size(), before) << "killed";
}

TEST_F(ModalLoop, TemporaryWrappersLastThroughTheLoopAndGoAtIdleOutside) {
  HWND plain = CreateWindowExW(0, AfxRegisterWndClass(0), u"plain", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                               nullptr);
  CWnd* wrapper = CWnd::FromHandle(plain);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(CWnd::FromHandle(plain), wrapper) << "one wrapper per handle";
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  CDC* dc = CDC::FromHandle(GetDC(plain));
  const int temporaries = QsTemporaryWrapperCount();
  // At least the window wrapper and the context wrapper made above.
  EXPECT_GE(temporaries, 2);
  WhenIdle([&] {
    EXPECT_EQ(QsTemporaryWrapperCount(), temporaries) << "kept while a modal loop runs";
    EXPECT_EQ(wrapper->m_hWnd, plain);
    PressKey(VK_RETURN);
  });
  DoModal();
  // dc is a temporary wrapper itself, so its handle must be read before PumpUntilIdle drops the
  // wrappers.
  ReleaseDC(plain, dc->m_hDC);
  PumpUntilIdle();
  EXPECT_EQ(QsTemporaryWrapperCount(), 0) << "window and context wrappers alike";
  DestroyWindow(plain);
}

}  // namespace
