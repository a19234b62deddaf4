/*
 * Drives a frame's menu bar and its pop-ups with scripted mouse and key input and checks which
 * messages the frame receives. The fixture builds the frame and a bar not yet attached to it, and
 * its hook logs the frame's menu messages as strings in m_events, in order of arrival. Opening a
 * menu runs a loop that returns when the menu closes, so a test queues its script with WhenIdle
 * first and then makes the click, key press or TrackPopupMenu call that opens it. A command chosen
 * from the bar is checked after PumpUntilIdle, once that loop is over.
 */
#include <platform/ui/menu.h>

#include "platform/testing/control_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::Extra;

namespace {

enum : UINT { kNew = 101, kSave = 102, kQuit = 103, kUndo = 201, kDelete = 202 };

// A frame with "File" (New, Save, a separator, Quit) and "Edit" (Undo grayed, Delete).
class Menus : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_frame = CreateWindowExW(0, qs::testing::RecordingClass(), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400,
                              300, nullptr, nullptr, nullptr, nullptr);
    // Positions count the separator: New is 0, Save 1, the separator 2 and Quit 3. The tests
    // address items by position, so an item put in between would shift their clicks.
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kNew, u"&New slideshow");
    AppendMenuW(file, MF_STRING, kSave, u"&Save\tCtrl+S");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, kQuit, u"&Quit");
    HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING | MF_GRAYED, kUndo, u"&Undo\tCtrl+Z");
    AppendMenuW(edit, MF_STRING, kDelete, u"&Delete\tDel");
    // The bar stays off the frame here: a test attaches it with SetMenu or pops up one of its
    // submenus directly.
    m_bar = CreateMenu();
    AppendMenuW(m_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
    AppendMenuW(m_bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), u"&Edit");
    Extra() = [this](HWND window, UINT message, WPARAM wParam, LPARAM, bool*) -> LRESULT {
      if (window != m_frame) return 0;
      // The high word tells where a command came from: 0 for a menu choice, 1 for an accelerator.
      // Save chosen from the menu logs "command 102/0", Ctrl+S logs "command 102/1".
      if (message == WM_COMMAND) m_events.push_back("command " + std::to_string(LOWORD(wParam)) + "/" +
                                                     std::to_string(HIWORD(wParam)));
      if (message == WM_INITMENUPOPUP) m_events.push_back("initmenupopup");
      if (message == WM_ENTERMENULOOP) m_events.push_back("enter");
      if (message == WM_EXITMENULOOP) m_events.push_back("exit");
      return 0;
    };
  }
  void TearDown() override {
    DestroyWindow(m_frame);  // and its menu with it
    UiTest::TearDown();
  }
  // GetMenuItemRect answers in screen coordinates, so the centre can go to Click and MoveTo as it
  // is.
  POINT BarItem(int position) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(m_frame, m_bar, static_cast<UINT>(position), &r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The centre of an item of the pop-up that shows now.
  static POINT OpenItem(int position) {
    RECT r{};
    EXPECT_TRUE(GetMenuItemRect(nullptr, QsOpenMenu(), static_cast<UINT>(position), &r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  HWND m_frame = nullptr;
  HMENU m_bar = nullptr;
  std::vector<std::string> m_events;
};

TEST_F(Menus, TheBarTakesItsRowFromTheClientArea) {
  RECT before{}, after{};
  GetClientRect(m_frame, &before);
  ASSERT_TRUE(SetMenu(m_frame, m_bar));
  GetClientRect(m_frame, &after);
  // Client rectangles start at 0, so the lost row shows as a smaller bottom.
  EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(GetMenu(m_frame), m_bar);
  const POINT file = BarItem(0);
  EXPECT_EQ(SendMessageW(m_frame, WM_NCHITTEST, 0, MAKELPARAM(file.x, file.y)), HTMENU);
  RECT window{};
  GetWindowRect(m_frame, &window);
  POINT client{0, 0};
  ClientToScreen(m_frame, &client);
  EXPECT_LT(file.y, client.y) << "the bar stands above the client area";
  EXPECT_GT(file.y, window.top + GetSystemMetrics(SM_CYCAPTION)) << "and below the caption";
}

TEST_F(Menus, APointerChoosesFromTheBarAndGrayedItemsAreNotChosen) {
  SetMenu(m_frame, m_bar);
  bool opened = false;
  WhenIdle([&] {
    opened = QsOpenMenuWindow() != nullptr;
    qs::testing::ShotIn("ui", nullptr, "menu_file");
    // The grayed Undo of the Edit menu, reached by moving along the bar.
    MoveTo(BarItem(1));
    WhenIdle([&] {
      MoveTo(OpenItem(1));
      qs::testing::ShotIn("ui", nullptr, "menu_edit");
      Click(OpenItem(0));  // Undo: grayed, nothing happens
      // Each further step waits for its own idle turn, so that the click before it has been
      // handled when the state of the menu is checked.
      WhenIdle([&] {
        EXPECT_NE(QsOpenMenuWindow(), nullptr) << "a grayed item keeps the menu open";
        Click(OpenItem(1));  // Delete
      });
    });
  });
  // Returns when the menu has closed; the scripts queued above run inside this call.
  Click(BarItem(0));
  EXPECT_TRUE(opened);
  EXPECT_EQ(QsOpenMenuWindow(), nullptr);
  PumpUntilIdle();
  // One loop with two pop-ups: File, then Edit as the pointer moves along the bar. The click on
  // Undo leaves no entry, and the command of Delete comes after the exit.
  const std::vector<std::string> expected = {"enter", "initmenupopup", "initmenupopup", "exit", "command 202/0"};
  EXPECT_EQ(m_events, expected);
}

TEST_F(Menus, KeysOpenMoveChooseAndClose) {
  SetMenu(m_frame, m_bar);
  SetFocus(m_frame);
  WhenIdle([] {
    PressKey(VK_DOWN);  // from New to Save
    PressKey(VK_RETURN);
  });
  PressAlt(u'f');
  PumpUntilIdle();
  // back() needs an element, so the test stops here when nothing was logged.
  ASSERT_FALSE(m_events.empty());
  EXPECT_EQ(m_events.back(), "command 102/0");

  m_events.clear();
  WhenIdle([] { PressKey(VK_ESCAPE); });
  PressKey(VK_F10);
  PumpUntilIdle();
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "exit"), 1);
  EXPECT_EQ(std::count_if(m_events.begin(), m_events.end(), [](const std::string& e) { return e.rfind("command", 0) == 0; }),
            0) << "Escape chooses nothing";

  // A mnemonic in the open pop-up chooses its item.
  m_events.clear();
  WhenIdle([] { Type(u"q"); });
  PressAlt(u'f');
  PumpUntilIdle();
  EXPECT_EQ(m_events.back(), "command 103/0");
}

TEST_F(Menus, APressOutsideClosesTheMenuWithoutAChoice) {
  SetMenu(m_frame, m_bar);
  // The frame spans 20 to 420 across and 20 to 320 down, so this point lies outside it.
  WhenIdle([] { Click(POINT{600, 500}); });
  Click(BarItem(0));
  PumpUntilIdle();
  EXPECT_EQ(QsOpenMenuWindow(), nullptr);
  EXPECT_EQ(m_events.back(), "exit");
}

TEST_F(Menus, TrackPopupMenuReturnsTheChoiceOrZero) {
  // The pop-up is used without its bar being set on the frame.
  HMENU file = GetSubMenu(m_bar, 0);
  WhenIdle([] { Click(OpenItem(1)); });
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 100, 100, 0, m_frame, nullptr), static_cast<BOOL>(kSave));
  WhenIdle([] { PressKey(VK_ESCAPE); });
  EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 100, 100, 0, m_frame, nullptr), 0);
  // A menu kept on the screen near its right and bottom edges.
  RECT shown{};
  // The rectangle has to be read while the pop-up shows; once TrackPopupMenu returns there is none
  // to ask.
  WhenIdle([&] {
    GetWindowRect(QsOpenMenuWindow(), &shown);
    PressKey(VK_ESCAPE);
  });
  TrackPopupMenu(file, TPM_RETURNCMD, GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5, 0, m_frame,
                 nullptr);
  EXPECT_LE(shown.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(shown.bottom, GetSystemMetrics(SM_CYSCREEN));
  // Without this an empty rectangle would pass the two checks above.
  EXPECT_GT(shown.right - shown.left, 40);
  // The frame does not own the bar in this test, so it is destroyed here, and its submenus with
  // it.
  DestroyMenu(m_bar);
}

TEST_F(Menus, AcceleratorsSendTheirCommandUnlessItsItemIsGrayed) {
  SetMenu(m_frame, m_bar);
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'S', kSave}, {FVIRTKEY | FCONTROL, 'Z', kUndo}, {FVIRTKEY, VK_DELETE, kDelete}};
  HACCEL table = CreateAcceleratorTableW(keys, 3);
  ASSERT_NE(table, nullptr);
  // Builds the key message by hand. Control is really pressed around the call because the message
  // carries no modifiers: the accelerator code has to read them from the key state.
  auto translate = [&](WPARAM key, bool control) {
    if (control) KeyDown(VK_CONTROL);
    MSG msg{};
    msg.hwnd = m_frame;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    const int eaten = TranslateAcceleratorW(m_frame, table, &msg);
    if (control) KeyUp(VK_CONTROL);
    return eaten;
  };
  EXPECT_EQ(translate('S', true), 1);
  EXPECT_EQ(translate('S', false), 0) << "S alone is a letter";
  EXPECT_EQ(translate(VK_DELETE, false), 1);
  EXPECT_EQ(translate('Z', true), 1) << "eaten, though Undo is grayed";
  // Two commands for three eaten keys: Ctrl+Z leaves no entry.
  const std::vector<std::string> expected = {"command 102/1", "command 202/1"};
  EXPECT_EQ(m_events, expected);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
}

}  // namespace
