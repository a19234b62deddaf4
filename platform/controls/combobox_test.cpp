/*
 * Drives a drop-down list combo box through window messages, mouse clicks and key presses, and
 * checks its return values, its selection, the notifications its parent receives and the pixels it
 * paints. The tests share a fixture that creates the box in a host window and offers small helpers
 * to fill it, read it back and find its open list. A typical test fills the box, acts on it as a
 * program or as a user would, then compares the messages to the parent with an expected sequence.
 * That comparison uses up what it has checked, so a later one in the same test lists only what
 * came after. The last test goes through the CComboBox wrapper instead of raw messages.
 */
#include <platform/controls/combobox.h>

#include "platform/testing/control_test_support.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::Command;
using qs::testing::ExpectedMessage;
using qs::testing::ExpectSequence;
using qs::testing::ForgetMessages;
using qs::testing::Only;
using qs::testing::Picture;
using qs::testing::Sys;
using qs::testing::wparam;

namespace {

// What the combo box (id 8) tells its parent.
ExpectedMessage Said(WORD code) { return {WM_COMMAND, wparam, MAKEWPARAM(8, code)}; }

class Combos : public qs::testing::ControlTest {
 protected:
  // A drop-down list of the given template height (field and open list).
  HWND MakeCombo(DWORD style = CBS_SORT, int height = 150, RECT r = RECT{20, 20, 160, 0}) {
    // The bottom passed in the rectangle is ignored: with top 20 and height 150 it becomes 170.
    // The height covers the field plus the open list; the closed box is only as high as its field.
    r.bottom = r.top + height;
    return Make(u"ComboBox", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | style, r, 8);
  }
  static void Add(HWND combo, const std::vector<std::u16string>& items) {
    for (const auto& s : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
  static std::vector<std::u16string> Items(HWND combo) {
    std::vector<std::u16string> out;
    const int n = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // The length excludes the terminating null. CB_GETLBTEXT writes that null too, and it lands
      // on the string's own terminator, so the buffer needs no extra character.
      std::u16string s(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)), u' ');
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
      out.push_back(s);
    }
    return out;
  }
  static int Sel(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }
  // Finds the list by class name among top-level windows, whichever box it belongs to, so a test
  // should have only one combo list around when it calls this.
  static HWND List() { return FindWindowW(u"ComboLBox", nullptr); }
  static bool Open(HWND combo) { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  // The client point of the list's row, in the middle of the item area.
  static POINT Row(HWND combo, int row) {
    // The row counts from the top of the visible area, not from item 0. With items 13 high, row 2
    // gives y = 2 * 13 + 6 = 32. In a scrolled list the item hit is the top index plus the row.
    const int h = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    return POINT{30, row * h + h / 2};
  }
};

TEST_F(Combos, SortedItemsGoToTheirPlaceAsTheyAreAdded) {
  HWND combo = MakeCombo(CBS_SORT);
  const struct {
    const char16_t* text;
    LRESULT index;
  } adds[] = {{u"Verdana", 0}, {u"arial", 0}, {u"Courier New", 1}, {u"Arial Black", 1}, {u"DejaVu Sans", 3},
              {u"Zapf", 5}, {u"Arial", 1}};
  // The returned index is the place at the moment of adding. The order ignores case, and an equal
  // item goes after the one already there: "Arial" comes last and lands at 1, behind "arial" at 0.
  for (const auto& a : adds) {
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(a.text)), a.index)
        << CString(a.text).ToUtf8();
  }
  EXPECT_EQ(Items(combo), (std::vector<std::u16string>{u"arial", u"Arial", u"Arial Black", u"Courier New",
                                                       u"DejaVu Sans", u"Verdana", u"Zapf"}));
  // Inserting goes where asked, sorted or not; the selection stays on its item.
  SendMessageW(combo, CB_SETCURSEL, 3, 0);
  // Index 3 is "Courier New". Inserting in front of it moves the selection to 4, so that it still
  // names the same item.
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"Zzz")), 0);
  EXPECT_EQ(Sel(combo), 4);
  // An index of -1 appends: eight items are present, so the new one gets index 8. An index beyond
  // the end, such as 20, is refused and adds nothing.
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"End")), 8);
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 20, reinterpret_cast<LPARAM>(u"x")), CB_ERR);
  // Deleting returns the number of items left, here 8 of 9. The selected item slides from 4 down
  // to 3, so the next delete, at 3, hits the selection itself and leaves none.
  EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 0, 0), 8);
  EXPECT_EQ(Sel(combo), 3);
  EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 3, 0), 7);
  EXPECT_EQ(Sel(combo), CB_ERR) << "the selected item went";
  // Seven items remain, so 6 is the last valid index and 7 is refused.
  EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 7, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);

  // Without CBS_SORT, CB_ADDSTRING appends, so the items stay in the order they were added.
  HWND unsorted = Make(u"ComboBox", u"", CBS_DROPDOWNLIST, RECT{20, 60, 160, 200}, 9);
  Add(unsorted, {u"left", u"center", u"right"});
  EXPECT_EQ(Items(unsorted), (std::vector<std::u16string>{u"left", u"center", u"right"}));
  ExpectSequence({}, "none of it is a user's choice");
}

TEST_F(Combos, FindAndSelectByPrefixIgnoringCaseFromAnIndexWrapping) {
  HWND combo = MakeCombo(0);
  Add(combo, {u"Arial", u"Arial Black", u"Courier New", u"DejaVu Sans", u"arial narrow", u"Verdana"});
  const struct {
    UINT message;
    int startAfter;
    const char16_t* text;
    LRESULT found;
  } cases[] = {
      {CB_FINDSTRING, -1, u"ar", 0},
      {CB_FINDSTRING, 0, u"ARIAL", 1},
      {CB_FINDSTRING, 1, u"arial", 4},
      {CB_FINDSTRING, 4, u"arial", 0},        // wraps to the start
      {CB_FINDSTRING, 5, u"Courier", 2},
      {CB_FINDSTRING, -1, u"Times", CB_ERR},
      {CB_FINDSTRING, 99, u"Verdana", 5},     // an index that is no item searches everything
      {CB_FINDSTRING, 0, u"Arial Black Bold", CB_ERR},
      {CB_FINDSTRINGEXACT, -1, u"arial", 0},
      {CB_FINDSTRINGEXACT, 0, u"ARIAL", 0},   // exact, wrapping round to the item itself
      {CB_FINDSTRINGEXACT, -1, u"Arial Bl", CB_ERR},
  };
  // The search begins at the item after startAfter and looks at that item last. For "arial" after
  // 1 it passes "Courier New" and "DejaVu Sans" and stops at 4, "arial narrow"; after 4 it tries
  // "Verdana", wraps and stops at 0.
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessageW(combo, c.message, static_cast<WPARAM>(c.startAfter), reinterpret_cast<LPARAM>(c.text)),
              c.found)
        << CString(c.text).ToUtf8() << " after " << c.startAfter;
  }
  // Selecting: as the style page does, the stored family, then "Arial" from the second item on.
  EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Dej")), 3);
  EXPECT_EQ(Sel(combo), 3);
  EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Tahoma")),
            CB_ERR);
  EXPECT_EQ(Sel(combo), 3) << "a failed search leaves the selection";
  // Starting after item 0 skips the exact "Arial" there, and the prefix match takes "Arial Black"
  // at 1.
  EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(u"Arial")), 1);
  EXPECT_EQ(WindowText(combo), CString(u"Arial Black")) << "the box's text is its selection";
  // Selecting by message is the program's doing, so the parent hears neither CBN_SELCHANGE nor
  // anything else.
  ExpectSequence({});
}

TEST_F(Combos, KeysChooseWhileClosedAndTellTheParentOnlyThen) {
  HWND combo = MakeCombo(CBS_SORT);
  Add(combo, {u"Blue", u"Cyan", u"Azure", u"Black", u"Brown", u"Coral"});  // Azure Black Blue Brown Coral Cyan
  SendMessageW(combo, CB_SETCURSEL, 2, 0);
  SetFocus(combo);
  const struct {
    unsigned key;
    int selection;
  } steps[] = {{VK_DOWN, 3}, {VK_UP, 2}, {VK_RIGHT, 3}, {VK_HOME, 0}, {VK_UP, 0}, {VK_END, 5}, {VK_DOWN, 5},
               {VK_PRIOR, 0}};
  // Eight keys but six changes: VK_UP at 0 and VK_DOWN at 5 have nowhere to go. The sequence below
  // therefore holds six CBN_SELCHANGE after the focus message. Page Up goes from 5 straight to 0,
  // as a page spans at least five items.
  for (const auto& s : steps) {
    PressKey(s.key);
    EXPECT_EQ(Sel(combo), s.selection) << "key " << s.key;
  }
  // Up at the top and Down at the bottom changed nothing, so said nothing.
  ExpectSequence({Said(CBN_SETFOCUS), Said(CBN_SELCHANGE), Said(CBN_SELCHANGE), Said(CBN_SELCHANGE),
                  Said(CBN_SELCHANGE), Said(CBN_SELCHANGE), Said(CBN_SELCHANGE)});
  // First letters: the same letter goes on to the next, wrapping; letters
  // typed together spell the start of an item.
  Type(u"b");
  EXPECT_EQ(Sel(combo), 1);
  // Time must pass between the groups of letters, or the next letter would join those typed
  // before. The second "b" starts afresh from Black at 1 and goes on to Blue at 2.
  Advance(2000);
  Type(u"b");
  EXPECT_EQ(Sel(combo), 2);
  Advance(2000);
  Type(u"bb");
  EXPECT_EQ(Sel(combo), 1) << "Brown, then round to Black";
  Advance(2000);
  // "c" alone would stop at Coral; the "y" that follows at once extends the prefix to "cy" and
  // moves on to Cyan at 5.
  Type(u"cy");
  EXPECT_EQ(Sel(combo), 5);
  Advance(2000);
  Type(u"q");
  EXPECT_EQ(Sel(combo), 5) << "no item starts with it";
}

TEST_F(Combos, ClickOpensTheListBelowAndAClickOnAnItemChoosesIt) {
  HWND combo = MakeCombo(CBS_SORT, 150);
  Add(combo, {u"left", u"center", u"right"});
  RECT box;
  GetWindowRect(combo, &box);
  const int itemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(box.bottom - box.top, SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0))
      << "the box is as high as its field";
  RECT dropped;
  SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  // The dropped rectangle reports the whole template height, box and list together, even though
  // the list shown below is cut down to its three items.
  EXPECT_EQ(dropped.bottom - dropped.top, 150);

  Click(combo);
  EXPECT_EQ(GetFocus(), combo);
  ASSERT_TRUE(Open(combo));
  HWND list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & WS_CHILD, 0) << "a top-level popup";
  EXPECT_EQ(GetWindow(list, GW_OWNER), host);
  // The list holds the mouse capture while open, which is how it learns of clicks outside itself.
  // The focus stays with the combo box and the activation with the host.
  EXPECT_EQ(GetCapture(), list);
  RECT r;
  GetWindowRect(list, &r);
  EXPECT_EQ(r.left, box.left);
  EXPECT_EQ(r.top, box.bottom);
  EXPECT_EQ(r.right, box.right);
  // The extra 2 is the list's frame, one pixel at the top and one at the bottom.
  EXPECT_EQ(r.bottom - r.top, 3 * itemHeight + 2) << "three items need three rows";
  EXPECT_EQ(GetActiveWindow(), host) << "the list does not take the activation";
  EXPECT_EQ(ActiveTopLevel(), host);

  MoveTo(ScreenPoint(list, Row(combo, 2)));
  Click(list, Row(combo, 2));
  EXPECT_FALSE(Open(combo));
  // Closing hides the list window and must not destroy it: the drag further down uses this handle
  // to work out its end point while the list is still closed.
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Sel(combo), 2);
  EXPECT_EQ(WindowText(combo), CString(u"right"));
  // CBN_SELCHANGE comes last, after CBN_CLOSEUP, so a parent that reacts to the new choice finds
  // the list already closed. CBN_SELENDOK marks the closing as a choice; a dismissed list sends
  // CBN_SELENDCANCEL in its place.
  ExpectSequence({Said(CBN_SETFOCUS), Said(CBN_DROPDOWN), Said(CBN_SELENDOK), Said(CBN_CLOSEUP),
                  Said(CBN_SELCHANGE)});

  // Pressing on the box, dragging down to an item and letting go there takes it too.
  Drag(ScreenPoint(combo), ScreenPoint(list, Row(combo, 0)));
  EXPECT_FALSE(Open(combo));
  EXPECT_EQ(Sel(combo), 0);
  ExpectSequence({Said(CBN_DROPDOWN), Said(CBN_SELENDOK), Said(CBN_CLOSEUP), Said(CBN_SELCHANGE)});
}

TEST_F(Combos, NearTheScreensBottomTheListOpensAbove) {
  // The host ends at 340; a screen 360 high leaves no room below the box.
  QsSetSystemMetric(SM_CYSCREEN, 360);
  // The screen height has to be changed before the click, because opening is what decides whether
  // the list goes below or above the box.
  HWND combo = MakeCombo(0, 150, RECT{20, 260, 160, 0});
  Add(combo, {u"6", u"7", u"8", u"9"});
  Click(combo);
  ASSERT_TRUE(Open(combo));
  RECT box, list;
  GetWindowRect(combo, &box);
  GetWindowRect(List(), &list);
  EXPECT_EQ(list.bottom, box.top);
  // Opening upwards keeps the list's size rule, a row for each of the four items plus the two
  // frame pixels; only its bottom edge is now tied to the top of the box.
  EXPECT_EQ(list.bottom - list.top, 4 * static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0)) + 2);
  PressKey(VK_ESCAPE);
}

TEST_F(Combos, ClosingWithoutAChoiceChangesNothing) {
  HWND combo = MakeCombo(CBS_SORT);
  Add(combo, {u"8", u"9", u"10"});
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  Click(combo);
  ASSERT_TRUE(Open(combo));
  // Drops the focus and drop-down messages of the opening click, so the next check sees the
  // closing alone.
  ForgetMessages();
  Click(ScreenPoint(host, POINT{300, 250}));  // outside
  EXPECT_FALSE(Open(combo));
  ExpectSequence({Said(CBN_SELENDCANCEL), Said(CBN_CLOSEUP)});
  Click(combo);
  // The open list must take this click as a dismissal only; if the box also handled it as a fresh
  // press, the list would open again.
  Click(combo);  // the box again closes it
  EXPECT_FALSE(Open(combo));
  PressKey(VK_F4);
  ASSERT_TRUE(Open(combo));
  // Moves only the highlight in the open list. Escape throws that move away, so the selection is
  // still 1.
  PressKey(VK_DOWN);
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(Open(combo));
  EXPECT_EQ(Sel(combo), 1);
  PressKey(VK_DOWN, kAlt);
  ASSERT_TRUE(Open(combo));
  SetFocus(host);
  EXPECT_FALSE(Open(combo)) << "losing the focus closes the list";
  EXPECT_EQ(Sel(combo), 1);
  // Looks at CBN_SELCHANGE alone and expects none, whichever of the ways above closed the list.
  ExpectSequence(Only{Command(CBN_SELCHANGE)}, {}, "closing without a choice");
}

TEST_F(Combos, KeysMoveTheOpenListsHighlightAndReturnTakesIt) {
  HWND combo = MakeCombo(0, 90);  // room for a few rows only
  std::vector<std::u16string> sizes;
  for (int size : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24}) {
    CString text;
    text.Format(u"%d", size);
    sizes.push_back(text.GetString());
  }
  Add(combo, sizes);
  SendMessageW(combo, CB_SETCURSEL, 2, 0);
  SetFocus(combo);
  PressKey(VK_DOWN, kAlt);
  ASSERT_TRUE(Open(combo));
  PressKey(VK_DOWN);
  PressKey(VK_DOWN);
  EXPECT_EQ(Sel(combo), 2) << "the selection waits for Return";
  // Two Downs have moved the highlight from 2 to 4, the item "10". The search for "2" goes on from
  // there and reaches "20" at 12.
  Type(u"2");
  PressKey(VK_RETURN);
  EXPECT_FALSE(Open(combo));
  EXPECT_EQ(Sel(combo), 12) << "the first item starting with 2 after the highlight";
  // The highlight moved three times, yet the parent hears of one change, when Return takes it.
  ExpectSequence(Only{Command(CBN_SELCHANGE)}, {Said(CBN_SELCHANGE)});
  PressKey(VK_F4);
  PressKey(VK_END);
  // F4 on an open list closes it and takes the highlighted item, unlike Escape: End put the
  // highlight on 14, and 14 becomes the selection.
  PressKey(VK_F4);
  EXPECT_EQ(Sel(combo), 14);
}

TEST_F(Combos, TheScrollBarOfALongListScrollsIt) {
  HWND combo = MakeCombo(0, 21 + 5 * 13 + 2);
  std::vector<std::u16string> items;
  for (int i = 0; i < 20; ++i) items.push_back(std::u16string(u"Item ") + static_cast<char16_t>(u'A' + i));
  Add(combo, items);
  Click(combo);
  HWND list = List();
  ASSERT_TRUE(Open(combo));
  RECT client;
  GetClientRect(list, &client);
  // The row count is measured from the open list rather than fixed, since the list may fit its
  // height to whole rows. The checks below need only that some items, but not all 20, are visible.
  const int rows = client.bottom / static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  EXPECT_GE(rows, 4);
  EXPECT_LT(rows, 20);
  EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL, 0);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // The scroll bar lies inside the list's client area, along its right edge, so client coordinates
  // reach it. This point is in the middle of the bar's width and just above its bottom end.
  const POINT downArrow{client.right - bar / 2, client.bottom - 4};
  Click(list, downArrow);
  Click(list, downArrow);
  EXPECT_TRUE(Open(combo)) << "scrolling keeps the list open";
  EXPECT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), 2);
  // Dragging the scroll box to the bottom shows the last items.
  const POINT thumb{client.right - bar / 2, GetSystemMetrics(SM_CYVSCROLL) + 6};
  // The drag starts just below the up arrow, on the scroll box, and ends 40 pixels below the list.
  // The position stops at its maximum, 20 - rows: with 5 visible rows the top item would be 15.
  Drag(ScreenPoint(list, thumb), ScreenPoint(list, POINT{thumb.x, client.bottom + 40}));
  EXPECT_EQ(SendMessageW(combo, CB_GETTOPINDEX, 0, 0), 20 - rows);
  Picture p(list);
  // Window coordinates: the frame is a pixel wide.
  const RECT barArea{client.right - bar + 1, 1, client.right + 1, client.bottom + 1};
  EXPECT_GT(p.Count(Sys(COLOR_BTNTEXT), barArea), 10) << "the arrows";
  EXPECT_GT(p.Count(Sys(COLOR_SCROLLBAR), barArea), bar * 10) << "the track and the scroll box";
  qs::testing::Shot(list, "combo_list_scrolled");
  // The last visible row is item (20 - rows) + (rows - 1) = 19, so the click must add the scroll
  // position to the row.
  Click(list, Row(combo, rows - 1));
  EXPECT_EQ(Sel(combo), 19);
}

TEST_F(Combos, LooksLikeADropDownList) {
  HWND combo = MakeCombo(CBS_SORT);
  Add(combo, {u"Arial", u"Courier New", u"Verdana"});
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  // Painting has to be finished before the picture is taken, or the pixels checked below would be
  // stale.
  PumpUntilIdle();
  {
    Picture p(combo);
    EXPECT_EQ(p.At(0, 0), Sys(COLOR_BTNSHADOW)) << "sunken edge";
    EXPECT_EQ(p.At(1, 1), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(p.At(139, p.height() - 1), Sys(COLOR_BTNHIGHLIGHT));
    // The button at the right end: raised, with the arrow.
    const int bx = 140 - 2 - GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(p.At(bx + 1, 3), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_GT(p.Count(Sys(COLOR_BTNTEXT), RECT{bx, 2, 138, p.height() - 2}), 5) << "the arrow";
    const RECT text = p.InkWithin(RECT{2, 2, bx, p.height() - 2}, Sys(COLOR_WINDOW));
    EXPECT_LE(text.left, 6) << "the selection's text at the left";
  }
  SetFocus(combo);
  PumpUntilIdle();
  Picture focused(combo);
  EXPECT_GT(focused.Count(Sys(COLOR_HIGHLIGHT)), 100) << "the focused selection is highlighted";
  qs::testing::Shot(combo, "combo_focused");
  Click(combo);
  qs::testing::Shot(nullptr, "combo_open_screen");
  // The list is a window of its own, so it needs its own picture, taken while it is open.
  Picture list(List());
  EXPECT_EQ(list.At(0, 0), Sys(COLOR_WINDOWFRAME)) << "a thin black frame";
  EXPECT_GT(list.Count(Sys(COLOR_HIGHLIGHT)), 50) << "the selected item highlighted";
  PressKey(VK_ESCAPE);
}

// --- CComboBox ---

TEST_F(Combos, WrapperCallsTheBoxesMessages) {
  CComboBox box;
  ASSERT_TRUE(box.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 150, 160), CWnd::FromHandle(host),
                         30));
  EXPECT_EQ(box.AddString(u"Tahoma"), 0);
  EXPECT_EQ(box.AddString(u"Arial"), 0);
  // As with the message, -1 appends without sorting; "Zeta" would come last either way.
  EXPECT_EQ(box.InsertString(-1, u"Zeta"), 2);
  EXPECT_EQ(box.GetCount(), 3);
  // Adding items selects nothing by itself.
  EXPECT_EQ(box.GetCurSel(), CB_ERR);
  EXPECT_EQ(box.SelectString(-1, u"ta"), 1);
  EXPECT_EQ(box.GetCurSel(), 1);
  CString text;
  box.GetLBText(1, text);
  EXPECT_EQ(text, CString(u"Tahoma"));
  WCHAR buffer[16];
  // Returns the number of characters copied, not counting the terminating null.
  EXPECT_EQ(box.GetLBText(0, buffer), 5);
  EXPECT_EQ(std::u16string(buffer), u"Arial");
  EXPECT_EQ(box.GetLBTextLen(2), 4);
  EXPECT_EQ(box.GetLBTextLen(3), CB_ERR);
  // A bad index must clear the string, which still holds "Tahoma" from the call above.
  box.GetLBText(7, text);
  EXPECT_TRUE(text.IsEmpty());
  // The search starts after item 0, finds no other "a" and wraps back to "Arial" itself.
  EXPECT_EQ(box.FindString(0, u"a"), 0);
  EXPECT_EQ(box.FindStringExact(-1, u"zeta"), 2);
  EXPECT_EQ(box.SetItemData(2, 77), CB_OKAY);
  EXPECT_EQ(box.GetItemData(2), 77u);
  // An index out of range fails and also clears the selection, which was 1. A failed search by
  // text, in contrast, leaves the selection alone.
  EXPECT_EQ(box.SetCurSel(5), CB_ERR);
  EXPECT_EQ(box.GetCurSel(), CB_ERR);
  EXPECT_EQ(box.DeleteString(0), 2);
  box.ShowDropDown(TRUE);
  EXPECT_TRUE(box.GetDroppedState());
  box.ShowDropDown(FALSE);
  EXPECT_FALSE(box.GetDroppedState());
  box.ResetContent();
  EXPECT_EQ(box.GetCount(), 0);
  box.DestroyWindow();
}

}  // namespace
