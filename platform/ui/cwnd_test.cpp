/*
 * Sends messages to CWnd objects and checks which message-map handlers ran, in what order and with
 * what parameters. The handlers append text lines to a log, and the tests compare the whole list,
 * so a missing, extra or misplaced call shows up. In the fixture two child controls send to one
 * parent, and the controls share the parent's log, which makes the order between control and
 * parent visible. Sends are synchronous, so the log is complete once the call returns. A further
 * window with ON_WM_ handlers keeps its own log and is driven by simulated input from creation to
 * destruction.
 */
#include "platform/testing/ui_test_support.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A control that sends its parent what controls send: WM_COMMAND with a
// code, WM_NOTIFY with a header, WM_DRAWITEM for owner draw.
struct Control : CWnd {
  // Borrowed, not owned. ReflectingControl's handlers dereference it unchecked, so it has to be
  // set before such a message can arrive.
  Lines* log = nullptr;
  // The id goes into the low word and the code into the high word: CBN_SELCHANGE (1) from control
  // 2 gives wParam 0x10002.
  void Command(WORD code) {
    GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code),
                             reinterpret_cast<LPARAM>(m_hWnd));
  }
  // The header lives on this stack frame, which is enough because SendMessage returns only after
  // the handlers have run. What comes back is the value they left in *result.
  LRESULT Notify(UINT code) {
    NMHDR h{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    return GetParent()->SendMessage(WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&h));
  }
};

// Reflects BN_CLICKED to itself (the parent never hears of it), lets
// NM_CLICK pass on after seeing it, and draws its own items.
struct ReflectingControl : Control {
  void OnClicked() { log->push_back("control:clicked"); }
  // FALSE leaves the notification unfinished, yet the 7 stays in the result the parent receives.
  // Parent::OnClick logs that 7 and then overwrites it, so the sender gets 9.
  BOOL OnNotifyClick(NMHDR*, LRESULT* result) {
    log->push_back("control:nm_click");
    *result = 7;
    return FALSE;  // the parent gets it too
  }
  // Messages other than WM_DRAWITEM must go on to the base class, or the reflected entries in the
  // map below would not be reached.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, result);
    log->push_back("control:drawitem " + std::to_string(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemState));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectingControl, Control)
  ON_CONTROL_REFLECT(BN_CLICKED, &ReflectingControl::OnClicked)
  ON_NOTIFY_REFLECT_EX(NM_CLICK, &ReflectingControl::OnNotifyClick)
END_MESSAGE_MAP()

struct Parent : CWnd {
  Lines log;
  void OnOne() { log.push_back("parent:clicked 1"); }
  void OnTwo() { log.push_back("parent:clicked 2"); }
  void OnSelChange() { log.push_back("parent:selchange 2"); }
  // Logs *result before replacing it, which shows what the control left there: 7 after the
  // reflecting one, 0 after the plain one.
  void OnClick(NMHDR* h, LRESULT* result) {
    log.push_back("parent:nm_click " + std::to_string(h->idFrom) + " result " + std::to_string(*result));
    *result = 9;
  }
  // A non-zero answer, so a handled message can be told from an unhandled one, which returns 0.
  LRESULT OnPrivate(WPARAM w, LPARAM l) {
    log.push_back("parent:private " + std::to_string(w) + "," + std::to_string(l));
    return 42;
  }
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    log.push_back("parent:drawitem " + std::to_string(id));
    CWnd::OnDrawItem(id, item);  // offers it to the control
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
  ON_BN_CLICKED(1, &Parent::OnOne)
  ON_BN_CLICKED(2, &Parent::OnTwo)
  ON_CBN_SELCHANGE(2, &Parent::OnSelChange)
  ON_NOTIFY(NM_CLICK, 1, &Parent::OnClick)
  ON_NOTIFY(NM_CLICK, 2, &Parent::OnClick)
  ON_MESSAGE(WM_USER + 1001, &Parent::OnPrivate)
  ON_WM_DRAWITEM()
END_MESSAGE_MAP()

class MessageMaps : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // Set before the windows exist, so that no message can find a null log.
    reflecting.log = plain.log = &parent.log;
    ASSERT_TRUE(reflecting.Create(AfxRegisterWndClass(0), u"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    // The plain one is a window first and a CWnd later, as a dialog's control is.
    HWND h = CreateWindowExW(0, AfxRegisterWndClass(0), u"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                             reinterpret_cast<HMENU>(2), nullptr, nullptr);
    // Finds the existing child by its id and attaches the object to it. Success alone does not say
    // which window was taken, hence the handle comparison that follows.
    ASSERT_TRUE(plain.SubclassDlgItem(2, &parent));
    ASSERT_EQ(plain.m_hWnd, h);
  }
  // Destroying the parent takes its child windows along while the C++ objects are still alive, so
  // the detached handle can be checked before the base fixture is torn down.
  void TearDown() override {
    parent.DestroyWindow();
    EXPECT_EQ(reflecting.m_hWnd, nullptr) << "children let go of their windows";
    UiTest::TearDown();
  }
  // Declared before the controls and therefore destroyed after them, so their log pointers stay
  // valid for their whole lifetime.
  Parent parent;
  ReflectingControl reflecting;
  Control plain;
};

// The parent has an entry for a click from control 1, but "parent:clicked 1" must not appear
// because the reflection consumes it. The plain control reflects nothing, so its codes reach the
// parent.
TEST_F(MessageMaps, CommandsGoToTheControlFirstThenTheParent) {
  reflecting.Command(BN_CLICKED);
  plain.Command(BN_CLICKED);
  plain.Command(CBN_SELCHANGE);
  plain.Command(EN_CHANGE);  // nobody's
  EXPECT_EQ(parent.log, (Lines{"control:clicked", "parent:clicked 2", "parent:selchange 2"}));
}

TEST_F(MessageMaps, NotificationsCarryTheirResult) {
  EXPECT_EQ(reflecting.Notify(NM_CLICK), 9) << "passed on by the _EX reflection, answered by the parent";
  EXPECT_EQ(plain.Notify(NM_CLICK), 9);
  // No map has an entry for this code, so the result stays 0 and nothing is logged.
  EXPECT_EQ(plain.Notify(NM_DBLCLK), 0);
  EXPECT_EQ(parent.log, (Lines{"control:nm_click", "parent:nm_click 1 result 7", "parent:nm_click 2 result 0"}));
}

TEST_F(MessageMaps, OwnerDrawIsOfferedToTheControl) {
  // The state is ODS_SELECTED (1) plus ODS_FOCUS (16), which the control logs as 17.
  DRAWITEMSTRUCT item{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS, reflecting.m_hWnd, nullptr, {}, 0};
  EXPECT_TRUE(parent.SendMessage(WM_DRAWITEM, 1, reinterpret_cast<LPARAM>(&item)));
  // Id and window both change to the plain control. It does not override OnChildNotify, so only
  // the parent's line is added.
  item.CtlID = 2;
  item.hwndItem = plain.m_hWnd;
  parent.SendMessage(WM_DRAWITEM, 2, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(parent.log, (Lines{"parent:drawitem 1", "control:drawitem 17", "parent:drawitem 2"}));
}

TEST_F(MessageMaps, PrivateMessagesReachOnMessage) {
  EXPECT_EQ(parent.SendMessage(WM_USER + 1001, 5, 6), 42);
  EXPECT_EQ(parent.SendMessage(WM_USER + 1002, 5, 6), 0);
  EXPECT_EQ(parent.log, (Lines{"parent:private 5,6"}));
}

// Window messages through the ON_WM_ entries, with the parameters unpacked.
struct Handlers : CWnd {
  Lines log;
  int OnCreate(LPCREATESTRUCT cs) {
    log.push_back("create " + CString(cs->lpszName).ToUtf8());
    return CWnd::OnCreate(cs);
  }
  void OnSize(UINT, int cx, int cy) { log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  void OnKeyDown(UINT key, UINT repeat, UINT) { log.push_back("keydown " + std::to_string(key) + " " + std::to_string(repeat)); }
  void OnChar(UINT ch, UINT, UINT) { log.push_back(std::string("char ") + static_cast<char>(ch)); }
  void OnMouseMove(UINT flags, CPoint p) {
    log.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y) + ((flags & MK_SHIFT) != 0 ? " shift" : ""));
  }
  void OnLButtonUp(UINT, CPoint p) { log.push_back("up " + std::to_string(p.x) + "," + std::to_string(p.y)); }
  void OnKillFocus(CWnd* next) { log.push_back(std::string("killfocus ") + (next == nullptr ? "null" : "window")); }
  void OnActivateApp(BOOL active, DWORD) { log.push_back(std::string("activateapp ") + (active ? "1" : "0")); }
  BOOL OnQueryNewPalette() {
    log.push_back("querynewpalette");
    return FALSE;
  }
  // The comparison holds only if the handle is mapped back to this very object and not to a
  // temporary wrapper.
  void OnPaletteChanged(CWnd* from) { log.push_back(std::string("palettechanged ") + (from == this ? "self" : "other")); }
  void OnNcDestroy() {
    log.push_back("ncdestroy");
    CWnd::OnNcDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Handlers, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_KILLFOCUS()
  ON_WM_ACTIVATEAPP()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST_F(MessageMaps, WindowMessagesUnpackTheirParameters) {
  using namespace qs::automation;
  Handlers w;
  ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), u"h", WS_POPUP | WS_VISIBLE, 100, 100, 50, 40, nullptr, nullptr));
  w.SetFocus();
  Click(ScreenPoint(w.m_hWnd, POINT{5, 6}), kShift);
  Type(u"x");
  PressKey(VK_DOWN);
  // Realizing an own palette on a palette device tells every top-level window.
  QsSetDeviceCap(RASTERCAPS, GetDeviceCaps(nullptr, RASTERCAPS) | RC_PALETTE);
  {
    // The inner scope ends the palette's life after the old one has been selected back, so it is
    // not deleted while the DC still uses it.
    CPalette palette;
    LOGPALETTE lp{0x300, 1, {{1, 2, 3, 0}}};
    palette.CreatePalette(&lp);
    CDC* dc = w.GetDC();
    CPalette* old = dc->SelectPalette(&palette, FALSE);
    dc->RealizePalette();
    dc->SelectPalette(old, FALSE);
    w.ReleaseDC(dc);
  }
  SwitchToOtherApplication();
  // Kept aside because m_hWnd is null once the window is destroyed.
  HWND h = w.m_hWnd;
  w.DestroyWindow();
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(h));
  // Comes after the destruction, so w cannot log another activation, and later tests start with
  // the application active.
  ReturnToApplication();
  // Key 16 is the Shift held for the click, 88 is the X key behind the typed x, and 40 is VK_DOWN.
  // Button-down and key-up leave no line because the map has no entries for them.
  const Lines expected{"create h",       "size 50x40",   "activateapp 1", "querynewpalette", "keydown 16 1",
                       "move 5,6 shift", "up 5,6",       "keydown 88 1",  "char x",          "keydown 40 1",
                       "palettechanged self", "killfocus null", "activateapp 0", "ncdestroy"};
  EXPECT_EQ(w.log, expected);
}

TEST_F(MessageMaps, RuntimeClassesKnowTheirBases) {
  EXPECT_TRUE(parent.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(parent.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_TRUE(parent.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_STREQ(RUNTIME_CLASS(CWnd)->m_lpszClassName, "CWnd");
  // The object comes from the heap and belongs to the caller, so the test deletes it.
  CObject* made = RUNTIME_CLASS(CWnd)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CWnd)));
  delete made;
  EXPECT_EQ(RUNTIME_CLASS(CCmdTarget)->CreateObject(), nullptr) << "only DYNCREATE classes are made";
}

}  // namespace
