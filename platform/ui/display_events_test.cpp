// What a display backend learns from the layer (what kind of window each
// surface is, its owner, its title) and what the layer makes of the events
// only a display sends (the wheel, held modifiers, a window the desktop moved).
#include "platform/testing/ui_test_support.h"

#include "platform/backends/headless/headless_backend.h"
#include "platform/ui/window_record.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::backend::Event;
using qs::backend::EventType;
using qs::backend::SurfaceKind;
using qs::testing::Extra;
using qs::testing::MakeChild;
using qs::testing::MakeTop;

namespace {

// Dereferences the result unchecked, so it may only be used while the headless backend is the
// current one.
qs::backend::HeadlessBackend& Headless() { return *qs::backend::CurrentHeadless(); }
// The window must still exist, because the record found is dereferenced at once.
qs::backend::SurfaceId SurfaceOf(HWND window) { return qs::ui::Find(window)->surface; }

// Pumps until nothing is left to do, so the resulting messages have reached the window procedures
// when it returns and a test can compare its log right away.
void Inject(Event e) {
  Headless().Inject(e);
  PumpUntilIdle();
}

using DisplayEvents = qs::testing::UiTest;

TEST_F(DisplayEvents, SurfacesSayWhatKindOfWindowTheyShow) {
  PumpUntilIdle();  // the headless backend is the current one
  HWND main = MakeTop(u"Main", RECT{10, 10, 300, 200}, WS_OVERLAPPEDWINDOW);
  // WS_POPUP alone does not make a surface a Popup: this one has a caption and is expected as a
  // Window, while the tool window below, with just a border, is a Popup.
  HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, qs::testing::RecordingClass(), u"Image",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, 20, 20, 200, 100, main, nullptr, nullptr, nullptr);
  HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW, qs::testing::RecordingClass(), u"", WS_POPUP | WS_BORDER, 40, 40, 50,
                               50, dialog, nullptr, nullptr, nullptr);
  // A null owner stands for surface id 0 in the comparison.
  struct Case {
    HWND window;
    SurfaceKind kind;
    HWND owner;
    std::u16string title;
  } cases[] = {{main, SurfaceKind::Window, nullptr, u"Main"},
               {dialog, SurfaceKind::Window, main, u"Image"},
               {popup, SurfaceKind::Popup, dialog, u""}};
  for (const Case& c : cases) {
    const qs::backend::SurfaceDescription description = Headless().DescriptionOf(SurfaceOf(c.window));
    const std::string name = qs::testing::NameOf(c.window);
    EXPECT_EQ(description.kind, c.kind) << name;
    EXPECT_EQ(description.owner, c.owner != nullptr ? SurfaceOf(c.owner) : 0u) << name;
    EXPECT_EQ(Headless().TitleOf(SurfaceOf(c.window)), c.title) << name;
  }
  // Created at 20,20 with a size of 200 by 100, so the right edge is 220.
  const RECT r{20, 20, 220, 120};
  EXPECT_EQ(Headless().DescriptionOf(SurfaceOf(dialog)).bounds.right, r.right);
  SetWindowTextW(dialog, u"Bild – Grüße");
  EXPECT_EQ(Headless().TitleOf(SurfaceOf(dialog)), u"Bild – Grüße") << "the title follows the caption";
  // The dialog and the popup are owned, directly or through each other, and go down with the main
  // window.
  DestroyWindow(main);
}

TEST_F(DisplayEvents, TheWheelTurnsWhatIsUnderThePointerAndClimbsToItsParent) {
  HWND top = MakeTop(u"top", RECT{100, 100, 300, 200});
  HWND list = MakeChild(top, u"list", RECT{0, 0, 100, 100}, 1);
  std::vector<std::string> got;
  bool listScrolls = true;
  // Sees the messages of both windows. When *handled stays false, the wheel goes on to the default
  // procedure, which passes a child's wheel message to its parent.
  Extra() = [&](HWND w, UINT m, WPARAM wp, LPARAM lp, bool* handled) -> LRESULT {
    if (m != WM_MOUSEWHEEL) return 0;
    got.push_back(qs::testing::NameOf(w) + " " + std::to_string(GET_WHEEL_DELTA_WPARAM(wp)) + " at " +
                  std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp)) +
                  ((GET_KEYSTATE_WPARAM(wp) & MK_CONTROL) != 0 ? " control" : ""));
    *handled = w == list && listScrolls;
    return 0;
  };
  // The list covers 100 to 200 on the screen in both directions, so 150,150 lies over it.
  Wheel(POINT{150, 150}, -WHEEL_DELTA);
  EXPECT_EQ(got, (std::vector<std::string>{"list -120 at 150,150"})) << "screen coordinates";
  got.clear();
  listScrolls = false;
  KeyDown(VK_CONTROL);
  // Two notches add up to 240 in one message. The list declines it, and the parent gets the same
  // delta, point and Control flag, since the parameters are forwarded unchanged.
  Wheel(POINT{150, 150}, 2 * WHEEL_DELTA);
  KeyUp(VK_CONTROL);
  EXPECT_EQ(got, (std::vector<std::string>{"list 240 at 150,150 control", "top 240 at 150,150 control"}));
  got.clear();
  listScrolls = true;
  // The list would scroll again and is still under the pointer, so only the capture can explain
  // the message reaching top.
  SetCapture(top);
  Wheel(POINT{150, 150}, WHEEL_DELTA);
  ReleaseCapture();
  EXPECT_EQ(got, (std::vector<std::string>{"top 120 at 150,150"})) << "the capture takes it";
  DestroyWindow(top);
}

TEST_F(DisplayEvents, HeldModifiersComeWithTheEventsWithoutKeyMessages) {
  HWND top = MakeTop(u"top", RECT{100, 100, 300, 200});
  std::vector<std::string> got;
  // Key messages are logged as well, so the expected list without any "key" entry proves that the
  // modifiers arrived silently. A negative GetKeyState means held; its lowest bit is the toggle,
  // used here for Caps Lock.
  Extra() = [&](HWND, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
    if (m == WM_KEYDOWN || m == WM_KEYUP) got.push_back("key " + std::to_string(wp));
    if (m == WM_LBUTTONDOWN) {
      got.push_back(std::string("down") + ((wp & MK_SHIFT) != 0 ? " shift" : "") +
                    (GetKeyState(VK_SHIFT) < 0 ? " held" : "") + ((GetKeyState(VK_CAPITAL) & 1) != 0 ? " caps" : ""));
    }
    return 0;
  };
  SetFocus(top);
  Event e;
  e.type = EventType::ButtonDown;
  e.x = 150;
  e.y = 150;
  e.hasModifiers = true;
  e.modifiers = qs::backend::kModShift | qs::backend::kModCapsLock;
  Inject(e);
  // The event is reused with hasModifiers still true, so the missing Shift bit counts as Shift
  // being up and not as unknown.
  e.type = EventType::ButtonUp;
  e.modifiers = qs::backend::kModLeftButton;  // Shift went up while another application had the keys
  Inject(e);
  EXPECT_EQ(got, (std::vector<std::string>{"down shift held caps"}));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "the release counts after the held state";
  DestroyWindow(top);
}

TEST_F(DisplayEvents, AWindowTheDesktopMovedFollows) {
  HWND top = MakeTop(u"top", RECT{100, 100, 300, 200}, WS_POPUP | WS_CAPTION | WS_VISIBLE);
  std::vector<std::string> moves;
  Extra() = [&](HWND, UINT m, WPARAM, LPARAM lp, bool*) -> LRESULT {
    // WM_MOVE reports the client origin, which lies below the caption, so the recorded text is not
    // 40,60. Only the number of messages is checked.
    if (m == WM_MOVE) moves.push_back(std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp)));
    return 0;
  };
  Event e;
  e.type = EventType::SurfaceMoved;
  e.surface = SurfaceOf(top);
  e.x = 40;
  e.y = 60;
  Inject(e);
  RECT r{};
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right - r.left, 200) << "the size stays";
  ASSERT_EQ(moves.size(), 1u);
  // The backend's description has to agree with the window rectangle, or the two would drift apart
  // after a move by the desktop.
  EXPECT_EQ(Headless().DescriptionOf(SurfaceOf(top)).bounds.left, 40);
  DestroyWindow(top);
}

TEST_F(DisplayEvents, DraggingTheCaptionMovesTheWindow) {
  HWND top = MakeTop(u"top", RECT{100, 100, 300, 200}, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  std::vector<std::string> got;
  Extra() = [&](HWND, UINT m, WPARAM, LPARAM lp, bool*) -> LRESULT {
    if (m == WM_ENTERSIZEMOVE) got.push_back("enter");
    if (m == WM_EXITSIZEMOVE) got.push_back("exit");
    if (m == WM_MOVE) got.push_back("move " + std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp)));
    return 0;
  };
  // Eight pixels below the top edge, inside the caption, so the press starts the move loop.
  // Without pointer motion the loop is entered and left with no WM_MOVE between.
  const POINT caption{150, 108};
  Click(caption);
  RECT r{};
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 100) << "a click on the caption leaves it where it is";
  EXPECT_EQ(got, (std::vector<std::string>{"enter", "exit"}));
  got.clear();
  Advance(1000);  // not a double click
  // The pointer travels 100 right and 50 down, which takes the window from 100,100 to 200,150.
  Drag(caption, POINT{250, 158});
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 150);
  EXPECT_EQ(r.right - r.left, 200) << "the size stays";
  // Enter, exit and at least one move. How many moves come between depends on the steps of the
  // drag, so no exact list is expected.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got.front(), "enter");
  EXPECT_EQ(got.back(), "exit");
  EXPECT_EQ(GetCapture(), nullptr) << "the loop lets the pointer go";
  EXPECT_EQ(Headless().DescriptionOf(SurfaceOf(top)).bounds.left, 200) << "the surface went along";
  DestroyWindow(top);
}

// A display says on which surface a pointer event happened: that is what the
// person saw there, even where a desktop stacked it over a window the layer
// holds to be on top. Without a surface, or away from it, the layer's own
// order decides; a disabled window seen there takes nothing.
TEST_F(DisplayEvents, ThePointerGoesToTheWindowTheDisplaySaysItWasOn) {
  HWND lower = MakeTop(u"lower", RECT{100, 100, 300, 200}, WS_POPUP | WS_VISIBLE);
  // Created later and therefore on top in the layer's order. The two overlap from 150,120 to
  // 300,200, so 200,150 lies in both, while 320,210 lies in this one only.
  HWND upper = MakeTop(u"upper", RECT{150, 120, 350, 220}, WS_POPUP | WS_VISIBLE);
  std::vector<std::string> got;
  // Button positions are client coordinates, which tells the windows apart a second time: 200,150
  // on the screen is 50,30 in upper and 100,50 in lower.
  Extra() = [&](HWND w, UINT m, WPARAM, LPARAM lp, bool*) -> LRESULT {
    if (m == WM_LBUTTONDOWN || m == WM_MOUSEWHEEL) {
      got.push_back(qs::testing::NameOf(w) + (m == WM_MOUSEWHEEL ? " wheel" : " down ") +
                    (m == WM_MOUSEWHEEL ? "" : std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp))));
    }
    return 0;
  };
  // Sends press and release as a pair, so no button stays down and no capture is left over for the
  // next press.
  auto press = [](qs::backend::SurfaceId surface, int x, int y) {
    for (EventType type : {EventType::ButtonDown, EventType::ButtonUp}) {
      Event e;
      e.type = type;
      e.surface = surface;
      e.x = x;
      e.y = y;
      Inject(e);
    }
    Advance(1000);  // no double clicks
  };
  // Surface 0 names no surface, so the layer's order picks upper.
  press(0, 200, 150);
  press(SurfaceOf(lower), 200, 150);
  press(SurfaceOf(lower), 320, 210);  // not on the surface said: by the layer's order
  Event wheel;
  wheel.type = EventType::Wheel;
  wheel.surface = SurfaceOf(lower);
  wheel.x = 200;
  wheel.y = 150;
  wheel.wheel = 120;
  Inject(wheel);
  // The last press names the disabled window. It adds no line at all, which shows that it is not
  // handed to upper, although upper lies under that point too.
  EnableWindow(lower, FALSE);
  press(SurfaceOf(lower), 200, 150);
  EXPECT_EQ(got, (std::vector<std::string>{"upper down 50,30", "lower down 100,50", "upper down 170,90", "lower wheel"}));
  DestroyWindow(upper);
  DestroyWindow(lower);
}

}  // namespace
