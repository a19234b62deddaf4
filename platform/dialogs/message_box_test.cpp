/*
 * Drives real message boxes through the keyboard, the mouse and posted messages, and checks what
 * they show and return. A box blocks its caller until it is answered, so each test first queues a
 * script with WhenIdle and then opens the box; the script runs inside the box's modal loop and has
 * to end it. Variables that a script fills are declared outside it, so that they can be checked
 * once the call returns.
 */
#include "platform/testing/dialog_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ButtonTexts;

namespace {

// Counts the messages of other windows that its PreTranslateMessage is offered.
class Watcher : public CWnd {
 public:
  int offered = 0;
  BOOL PreTranslateMessage(MSG* msg) override {
    // Only the test's own message counts, and only when it is meant for another window, here the
    // box.
    if (msg->hwnd != m_hWnd && msg->message == WM_USER + 7) ++offered;
    return FALSE;
  }
};

using MessageBoxes = qs::testing::DialogTest;

TEST_F(MessageBoxes, ShowsTheTextUnderTheProgramsNameOverTheActiveWindow) {
  // AfxMessageBox takes no owner and picks the active window, so this decides whose box it is.
  SetActiveWindow(OwnerHandle());
  HWND seen = nullptr;
  WhenIdle([&] {
    seen = ActiveTopLevel();
    EXPECT_EQ(WindowText(seen), CString(u"platform_tests")) << "the program's name without a CWinApp";
    EXPECT_EQ(GetParent(seen), OwnerHandle());
    EXPECT_FALSE(IsWindowEnabled(OwnerHandle()));
    EXPECT_NE(FindControl(seen, u"Please enter an integer."), nullptr);
    EXPECT_EQ(ButtonTexts(seen), (std::vector<std::string>{"OK"}));
    // The first button has the focus from the start, so Enter presses it.
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    qs::testing::SaveShot(seen, "message_box.png");
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(AfxMessageBox(u"Please enter an integer.", MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_FALSE(IsWindow(seen));
  // While the box was up the owner was disabled; it must be usable and active again afterwards.
  EXPECT_TRUE(IsWindowEnabled(OwnerHandle()));
  EXPECT_EQ(GetActiveWindow(), OwnerHandle());
}

TEST_F(MessageBoxes, EachKindHasItsButtonsAndItsAnswers) {
  struct Case {
    UINT type;
    std::vector<std::string> buttons;
    // Answers the box; it must lead to its end, or MessageBoxW would not return.
    std::function<void(HWND)> act;
    int result;
  };
  const Case cases[] = {
      {MB_OK, {"OK"}, [](HWND) { PressKey(VK_ESCAPE); }, IDOK},
      {MB_OK, {"OK"}, [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }, IDOK},
      {MB_OKCANCEL, {"OK", "Cancel"}, [](HWND) { PressKey(VK_ESCAPE); }, IDCANCEL},
      {MB_OKCANCEL, {"OK", "Cancel"}, [](HWND) { PressKey(VK_RETURN); }, IDOK},
      {MB_YESNO, {"&Yes", "&No"}, [](HWND) { PressAlt(u'n'); }, IDNO},
      {MB_YESNO, {"&Yes", "&No"},
       [](HWND box) {
         PressKey(VK_ESCAPE);  // no Cancel: Escape does nothing
         EXPECT_TRUE(IsWindowVisible(box));
         // Tab moves from Yes to No, and Enter then presses the button with the focus, hence IDNO
         // rather than the default IDYES.
         PressKey(VK_TAB);
         PressKey(VK_RETURN);
       },
       IDNO},
      {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, [](HWND box) { Click(FindControl(box, u"Yes")); }, IDYES},
      {MB_RETRYCANCEL, {"&Retry", "Cancel"}, [](HWND) { PressKey(VK_ESCAPE); }, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {"&Abort", "&Retry", "&Ignore"}, [](HWND) { PressAlt(u'i'); }, IDIGNORE},
  };
  for (const Case& c : cases) {
    WhenIdle([&] {
      HWND box = FindTopLevel(u"Question");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(ButtonTexts(box), c.buttons) << c.type;
      c.act(box);
    });
    EXPECT_EQ(MessageBoxW(OwnerHandle(), u"Go on?", u"Question", c.type), c.result) << c.type;
  }
}

TEST_F(MessageBoxes, LaysOutIconTextAndButtonInTheClassicLook) {
  WhenIdle([&] {
    HWND box = FindTopLevel(u"Warning");
    ASSERT_NE(box, nullptr);
    RECT window, client, text, ok;
    GetWindowRect(box, &window);
    GetClientRect(box, &client);
    GetWindowRect(FindControlById(box, 0xFFFF), &text);
    GetWindowRect(GetDlgItem(box, IDOK), &ok);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    // The picture is addressed from the window's corner, so the frame and caption are added to
    // client positions.
    const int inX = origin.x - window.left, inY = origin.y - window.top;
    // The button is centred under the text, which stands right of the icon.
    EXPECT_LE(std::abs((ok.left - origin.x) - (origin.x + client.right - ok.right)), 1);
    // The icon alone is 32 pixels wide, so text placed without regard to it would fail here.
    EXPECT_GT(text.left - origin.x, 32);
    EXPECT_GT(ok.top, text.bottom);
    // The warning sign at the top-left margin: a yellow triangle edged in
    // black, with a black mark and dot.
    RECT margin{0, 0, 7, 7};
    // Turns 7 dialog units into the same pixel margins that Layout uses, whatever the font.
    MapDialogRect(box, &margin);
    const qs::testing::Picture picture(box);
    auto at = [&](int x, int y) { return picture.At(inX + margin.right + x, inY + margin.bottom + y); };
    EXPECT_EQ(at(15, 2), RGB(0, 0, 0)) << "the tip";
    EXPECT_EQ(at(2, 29), RGB(0, 0, 0)) << "the base";
    // In row 26 the outline's half width is 25 * 15 / 29 = 12, so the yellow spans columns 4 to
    // 27.
    EXPECT_EQ(at(8, 26), RGB(255, 255, 0));
    EXPECT_EQ(at(16, 15), RGB(0, 0, 0)) << "the mark";
    // Row 22 lies in the gap between the bar, which ends in row 20, and the dot, which starts in
    // row 23.
    EXPECT_EQ(at(16, 22), RGB(255, 255, 0));
    EXPECT_EQ(at(16, 24), RGB(0, 0, 0)) << "the dot";
    EXPECT_EQ(at(-2, 15), GetSysColor(COLOR_BTNFACE));
    PressKey(VK_RETURN);
  });
  EXPECT_EQ(MessageBoxW(OwnerHandle(), u"The disk is nearly full.", u"Warning", MB_OK | MB_ICONEXCLAMATION), IDOK);
}

TEST_F(MessageBoxes, RunsTheSystemsLoopThatItsOwnerDoesNotSee) {
  Watcher owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Watcher", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                             nullptr));
  HWND box = nullptr;
  WhenIdle([&] {
    box = FindTopLevel(u"Note");
    // Handled by the box's own loop once this script is done.
    PostMessageW(box, WM_USER + 7, 0, 0);
    // Queued from within the first script, so that the posted message is handled before Enter
    // closes the box.
    WhenIdle([&] { PressKey(VK_RETURN); });
  });
  EXPECT_EQ(MessageBoxW(owner.m_hWnd, u"Saved.", u"Note", MB_OK), IDOK);
  EXPECT_NE(box, nullptr);
  // Zero shows that the box's loop did not offer the message to the owner's PreTranslateMessage.
  EXPECT_EQ(owner.offered, 0);
  owner.DestroyWindow();
}

}  // namespace
