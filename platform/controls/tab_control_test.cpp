/*
 * Tests the tab control as its users and its parent see it. The fixture builds a control with id
 * 100 in a host window, the tests send it clicks, keys and messages, and then compare the
 * notifications the parent received, in order. Other tests check the geometry, read pixels from a
 * picture of the control, and go through CTabCtrl. Positions are taken from TCM_GETITEMRECT where
 * they depend on the font.
 */
#include <platform/controls/tab_control.h>

#include "platform/testing/control_test_support.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::AnswerNotification;
using qs::testing::ExpectedMessage;
using qs::testing::ExpectSequence;
using qs::testing::Note;
using qs::testing::Notified;
using qs::testing::Only;
using qs::testing::Picture;
using qs::testing::Sys;

namespace {

// What the tab control (id 100) tells its parent.
ExpectedMessage Said(UINT code) { return Notified(code).From(100); }
const ExpectedMessage kChanging = Said(TCN_SELCHANGING), kChange = Said(TCN_SELCHANGE), kClick = Said(NM_CLICK);

class Tabs : public qs::testing::ControlTest {
 protected:
  // Makes the control at 10, 10 with a size of 350 by 240, assuming Make takes a left, top, right
  // and bottom rectangle. Tab i carries the param 100 + i, so a test can tell which tab an answer
  // belongs to.
  HWND MakeTabs(std::vector<const char16_t*> names = {u"Images", u"Style", u"Help"}) {
    HWND tabs = Make(u"SysTabControl32", u"", WS_TABSTOP, RECT{10, 10, 360, 250});
    for (size_t i = 0; i < names.size(); ++i) {
      TCITEMW item{};
      item.mask = TCIF_TEXT | TCIF_PARAM;
      item.pszText = const_cast<LPWSTR>(names[i]);
      item.lParam = static_cast<LPARAM>(100 + i);
      SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    PumpUntilIdle();
    return tabs;
  }
  // The tab's unselected rectangle in client coordinates, also when the tab is selected.
  static RECT ItemRect(HWND tabs, int i) {
    RECT r{};
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  static POINT Centre(RECT r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  static int Sel(HWND tabs) { return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)); }
};

TEST_F(Tabs, ClickingATabAsksTheParentThenSwitches) {
  HWND tabs = MakeTabs();
  EXPECT_EQ(Sel(tabs), 0) << "the first tab comes selected";
  Click(tabs, Centre(ItemRect(tabs, 1)));
  EXPECT_EQ(Sel(tabs), 1);
  EXPECT_EQ(GetFocus(), tabs);
  // The parent is asked before the switch and told after it, both on the press; the click follows
  // on release.
  ExpectSequence({kChanging, kChange, kClick});
  Click(tabs, Centre(ItemRect(tabs, 1)));
  ExpectSequence({kClick}, "the selected tab again changes nothing");
  Click(tabs, POINT{200, 150});
  ExpectSequence({}, "the display area is no tab");

  // A parent that says no keeps the page.
  AnswerNotification(TCN_SELCHANGING, TRUE);
  // The refused press leaves tab 1 selected and sends no TCN_SELCHANGE, yet the release still
  // reports a click.
  Click(tabs, Centre(ItemRect(tabs, 2)));
  EXPECT_EQ(Sel(tabs), 1);
  ExpectSequence({kChanging, kClick});
}

TEST_F(Tabs, CtrlTabGoesRoundArrowsStopAtTheEnds) {
  HWND tabs = MakeTabs();
  SetFocus(tabs);
  // The steps build on one another, starting from tab 0, so their order matters.
  const struct {
    unsigned key;
    unsigned modifiers;
    int selection;
  } steps[] = {
      {VK_TAB, kControl, 1}, {VK_TAB, kControl, 2}, {VK_TAB, kControl, 0}, {VK_TAB, kControl | kShift, 2},
      {VK_NEXT, kControl, 0}, {VK_PRIOR, kControl, 2}, {VK_RIGHT, kNone, 2}, {VK_LEFT, kNone, 1},
      {VK_LEFT, kNone, 0}, {VK_LEFT, kNone, 0},
  };
  for (const auto& s : steps) {
    PressKey(s.key, s.modifiers);
    EXPECT_EQ(Sel(tabs), s.selection) << "key " << s.key << " modifiers " << s.modifiers;
  }
  // Of the ten steps, Right on the last tab and the final Left on the first move nothing, which
  // leaves eight changes.
  ExpectSequence(Only{Note(TCN_SELCHANGE)}, std::vector<ExpectedMessage>(8, kChange), "each step that moved");
  EXPECT_EQ(SendMessageW(tabs, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(Tabs, ProgramsSelectWithoutNotifying) {
  HWND tabs = MakeTabs();
  // The reply is the previous selection, tab 0. The index 7 on the next line is out of range and
  // must leave tab 2 selected.
  EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 2, 0), 0);
  EXPECT_EQ(SendMessageW(tabs, TCM_SETCURSEL, 7, 0), -1);
  EXPECT_EQ(Sel(tabs), 2);
  ExpectSequence({});
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  WCHAR text[16];
  TCITEMW item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text;
  item.cchTextMax = 16;
  ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_EQ(std::u16string(text), u"Style");
  EXPECT_EQ(item.lParam, 101);
  ASSERT_TRUE(SendMessageW(tabs, TCM_DELETEITEM, 0, 0));
  // Tab 2 was selected, and with tab 0 gone the same tab has index 1.
  EXPECT_EQ(Sel(tabs), 1) << "the selected tab keeps its selection as others go";
}

TEST_F(Tabs, TabsInARowAndTheDisplayAreaInsideTheFrame) {
  HWND tabs = MakeTabs();
  const RECT a = ItemRect(tabs, 0), b = ItemRect(tabs, 1), c = ItemRect(tabs, 2);
  EXPECT_EQ(a.right, b.left);
  EXPECT_EQ(b.right, c.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_GT(a.right - a.left, b.right - b.left) << "\"Images\" is wider than \"Style\"";
  TCHITTESTINFO hit{Centre(c), 0};
  EXPECT_EQ(SendMessageW(tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
  EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_ONITEMLABEL));
  RECT area{0, 0, 350, 240};
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  EXPECT_GT(area.top, a.bottom);
  EXPECT_GT(area.left, 1);
  EXPECT_LT(area.right, 349);
  EXPECT_LT(area.bottom, 239);
  // Enlarging the shrunk area must give back exactly the rectangle it came from.
  SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 350);
  EXPECT_EQ(area.bottom, 240);
}

TEST_F(Tabs, SelectedTabStandsOutAndJoinsTheFrame) {
  HWND tabs = MakeTabs();
  // A page in the display area, made after the tab control as a sheet does.
  RECT area{0, 0, 350, 240};
  // Asking the control for its display area keeps the page clear of the frame, whatever the font's
  // height. The offset then moves it from the control's coordinates to the host's.
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  OffsetRect(&area, 10, 10);
  HWND page = Make(u"Static", u"page", SS_LEFT | SS_BLACKRECT, area, 50);
  // Repainting the control after the page exists is what would show it drawing over the page.
  InvalidateRect(tabs, nullptr, TRUE);
  PumpUntilIdle();
  Picture p(tabs);
  const RECT sel = ItemRect(tabs, 0), other = ItemRect(tabs, 1);
  const int x = (sel.left + sel.right) / 2, ox = (other.left + other.right) / 2;
  // The reported rectangle is the unselected one; the selected tab is drawn two rows higher, so
  // its top line lies at sel.top - 2.
  EXPECT_EQ(p.At(x, sel.top - 2), Sys(COLOR_BTNHIGHLIGHT)) << "the selected tab is higher";
  EXPECT_EQ(p.At(ox, other.top - 2), Sys(COLOR_BTNFACE));
  EXPECT_EQ(p.At(ox, other.top), Sys(COLOR_BTNHIGHLIGHT));
  // The row at other.bottom is the frame's first one, since a rectangle's bottom lies just outside
  // it.
  EXPECT_EQ(p.At(ox, other.bottom), Sys(COLOR_BTNHIGHLIGHT)) << "the frame's top line under other tabs";
  EXPECT_EQ(p.At(x, sel.bottom), Sys(COLOR_BTNFACE)) << "and not under the selected one";
  EXPECT_EQ(p.At(0, 150), Sys(COLOR_BTNHIGHLIGHT));
  // The control is 350 wide, so column 349 is the outer ring's right side and 348 the inner
  // ring's.
  EXPECT_EQ(p.At(349, 150), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(p.At(348, 150), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(p.At(175, 239), Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(Picture(page).At(5, 5), Sys(COLOR_WINDOWFRAME)) << "the page is not painted over";
  SetFocus(tabs);
  PumpUntilIdle();
  Picture focused(tabs);
  int dots = 0;
  // The focus rectangle starts three rows below the raised top, at sel.top - 2 + 3, which is the
  // row compared here. Its dots show as pixels that differ from the picture taken without focus.
  for (int i = sel.left; i < sel.right; ++i) dots += focused.At(i, sel.top + 1) != p.At(i, sel.top + 1) ? 1 : 0;
  EXPECT_GT(dots, 5) << "the focus rectangle on the selected tab";
  qs::testing::Shot(host, "tabs");
}

TEST_F(Tabs, WrapperInsertsAndReads) {
  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(10, 10, 300, 200), CWnd::FromHandle(host), 100));
  EXPECT_EQ(tabs.InsertItem(0, u"Style"), 0);
  EXPECT_EQ(tabs.InsertItem(0, u"Images"), 0);
  // An index past the end appends, and the reply is the place actually taken.
  EXPECT_EQ(tabs.InsertItem(9, u"Last"), 2);
  EXPECT_EQ(tabs.GetItemCount(), 3);
  // "Style" was selected as the first tab and moved to 1 when "Images" was put before it.
  EXPECT_EQ(tabs.GetCurSel(), 1) << "the first tab inserted stays selected as others come before it";
  EXPECT_EQ(tabs.SetCurSel(0), 1);
  WCHAR text[8];
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // Room for four characters counts the closing null, so three letters of "Images" remain.
  item.cchTextMax = 4;
  ASSERT_TRUE(tabs.GetItem(0, &item));
  EXPECT_EQ(std::u16string(text), u"Ima") << "cut to the buffer";
  RECT r;
  EXPECT_TRUE(tabs.GetItemRect(2, &r));
  EXPECT_FALSE(tabs.GetItemRect(3, &r));
  CRect display(0, 0, 290, 190);
  tabs.AdjustRect(FALSE, &display);
  // The failed call for tab 3 wrote nothing, so r still holds the rectangle of tab 2.
  EXPECT_GT(display.top, r.bottom);
  EXPECT_EQ(tabs.GetRowCount(), 1);
  tabs.SetCurFocus(2);
  EXPECT_EQ(tabs.GetCurSel(), 2);
  // One pair only: it comes from SetCurFocus, as the inserts and SetCurSel above notify nobody.
  ExpectSequence({kChanging, kChange});
  EXPECT_TRUE(tabs.DeleteAllItems());
  EXPECT_EQ(tabs.GetCurSel(), -1);
  tabs.DestroyWindow();
}

}  // namespace
