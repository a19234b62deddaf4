/*
 * Checks the window tree on a small dialog built anew for each test: tab and group order, sibling
 * links and ids, texts and class names, the lookups of qs::automation, and the mapping of
 * coordinates. The order in which SetUp creates the controls matters, because it is both their tab
 * order and their z-order, and the expected results follow from it. The rectangles matter as well,
 * since the coordinate test adds up their offsets. A test that destroys the dialog puts another in
 * its place for TearDown.
 */
#include "platform/testing/ui_test_support.h"

#include <vector>

using qs::testing::MakeChild;
using qs::testing::MakeTop;

namespace {

class WindowTree : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dialog = MakeTop(u"dialog", RECT{100, 50, 400, 250});
    // In tab order: an edit, a label, a disabled button, a hidden one, two
    // buttons of a group, and a page whose controls join the dialog's.
    edit = MakeChild(dialog, u"edit", RECT{10, 10, 110, 30}, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    label = MakeChild(dialog, u"label", RECT{10, 40, 110, 60}, -1);
    disabled = MakeChild(dialog, u"disabled", RECT{10, 70, 60, 90}, 11, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED);
    hidden = MakeChild(dialog, u"hidden", RECT{70, 70, 110, 90}, 12, WS_CHILD | WS_TABSTOP);
    first = MakeChild(dialog, u"first", RECT{120, 10, 170, 30}, 13, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP);
    second = MakeChild(dialog, u"second", RECT{120, 40, 170, 60}, 14, WS_CHILD | WS_VISIBLE);
    page = MakeChild(dialog, u"page", RECT{180, 0, 300, 200}, 15);
    // With this style the tab order enters the page, and the page itself drops out of it.
    SetWindowLongPtrW(page, GWL_EXSTYLE, WS_EX_CONTROLPARENT);
    // WS_GROUP here ends the group begun by first, because this control directly follows second
    // once the page is replaced by its contents.
    onPage = MakeChild(page, u"on page", RECT{5, 5, 50, 25}, 16, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP);
  }
  void TearDown() override {
    DestroyWindow(dialog);
    UiTest::TearDown();
  }
  HWND dialog, edit, label, disabled, hidden, first, second, page, onPage;
};

TEST_F(WindowTree, TabOrderSkipsWhatCannotTakeTheFocusAndWraps) {
  struct Case {
    HWND from;
    BOOL previous;
    HWND expected;
    const char* what;
  };
  // The tab list is edit 0, label 1, disabled 2, hidden 3, first 4, second 5, onPage 6. From edit,
  // Tab rejects 1 to 3 and stops at 4; from first it rejects 5 and stops at 6.
  const Case cases[] = {
      {edit, FALSE, first, "past the label, the disabled and the hidden one"},
      {first, FALSE, onPage, "second has no tab stop; the page's control is the dialog's"},
      {onPage, FALSE, edit, "wraps to the first"},
      {edit, TRUE, onPage, "back wraps to the last"},
      {nullptr, FALSE, edit, "from nothing, Tab starts at the first"},
      {nullptr, TRUE, onPage, "and Shift+Tab at the last"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetNextDlgTabItem(dialog, c.from, c.previous), c.expected) << c.what;
  // A group runs from its WS_GROUP control to the next one.
  EXPECT_EQ(GetNextDlgGroupItem(dialog, first, FALSE), second);
  // The group is only first and second, so the step after second wraps back instead of going on to
  // the page.
  EXPECT_EQ(GetNextDlgGroupItem(dialog, second, FALSE), first);
}

TEST_F(WindowTree, ChildrenKeepCreationOrderAndIds) {
  EXPECT_EQ(GetWindow(dialog, GW_CHILD), edit);
  EXPECT_EQ(GetWindow(edit, GW_HWNDNEXT), label);
  // The page was the last direct child created; the control on it belongs to the page's own list.
  EXPECT_EQ(GetWindow(edit, GW_HWNDLAST), page);
  EXPECT_EQ(GetWindow(edit, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetDlgItem(dialog, 13), first);
  EXPECT_EQ(GetDlgItem(dialog, 16), nullptr) << "only direct children";
  EXPECT_EQ(GetDlgCtrlID(onPage), 16);
  EXPECT_EQ(GetParent(onPage), page);
  EXPECT_TRUE(IsChild(dialog, onPage));
  EXPECT_EQ(GetAncestor(onPage, GA_ROOT), dialog);
  // A popup's parent is its owner.
  HWND popup = CreateWindowExW(0, qs::testing::RecordingClass(), u"popup", WS_POPUP, 0, 0, 10, 10, onPage, nullptr,
                               nullptr, nullptr);
  // The popup was created with onPage as its owner, but the owner recorded is the top-level window
  // that onPage belongs to.
  EXPECT_EQ(GetParent(popup), dialog);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), dialog);
  DestroyWindow(dialog);
  EXPECT_FALSE(IsWindow(popup)) << "owned windows go with their owner";
  // Gives TearDown a live window to destroy.
  dialog = MakeTop(u"again", RECT{0, 0, 1, 1});
}

TEST_F(WindowTree, TextsAndClassNames) {
  WCHAR buffer[8];
  // Size 3 leaves room for two characters and the null.
  EXPECT_EQ(GetWindowTextW(edit, buffer, 3), 2) << "cut to the buffer";
  EXPECT_EQ(CString(buffer), CString(u"ed"));
  EXPECT_TRUE(SetWindowTextW(edit, u"new text"));
  EXPECT_EQ(GetWindowTextLengthW(edit), 8);
  EXPECT_EQ(qs::automation::WindowText(edit), CString(u"new text"));
  // The class name is longer than the buffer, so seven characters and the null are stored.
  EXPECT_EQ(GetClassNameW(edit, buffer, 8), 7);
  EXPECT_EQ(CString(buffer), CString(u"QsTestR"));
  SetDlgItemTextW(dialog, 13, u"&Add...");
  EXPECT_EQ(qs::automation::FindControl(dialog, u"Add..."), first) << "found as shown";
  EXPECT_EQ(qs::automation::FindControl(dialog, u"&Add..."), first) << "and as written";
  // Unlike GetDlgItem, this lookup also goes into the page.
  EXPECT_EQ(qs::automation::FindControlById(dialog, 16), onPage);
}

TEST_F(WindowTree, ShownControlsAreFoundOnlyWhereAUserSeesThem) {
  using namespace qs::automation;
  EXPECT_EQ(FindControl(dialog, u"hidden"), hidden);
  EXPECT_EQ(FindShownControl(dialog, u"hidden"), nullptr);
  EXPECT_EQ(FindShownControlById(dialog, 12), nullptr);
  EXPECT_EQ(FindShownControl(dialog, u"on page"), onPage);
  // The control on the page keeps its own WS_VISIBLE, so the checks below pass only if the lookup
  // considers the ancestors too.
  ShowWindow(page, SW_HIDE);
  EXPECT_EQ(FindShownControl(dialog, u"on page"), nullptr) << "inside a hidden page";
  EXPECT_EQ(FindShownControlById(dialog, 16), nullptr);
  EXPECT_EQ(FindControlById(dialog, 16), onPage);
  EXPECT_EQ(FindShownControlByClass(dialog, qs::testing::RecordingClass(), 0), edit);
}

TEST_F(WindowTree, CoordinatesMapBetweenWindowsAndScreen) {
  POINT p{5, 5};
  ClientToScreen(onPage, &p);
  // The offsets of dialog, page and control plus the point itself: 290 across and 60 down.
  EXPECT_EQ(p.x, 100 + 180 + 5 + 5);
  EXPECT_EQ(p.y, 50 + 0 + 5 + 5);
  ScreenToClient(edit, &p);
  // The edit's corner is at 100 + 10 = 110 across and 50 + 10 = 60 down on the screen.
  EXPECT_EQ(p.x, 290 - 110);
  EXPECT_EQ(p.y, 60 - 60);
  RECT r{0, 0, 10, 10};
  // A RECT is passed as its two corner points. The control lies at (185, 5) in the dialog, so left
  // becomes 185 and bottom 10 + 5 = 15.
  MapWindowPoints(onPage, dialog, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 185);
  EXPECT_EQ(r.bottom, 15);
  MoveWindow(page, 150, 20, 100, 100, TRUE);
  GetWindowRect(onPage, &r);
  EXPECT_EQ(r.left, 100 + 150 + 5);
  EXPECT_EQ(r.top, 50 + 20 + 5);
  // The page now lies partly under `first`, created before it and so above it.
  EXPECT_EQ(WindowFromPoint(POINT{r.left + 1, r.top + 1}), first);
  // On the screen the control covers 255 to 300 across and 75 to 95 down, and first covers 220 to
  // 270 and 60 to 80. The point (256, 76) lies in both and goes to the upper one, while (299, 76)
  // lies in the control alone.
  EXPECT_EQ(WindowFromPoint(POINT{r.right - 1, r.top + 1}), onPage);
  // A client edge takes two pixels each side off the client area.
  SetWindowLongPtrW(edit, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
  GetClientRect(edit, &r);
  EXPECT_EQ(r.right, 100 - 4);
  EXPECT_EQ(r.bottom, 20 - 4);
}

}  // namespace
