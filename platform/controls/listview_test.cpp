#include "platform/testing/control_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ClientPixel;
using qs::testing::AnswerNotification;
using qs::testing::ExpectedMessage;
using qs::testing::ExpectSequence;
using qs::testing::ForgetMessages;
using qs::testing::Note;
using qs::testing::NotificationsOf;
using qs::testing::Notified;
using qs::testing::Only;
using Rows = std::vector<int>;

namespace {

constexpr int kListId = 287;
constexpr DWORD kImagesPageStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;

// A list as the images page has it: report view, selection shown always,
// no sorting header, several rows selectable, a border, full-row
// selection; four columns of which the last two start hidden.
class ListView : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    qs::testing::WatchControlReports();
    top = qs::testing::MakeParent(RECT{20, 20, 420, 260});
    elsewhere = qs::testing::MakeFocusable(top, RECT{320, 10, 390, 30}, 1);
    Make(kImagesPageStyle);
  }
  void TearDown() override {
    ctrl.Detach();
    DestroyWindow(top);
    UiTest::TearDown();
  }

  void Make(DWORD style, RECT where = RECT{10, 10, 310, 210}) {
    if (list != nullptr) {
      ctrl.Detach();
      DestroyWindow(list);
    }
    list = qs::testing::MakeControl(top, WC_LISTVIEWW, style, where, kListId);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(ctrl.Attach(list));
    CRect client;
    ctrl.GetClientRect(&client);
    const int half = (client.Width() - 4 * GetSystemMetrics(SM_CXBORDER)) / 2;
    ctrl.InsertColumn(0, u"Image", LVCFMT_LEFT, half);
    ctrl.InsertColumn(1, u"Thumbnail", LVCFMT_LEFT, half);
    ctrl.InsertColumn(2, u"Title", LVCFMT_LEFT, 0);
    ctrl.InsertColumn(3, u"Description", LVCFMT_LEFT, 0);
    ctrl.SetExtendedStyle(ctrl.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  }

  void AddRows(int n) {
    for (int i = ctrl.GetItemCount(), end = i + n; i < end; ++i) {
      CString image, thumb, title;
      image.Format(u"image%d.jpg", i);
      thumb.Format(u"thumb%d.jpg", i);
      title.Format(u"Title %d", i);
      const int row = ctrl.InsertItem(i, image);
      ctrl.SetItemText(row, 1, thumb);
      ctrl.SetItemText(row, 2, title);
      ctrl.SetItemText(row, 3, u"About it");
    }
    PumpUntilIdle();
  }

  // The middle of a row's cell in a column, in client coordinates.
  POINT Cell(int row, int column = 0) const {
    CRect r;
    ctrl.GetSubItemRect(row, column, LVIR_BOUNDS, r);
    if (column == 0) r.right = r.left + ctrl.GetColumnWidth(0);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void ClickRow(int row, unsigned modifiers = kNone) { Click(list, Cell(row), modifiers); }

  Rows Selected() const {
    Rows out;
    for (int i = ctrl.GetNextItem(-1, LVNI_SELECTED); i != -1; i = ctrl.GetNextItem(i, LVNI_SELECTED)) out.push_back(i);
    return out;
  }
  int Focused() const { return ctrl.GetNextItem(-1, LVNI_FOCUSED); }
  HWND Header() { return ctrl.GetHeaderCtrl()->GetSafeHwnd(); }

  HWND top = nullptr;
  HWND elsewhere = nullptr;
  HWND list = nullptr;
  CListCtrl ctrl;
};

TEST_F(ListView, ClicksSelectOneRowCtrlTogglesShiftSelectsARange) {
  AddRows(6);
  struct Step {
    int row;  // -1: below the last row
    unsigned modifiers;
    Rows selected;
    int focused;
  };
  const Step steps[] = {
      {1, kNone, {1}, 1},
      {3, kControl, {1, 3}, 3},
      {1, kControl, {3}, 1},              // toggled off; the range now starts at 1
      {4, kShift, {1, 2, 3, 4}, 4},       // from the last plain or Ctrl click
      {2, kShift, {1, 2}, 2},             // still from 1, replacing the range
      {0, kNone, {0}, 0},
      {2, kShift | kControl, {0, 1, 2}, 2},
      {5, kControl, {0, 1, 2, 5}, 5},
      {-1, kControl, {0, 1, 2, 5}, 5},    // Ctrl+click on no row changes nothing
      {-1, kNone, {}, 5},                 // a plain one clears the selection
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("click on row " + std::to_string(s.row) + " modifiers " + std::to_string(s.modifiers));
    Advance(GetDoubleClickTime() + 1);  // each a click of its own
    if (s.row >= 0) {
      ClickRow(s.row, s.modifiers);
    } else {
      CRect client;
      ctrl.GetClientRect(&client);
      Click(list, POINT{40, client.bottom - 4}, s.modifiers);
    }
    EXPECT_EQ(Selected(), s.selected);
    EXPECT_EQ(Focused(), s.focused);
    EXPECT_EQ(GetFocus(), list);
  }
}

TEST_F(ListView, SingleSelectionKeepsOneRowWhateverTheKeys) {
  Make(kImagesPageStyle | LVS_SINGLESEL);
  AddRows(4);
  ClickRow(0);
  ClickRow(2, kControl);
  EXPECT_EQ(Selected(), Rows{2});
  ClickRow(3, kShift);
  EXPECT_EQ(Selected(), Rows{3});
  ctrl.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(Selected(), Rows{1});
  ctrl.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);  // not all at once
  EXPECT_EQ(Selected(), Rows{1});
}

TEST_F(ListView, StatesChangeUnderTheirMaskAndTheParentHearsOfEach) {
  AddRows(5);
  ForgetMessages();
  ctrl.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(ctrl.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  ctrl.SetItemState(2, 0, LVIS_FOCUSED);  // the selection stays
  EXPECT_EQ(ctrl.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED));
  ctrl.SetItemState(4, LVIS_FOCUSED, LVIS_FOCUSED);
  ctrl.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);  // one focused item at a time
  EXPECT_EQ(Focused(), 1);
  EXPECT_EQ(ctrl.GetItemState(4, LVIS_FOCUSED), 0u);
  const auto changed = [](int row, UINT from, UINT to) {
    return Notified(LVN_ITEMCHANGED).From(kListId).Item(row).States(from, to);
  };
  ExpectSequence(Only{NotificationsOf(LVN_FIRST)},
                 {changed(2, 0, LVIS_SELECTED | LVIS_FOCUSED), changed(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED),
                  changed(4, 0, LVIS_FOCUSED), changed(1, 0, LVIS_FOCUSED), changed(4, LVIS_FOCUSED, 0)});

  ctrl.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(ctrl.GetSelectedCount(), 5u);
  ctrl.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(Selected(), Rows{});
  EXPECT_FALSE(ctrl.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED));
  EXPECT_EQ(ctrl.GetItemState(9, LVIS_SELECTED), 0u);
}

// A search of GetNextItem: from where, for what, what it finds.
struct Case {
  int start;
  int flags;
  int found;
};

// The parent hears of every row a click changes, in row order: those that
// lose the selection, the one that gains it, then the focus moving; rows
// far from the click and out of view included.
TEST_F(ListView, AClickAmongSpreadSelectedRowsChangesEachInRowOrder) {
  AddRows(40);
  for (int row : {3, 17, 25, 38}) ctrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  ctrl.SetItemState(17, LVIS_FOCUSED, LVIS_FOCUSED);
  ctrl.SetSelectionMark(17);
  constexpr UINT kS = LVIS_SELECTED, kF = LVIS_FOCUSED;
  const auto changed = [](int row, UINT from, UINT to) {
    return Notified(LVN_ITEMCHANGED).From(kListId).Item(row).States(from, to);
  };
  ForgetMessages();
  ClickRow(5);
  ExpectSequence(Only{Note(LVN_ITEMCHANGED)},
                 {changed(3, kS, 0), changed(17, kS | kF, kF), changed(25, kS, 0), changed(38, kS, 0),
                  changed(5, 0, kS), changed(5, kS, kS | kF), changed(17, kF, 0)},
                 "a plain click");
  EXPECT_EQ(Selected(), Rows{5});
  EXPECT_EQ(Focused(), 5);
  EXPECT_EQ(ctrl.GetSelectedCount(), 1u);

  for (int row : {1, 30}) ctrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  Advance(GetDoubleClickTime() + 1);
  ForgetMessages();
  ClickRow(8, kShift);  // from the mark at 5: the rows before and after the range go
  ExpectSequence(Only{Note(LVN_ITEMCHANGED)},
                 {changed(1, kS, 0), changed(6, 0, kS), changed(7, 0, kS), changed(8, 0, kS), changed(30, kS, 0),
                  changed(5, kS | kF, kS), changed(8, kS, kS | kF)},
                 "a Shift+click");
  EXPECT_EQ(Selected(), (Rows{5, 6, 7, 8}));

  ctrl.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ExpectSequence(Only{Note(LVN_ITEMCHANGED)},
                 {changed(5, kS, 0), changed(6, kS, 0), changed(7, kS, 0), changed(8, kS | kF, 0)},
                 "every row's selection and focus taken away");
  EXPECT_EQ(Focused(), -1);
  EXPECT_EQ(ctrl.GetSelectedCount(), 0u);
}

// Selected and focused rows are found from their states whatever was
// done to the list: inserted and deleted rows before them move them along.
TEST_F(ListView, SelectionFollowsRowsInsertedAndDeletedAmongMany) {
  AddRows(300);
  for (int row = 0; row < 300; row += 10) ctrl.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  ctrl.SetItemState(150, LVIS_FOCUSED, LVIS_FOCUSED);
  ctrl.InsertItem(0, u"new first");
  ctrl.InsertItem(155, u"new inside");
  ctrl.DeleteItem(21);  // the row that was 20, selected
  ctrl.DeleteItem(52);  // the row that was 52, not selected
  // The selected rows 0, 10, 20, ... are now 1, 11, (20 gone) 30, 40, 50,
  // then 59, 69, ... 149 (the focused one), and past the new row 160 to 290.
  EXPECT_EQ(ctrl.GetSelectedCount(), 29u);
  EXPECT_EQ(Focused(), 149);
  EXPECT_EQ(ctrl.GetItemText(153, 0), CString(u"new inside"));
  const Case cases[] = {
      {-1, LVNI_SELECTED, 1}, {1, LVNI_SELECTED, 11},  {11, LVNI_SELECTED, 30}, {30, LVNI_SELECTED, 40},
      {40, LVNI_SELECTED, 50}, {50, LVNI_SELECTED, 59}, {149, LVNI_SELECTED, 160}, {280, LVNI_SELECTED, 290},
      {290, LVNI_SELECTED, -1}, {149, LVNI_ABOVE | LVNI_SELECTED, 139}, {1, LVNI_ABOVE | LVNI_SELECTED, -1},
      {-1, LVNI_FOCUSED, 149}, {149, LVNI_FOCUSED, -1}, {200, LVNI_ABOVE | LVNI_FOCUSED, 149},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ctrl.GetNextItem(c.start, c.flags), c.found) << "from " << c.start << " flags " << c.flags;
  }
  for (int row : {0, 10, 20, 21, 150, 153}) EXPECT_EQ(ctrl.GetItemState(row, LVIS_SELECTED), 0u) << row;
  ctrl.DeleteItem(149);
  EXPECT_EQ(Focused(), -1) << "the focused row went";
  ctrl.DeleteAllItems();
  EXPECT_EQ(ctrl.GetSelectedCount(), 0u);
  AddRows(3);
  EXPECT_EQ(Selected(), Rows{});
}

TEST_F(ListView, NextItemSearchesAfterTheStartInListOrderOrUpAndDown) {
  AddRows(5);
  ctrl.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  ctrl.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  const Case cases[] = {
      {-1, LVNI_ALL, 0},  {0, LVNI_ALL, 1},       {4, LVNI_ALL, -1},
      {-1, LVNI_SELECTED, 0}, {0, LVNI_SELECTED, 3}, {3, LVNI_SELECTED, -1},
      {-1, LVNI_FOCUSED, 3},  {-1, LVNI_SELECTED | LVNI_FOCUSED, 3},
      {4, LVNI_ABOVE, 3},     {4, LVNI_ABOVE | LVNI_SELECTED, 3}, {3, LVNI_ABOVE | LVNI_SELECTED, 0},
      {0, LVNI_BELOW, 1},     {4, LVNI_BELOW, -1},    {-1, LVNI_ABOVE, -1},
      {2, LVNI_TORIGHT, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ctrl.GetNextItem(c.start, c.flags), c.found) << "from " << c.start << " flags " << c.flags;
  }
}

// As "Move Up" and "Remove" do it: states go with their rows.
TEST_F(ListView, RowsKeepTheirStatesWhenOthersAreDeletedAndInserted) {
  AddRows(6);
  ClickRow(1);
  ClickRow(3, kControl);
  const int s = ctrl.GetNextItem(-1, LVNI_SELECTED);
  CString texts[4];
  for (int c = 0; c < 4; ++c) texts[c] = ctrl.GetItemText(s, c);
  ctrl.DeleteItem(s);
  EXPECT_EQ(Selected(), Rows{2});  // row 3 moved up
  ctrl.InsertItem(s - 1, texts[0]);
  for (int c = 1; c < 4; ++c) ctrl.SetItemText(s - 1, c, texts[c]);
  ctrl.SetItemState(s - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(Selected(), (Rows{0, 3}));
  EXPECT_EQ(Focused(), 0);
  EXPECT_EQ(ctrl.GetItemText(0, 0), CString(u"image1.jpg"));
  EXPECT_EQ(ctrl.GetItemText(0, 2), CString(u"Title 1"));
  EXPECT_EQ(ctrl.GetItemText(1, 0), CString(u"image0.jpg"));
  qs::testing::Shot(top, "listview_moved_up");
  Click(elsewhere);  // the selection stays in view, in the face colour
  qs::testing::Shot(top, "listview_unfocused");

  ClickRow(5, kControl);
  for (int i; (i = ctrl.GetNextItem(-1, LVNI_SELECTED)) != -1;) ctrl.DeleteItem(i);
  ASSERT_EQ(ctrl.GetItemCount(), 3);
  EXPECT_EQ(ctrl.GetItemText(0, 0), CString(u"image0.jpg"));
  EXPECT_EQ(ctrl.GetItemText(1, 0), CString(u"image2.jpg"));
  EXPECT_EQ(ctrl.GetItemText(2, 0), CString(u"image4.jpg"));
  EXPECT_EQ(Selected(), Rows{});
}

TEST_F(ListView, TextsOfItemsAndSubItems) {
  AddRows(2);
  CString longText;
  for (int i = 0; i < 70; ++i) longText += u"abcdefgh";
  EXPECT_TRUE(ctrl.SetItemText(1, 3, longText));
  EXPECT_EQ(ctrl.GetItemText(1, 3), longText);  // longer than a first buffer
  WCHAR buffer[6];
  EXPECT_EQ(ctrl.GetItemText(0, 1, buffer, 6), 5);
  EXPECT_EQ(CString(buffer), CString(u"thumb"));
  EXPECT_FALSE(ctrl.SetItemText(0, 4, u"no such column"));
  EXPECT_FALSE(ctrl.SetItemText(2, 0, u"no such row"));
  EXPECT_EQ(ctrl.GetItemText(2, 0), CString());
  // A row past the end goes at the end; a negative one nowhere.
  EXPECT_EQ(ctrl.InsertItem(10, u"last"), 2);
  EXPECT_EQ(ctrl.InsertItem(-1, u"nowhere"), -1);
  EXPECT_EQ(ctrl.GetItemText(2, 1), CString());
  EXPECT_EQ(ctrl.InsertItem(0, u"first"), 0);
  EXPECT_EQ(ctrl.GetItemText(3, 0), CString(u"last"));

  ForgetMessages();
  EXPECT_TRUE(ctrl.DeleteAllItems());
  EXPECT_EQ(ctrl.GetItemCount(), 0);
  ExpectSequence(Only{Note(LVN_DELETEALLITEMS), Note(LVN_DELETEITEM)},
                 {Notified(LVN_DELETEALLITEMS).Item(-1), Notified(LVN_DELETEITEM).Item(0),
                  Notified(LVN_DELETEITEM).Item(1), Notified(LVN_DELETEITEM).Item(2),
                  Notified(LVN_DELETEITEM).Item(3)});
  EXPECT_FALSE(ctrl.DeleteItem(0));
}

TEST_F(ListView, ColumnsKeepTheirWidthsTitlesAndSubItems) {
  EXPECT_EQ(ctrl.GetHeaderCtrl()->GetItemCount(), 4);
  EXPECT_EQ(ctrl.GetColumnWidth(2), 0);
  EXPECT_EQ(ctrl.GetColumnWidth(7), 0);
  WCHAR title[32];
  LVCOLUMN column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = title;
  column.cchTextMax = 32;
  ASSERT_TRUE(ctrl.GetColumn(1, &column));
  EXPECT_EQ(CString(title), CString(u"Thumbnail"));
  EXPECT_EQ(column.cx, ctrl.GetColumnWidth(1));
  EXPECT_EQ(column.iSubItem, 1);
  EXPECT_TRUE(ctrl.SetColumnWidth(3, 55));
  EXPECT_EQ(ctrl.GetColumnWidth(3), 55);
  EXPECT_FALSE(ctrl.SetColumnWidth(4, 10));

  AddRows(3);
  ctrl.SetItemText(1, 3, u"a rather longer description");
  ASSERT_TRUE(ctrl.SetColumnWidth(3, LVSCW_AUTOSIZE));
  const int fitting = ctrl.GetColumnWidth(3);
  ctrl.SetItemText(1, 3, u"short");
  ctrl.SetColumnWidth(3, LVSCW_AUTOSIZE);
  EXPECT_LT(ctrl.GetColumnWidth(3), fitting);
  EXPECT_GT(ctrl.GetColumnWidth(3), 0);
}

TEST_F(ListView, KeysMoveTheFocusAndTheSelection) {
  AddRows(6);
  ClickRow(0);
  struct Step {
    unsigned key;
    unsigned modifiers;
    Rows selected;
    int focused;
  };
  const Step steps[] = {
      {VK_DOWN, kNone, {1}, 1},
      {VK_DOWN, kShift, {1, 2}, 2},
      {VK_DOWN, kShift, {1, 2, 3}, 3},
      {VK_UP, kShift, {1, 2}, 2},
      {VK_DOWN, kControl, {1, 2}, 3},        // the focus alone
      {VK_DOWN, kControl, {1, 2}, 4},
      {VK_SPACE, kControl, {1, 2, 4}, 4},    // toggles
      {VK_SPACE, kControl, {1, 2}, 4},
      {VK_SPACE, kNone, {1, 2, 4}, 4},       // selects
      {VK_END, kNone, {5}, 5},
      {VK_DOWN, kNone, {5}, 5},              // stays at the end
      {VK_HOME, kShift, {0, 1, 2, 3, 4, 5}, 0},
      {VK_HOME, kNone, {0}, 0},
      {VK_UP, kNone, {0}, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("key " + std::to_string(s.key) + " modifiers " + std::to_string(s.modifiers));
    PressKey(s.key, s.modifiers);
    EXPECT_EQ(Selected(), s.selected);
    EXPECT_EQ(Focused(), s.focused);
  }
  EXPECT_EQ(SendMessageW(list, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

TEST_F(ListView, ClicksAndDoubleClicksAreToldToTheParent) {
  AddRows(4);
  ForgetMessages();
  Click(list, Cell(1, 1));
  Advance(GetDoubleClickTime() + 1);
  DoubleClick(list);  // the middle: below the rows
  Advance(GetDoubleClickTime() + 1);
  DoubleClick(ScreenPoint(list, Cell(2, 1)), kControl);
  const auto at = [](UINT code, int row, int column, UINT keys) {
    return Notified(code).From(kListId).Item(row).SubItem(column).KeyFlags(keys);
  };
  ExpectSequence(Only{NotificationsOf(NM_FIRST)},
                 {Notified(NM_SETFOCUS), at(NM_CLICK, 1, 1, 0), at(NM_CLICK, -1, 0, 0), at(NM_DBLCLK, -1, 0, 0),
                  at(NM_CLICK, 2, 1, LVKF_CONTROL), at(NM_DBLCLK, 2, 1, LVKF_CONTROL)});
  ExpectSequence(Only{Note(LVN_ITEMACTIVATE)}, {Notified(LVN_ITEMACTIVATE).Item(2)});
}

TEST_F(ListView, ColumnClicksOnlyWithASortingHeader) {
  const Only clicks{Note(LVN_COLUMNCLICK), Note(HDN_ITEMCLICKW)};
  Click(Header(), POINT{20, 5});
  ExpectSequence(clicks, {});
  ctrl.ModifyStyle(LVS_NOSORTHEADER, 0);
  Click(Header(), POINT{ctrl.GetColumnWidth(0) + 20, 5});
  ExpectSequence(clicks, {Notified(HDN_ITEMCLICKW).Item(1), Notified(LVN_COLUMNCLICK).From(kListId).SubItem(1)});
}

// The hidden columns open as a user drags: first narrow "Thumbnail" to make
// room, then pull the divider of "Title" (which lies on Thumbnail's) open.
TEST_F(ListView, DraggingADividerWidensAColumnAlsoAHiddenOne) {
  AddRows(3);
  HWND header = Header();
  CRect bar;
  ::GetClientRect(header, &bar);
  const int y = bar.Height() / 2;
  const int w0 = ctrl.GetColumnWidth(0), w1 = ctrl.GetColumnWidth(1);
  const int divider = w0 + w1;

  Drag(ScreenPoint(header, POINT{divider - 2, y}), ScreenPoint(header, POINT{divider - 102, y}));
  EXPECT_EQ(ctrl.GetColumnWidth(1), w1 - 100);
  EXPECT_EQ(ctrl.GetColumnWidth(2), 0);

  ForgetMessages();
  Drag(ScreenPoint(header, POINT{divider - 100 + 2, y}), ScreenPoint(header, POINT{divider - 100 + 82, y}));
  EXPECT_EQ(ctrl.GetColumnWidth(1), w1 - 100);
  EXPECT_EQ(ctrl.GetColumnWidth(2), 80);
  EXPECT_EQ(ctrl.GetColumnWidth(3), 0);
  // The parent hears the header through the list.
  ExpectSequence(Only{Note(HDN_BEGINTRACKW), Note(HDN_TRACKW), Note(HDN_ENDTRACKW)},
                 {Notified(HDN_BEGINTRACKW).Item(2).Width(0), Notified(HDN_TRACKW).Item(2).Width(20),
                  Notified(HDN_TRACKW).Item(2).Width(40), Notified(HDN_TRACKW).Item(2).Width(60),
                  Notified(HDN_TRACKW).Item(2).Width(80), Notified(HDN_ENDTRACKW).Item(2).Width(80)});

  // Now the titles show in the opened column.
  const POINT cell = Cell(0, 2);
  bool text = false;
  const qs::testing::ClientPixels pixels(list);
  for (int x = cell.x - 40; x < cell.x + 40; ++x) {
    for (int dy = -4; dy <= 4; ++dy) {
      if (pixels.At(POINT{x, cell.y + dy}) == GetSysColor(COLOR_WINDOWTEXT)) text = true;
    }
  }
  EXPECT_TRUE(text) << "no title text in the opened column";
  qs::testing::Shot(top, "listview_title_opened");

  // Dragging far to the left closes a column, no further.
  Drag(ScreenPoint(header, POINT{divider - 100 + 78, y}), ScreenPoint(header, POINT{5, y}));
  EXPECT_EQ(ctrl.GetColumnWidth(2), 0);
}

TEST_F(ListView, TheParentMayRefuseATrack) {
  AnswerNotification(HDN_BEGINTRACKW, TRUE);
  const int w0 = ctrl.GetColumnWidth(0);
  Drag(ScreenPoint(Header(), POINT{w0 - 2, 5}), ScreenPoint(Header(), POINT{w0 - 50, 5}));
  EXPECT_EQ(ctrl.GetColumnWidth(0), w0);
}

TEST_F(ListView, RowsThatDoNotFitScrollWithTheBarAndTheKeys) {
  ctrl.SetColumnWidth(1, 100);  // the columns fit beside the bar
  AddRows(30);
  const int page = ctrl.GetCountPerPage();
  ASSERT_LT(page, 30);
  ASSERT_GT(page, 3);
  CRect client;
  ctrl.GetClientRect(&client);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const POINT down{client.right - bar / 2, client.bottom - 3};
  const POINT up{client.right - bar / 2, 3};
  // The header leaves room for the bar.
  CRect header;
  ::GetWindowRect(Header(), &header);
  EXPECT_EQ(header.Width(), client.Width() - bar);

  Click(list, down);
  EXPECT_EQ(ctrl.GetTopIndex(), 1);
  Click(list, up);
  EXPECT_EQ(ctrl.GetTopIndex(), 0);

  // Held, the arrow repeats after a pause, and stops when let go.
  Press(ScreenPoint(list, down));
  EXPECT_EQ(ctrl.GetTopIndex(), 1);
  Advance(399);
  EXPECT_EQ(ctrl.GetTopIndex(), 1);
  Advance(1);
  EXPECT_EQ(ctrl.GetTopIndex(), 2);
  Advance(150);
  EXPECT_EQ(ctrl.GetTopIndex(), 5);
  Release(ScreenPoint(list, down));
  Advance(500);
  EXPECT_EQ(ctrl.GetTopIndex(), 5);

  // Below the thumb a page at a time; the thumb dragged to the end shows the last rows.
  const POINT belowThumb{down.x, client.bottom - bar - 4};
  Click(list, belowThumb);
  EXPECT_EQ(ctrl.GetTopIndex(), 5 + page);
  // Where the thumb is: its length as the page is to the rows, its place as the top row is to the last top.
  const int track = client.Height() - 2 * GetSystemMetrics(SM_CYVSCROLL);
  const int thumb = std::max(8, track * page / 30);
  const int thumbTop = GetSystemMetrics(SM_CYVSCROLL) + (track - thumb) * ctrl.GetTopIndex() / (30 - page);
  Drag(ScreenPoint(list, POINT{down.x, thumbTop + thumb / 2}), ScreenPoint(list, POINT{down.x, client.bottom + 40}));
  EXPECT_EQ(ctrl.GetTopIndex(), 30 - page);
  qs::testing::Shot(top, "listview_scrolled");

  // The focus is kept in view.
  ClickRow(ctrl.GetTopIndex() + 1);
  PressKey(VK_HOME);
  EXPECT_EQ(ctrl.GetTopIndex(), 0);
  PressKey(VK_END);
  EXPECT_EQ(ctrl.GetTopIndex(), 30 - page);
  PressKey(VK_PRIOR);
  EXPECT_EQ(Focused(), 30 - page);
  PressKey(VK_PRIOR);
  EXPECT_EQ(Focused(), 30 - 2 * page + 1);
  EXPECT_EQ(ctrl.GetTopIndex(), Focused());

  // Rows going make the bar go.
  for (int i = 29; i >= page; --i) ctrl.DeleteItem(i);
  PumpUntilIdle();
  EXPECT_EQ(ctrl.GetTopIndex(), 0);
  ::GetWindowRect(Header(), &header);
  EXPECT_EQ(header.Width(), client.Width());
}

// The images page's columns fill the list; with more rows than fit, the
// upright bar takes room and the lying one comes, and scrolls the columns,
// the header with them, to show an opened column beyond the right edge.
TEST_F(ListView, ColumnsThatDoNotFitScrollSideways) {
  AddRows(30);
  CRect client, row;
  ctrl.GetClientRect(&client);
  ctrl.GetItemRect(0, &row, LVIR_BOUNDS);
  const int w0 = ctrl.GetColumnWidth(0), w1 = ctrl.GetColumnWidth(1);
  const int bar = GetSystemMetrics(SM_CXVSCROLL), lying = GetSystemMetrics(SM_CYHSCROLL);
  const int rowsRight = client.right - bar;
  const POINT right{rowsRight - 3, client.bottom - lying / 2};
  const POINT left{3, client.bottom - lying / 2};
  // A row less fits for the lying bar below the rows.
  EXPECT_EQ(ctrl.GetCountPerPage(), (client.Height() - row.top - lying) / row.Height());
  Click(list, left);  // nothing to go back to
  EXPECT_EQ(row.left, 0);
  Click(list, right);
  ctrl.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.left, -8);
  HWND h = Header();
  CRect header;
  ::GetWindowRect(h, &header);
  ScreenToClient(list, reinterpret_cast<POINT*>(&header));
  EXPECT_EQ(header.left, -8);  // the titles move with their columns
  Click(list, right);
  ctrl.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.right, rowsRight);  // to the end, no further

  // Now Thumbnail's divider is in reach: narrow it, and open "Title" from it.
  // The columns come to fit, the lying bar goes and the header moves back
  // under the pointer; the divider stays where the pointer lets it go.
  const POINT release = ScreenPoint(h, POINT{w0 + w1 - 102, 5});
  Drag(ScreenPoint(h, POINT{w0 + w1 - 2, 5}), release);
  EXPECT_EQ(ScreenPoint(h, POINT{w0 + ctrl.GetColumnWidth(1), 5}).x, release.x + 2);  // as gripped
  ctrl.GetItemRect(0, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.left, 0);
  const int divider = w0 + ctrl.GetColumnWidth(1);
  Drag(ScreenPoint(h, POINT{divider + 2, 5}), ScreenPoint(h, POINT{divider + 122, 5}));
  ASSERT_EQ(ctrl.GetColumnWidth(2), 120);
  const int beyond = divider + 120 - rowsRight;  // how far Title reaches past the rows
  ASSERT_GT(beyond, 0);
  CRect title;
  ctrl.GetSubItemRect(0, 2, LVIR_BOUNDS, title);
  EXPECT_EQ(title.right, rowsRight + beyond);
  Click(list, right);
  ctrl.GetSubItemRect(0, 2, LVIR_BOUNDS, title);
  EXPECT_EQ(title.right, rowsRight + beyond - 8);
  for (int i = 0; i < 5; ++i) Click(list, right);
  ctrl.GetSubItemRect(0, 2, LVIR_BOUNDS, title);
  EXPECT_EQ(title.right, rowsRight);
  PressKey(VK_LEFT);  // the keys scroll too
  ctrl.GetSubItemRect(0, 2, LVIR_BOUNDS, title);
  EXPECT_EQ(title.right, rowsRight + 8);
  PressKey(VK_RIGHT);
  qs::testing::Shot(top, "listview_both_bars");
  // A click in the scrolled columns hits the row and the column under it.
  ctrl.GetSubItemRect(2, 2, LVIR_BOUNDS, title);
  Click(list, title.CenterPoint());
  ExpectSequence(Only{Note(NM_CLICK)}, {Notified(NM_CLICK).Item(2).SubItem(2).KeyFlags(0)});
}

// The colours a user sees, in distinct test colours so none passes by chance.
class ListViewLook : public ListView {
 protected:
  void SetUp() override {
    ListView::SetUp();
    QsSetSysColor(COLOR_HIGHLIGHT, RGB(200, 0, 0));
    QsSetSysColor(COLOR_HIGHLIGHTTEXT, RGB(0, 255, 0));
    QsSetSysColor(COLOR_BTNFACE, RGB(0, 0, 200));
    QsSetSysColor(COLOR_WINDOW, RGB(250, 250, 240));
    QsSetSysColor(COLOR_3DLIGHT, RGB(1, 2, 3));
    QsSetSysColor(COLOR_3DDKSHADOW, RGB(4, 5, 6));
    QsSetSysColor(COLOR_BTNSHADOW, RGB(7, 8, 9));
    QsSetSysColor(COLOR_BTNHIGHLIGHT, RGB(10, 11, 12));
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  // A point of a row's second column clear of its text and focus rectangle.
  POINT Blank(int row) const {
    CRect r;
    ctrl.GetSubItemRect(row, 1, LVIR_BOUNDS, r);
    return POINT{r.right - 3, r.top + 2};
  }
};

TEST_F(ListViewLook, SelectionIsHighlightedWithTheFocusAndFaceColouredWithout) {
  AddRows(3);
  ClickRow(1);
  EXPECT_EQ(ClientPixel(list, Blank(1)), RGB(200, 0, 0));
  EXPECT_EQ(ClientPixel(list, Blank(0)), RGB(250, 250, 240));
  Click(elsewhere);
  ASSERT_EQ(GetFocus(), elsewhere);
  EXPECT_EQ(ClientPixel(list, Blank(1)), RGB(0, 0, 200));
  ctrl.ModifyStyle(LVS_SHOWSELALWAYS, 0);
  ctrl.Invalidate();
  EXPECT_EQ(ClientPixel(list, Blank(1)), RGB(250, 250, 240));
}

TEST_F(ListViewLook, WithoutFullRowSelectionOnlyTheLabelIsSelectedAndClicked) {
  AddRows(3);
  ctrl.SetExtendedStyle(0);
  ClickRow(1);
  CRect label;
  ctrl.GetItemRect(1, &label, LVIR_SELECTBOUNDS);
  EXPECT_LT(label.right, ctrl.GetColumnWidth(0));
  EXPECT_EQ(ClientPixel(list, POINT{label.left + 2, label.top + 2}), RGB(200, 0, 0));
  EXPECT_EQ(ClientPixel(list, POINT{label.right + 2, label.top + 2}), RGB(250, 250, 240));
  EXPECT_EQ(ClientPixel(list, Blank(1)), RGB(250, 250, 240));
  Click(list, Cell(2, 1));  // a sub-item is no place to click a row
  EXPECT_EQ(Selected(), Rows{});
}

TEST_F(ListViewLook, FocusedRowHasAFocusRectangleWhileTheListHasTheFocus) {
  AddRows(3);
  ClickRow(2);
  CRect row;
  ctrl.GetItemRect(2, &row, LVIR_SELECTBOUNDS);
  // Every other pixel of the rectangle's edge is inverted.
  const COLORREF a = ClientPixel(list, POINT{row.left + 40, row.top});
  const COLORREF b = ClientPixel(list, POINT{row.left + 41, row.top});
  EXPECT_NE(a, b);
  EXPECT_TRUE(a == RGB(200, 0, 0) || b == RGB(200, 0, 0));
  Click(elsewhere);
  EXPECT_EQ(ClientPixel(list, POINT{row.left + 40, row.top}), RGB(0, 0, 200));
  EXPECT_EQ(ClientPixel(list, POINT{row.left + 41, row.top}), RGB(0, 0, 200));
}

TEST_F(ListViewLook, SunkenEdgeAndRaisedHeaderItems) {
  // A border becomes the sunken client edge.
  EXPECT_EQ(ctrl.GetExStyle() & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(ctrl.GetStyle() & WS_BORDER, 0u);
  const COLORREF topLeft = ClientPixel(list, POINT{-2, -2});
  const COLORREF bottomRight = ClientPixel(list, POINT{300 - 4 + 1, 200 - 4 + 1});
  EXPECT_EQ(topLeft, RGB(7, 8, 9));
  EXPECT_EQ(bottomRight, RGB(10, 11, 12));
  // Each title is a raised button face.
  HWND header = Header();
  CRect bar;
  ::GetClientRect(header, &bar);
  const int w0 = ctrl.GetColumnWidth(0);
  EXPECT_EQ(ClientPixel(header, POINT{0, 0}), RGB(1, 2, 3));
  EXPECT_EQ(ClientPixel(header, POINT{w0 - 1, bar.bottom - 1}), RGB(4, 5, 6));
  EXPECT_EQ(ClientPixel(header, POINT{w0 / 2, 1}), RGB(10, 11, 12));
  EXPECT_EQ(ClientPixel(header, POINT{w0 - 8, bar.bottom / 2}), RGB(0, 0, 200));
}

// The images page's way: its message map hears the double click; the row
// it edits is the first selected one, which the click made the clicked row.
struct ImagesPage : CWnd {
  CListCtrl images;
  std::vector<int> edited;
  void OnDblclkImageList(NMHDR* note, LRESULT* result) {
    EXPECT_EQ(note->idFrom, static_cast<UINT_PTR>(kListId));
    edited.push_back(images.GetNextItem(-1, LVNI_SELECTED));
    *result = 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ImagesPage, CWnd)
  ON_NOTIFY(NM_DBLCLK, kListId, &ImagesPage::OnDblclkImageList)
END_MESSAGE_MAP()

class ListViewInAPage : public qs::testing::UiTest {};

TEST_F(ListViewInAPage, DoubleClickReachesTheMessageMapWithTheClickedRowSelected) {
  ImagesPage page;
  ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"Images", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                            nullptr, nullptr));
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"List1", WS_CHILD | WS_VISIBLE | kImagesPageStyle, 10, 10, 300, 200,
                              page.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
  ASSERT_TRUE(page.images.SubclassWindow(list));
  page.images.InsertColumn(0, u"Image", LVCFMT_LEFT, 140);
  page.images.InsertColumn(1, u"Thumbnail", LVCFMT_LEFT, 140);
  page.images.SetExtendedStyle(page.images.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int i = 0; i < 3; ++i) page.images.InsertItem(i, u"picture");
  page.images.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  CRect row;
  page.images.GetItemRect(2, &row, LVIR_BOUNDS);
  DoubleClick(ScreenPoint(list, row.CenterPoint()));
  EXPECT_EQ(page.edited, std::vector<int>{2});
  page.DestroyWindow();
}

}  // namespace
