// Named parts as automation finds them: each standard control says what it
// shows and where, and a click where the part says does what a person's
// click there does.
#include <platform/automation/automation.h>

#include "platform/testing/ui_test_support.h"

#include <string>
#include <vector>

namespace {

using namespace qs::automation;

// Index and name as one string, "1 Style", so a failed comparison shows both.
std::vector<std::string> Names(const std::vector<QsPart>& parts) {
  std::vector<std::string> names;
  for (const QsPart& p : parts) names.push_back(std::to_string(p.index) + " " + p.name.ToUtf8());
  return names;
}

// A window with a tab control, a report list of 30 rows under two columns,
// and a drop-down list, at 96 dots per inch.
class PartsTest : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"QsPartsTest";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    RegisterClassW(&wc);  // once; later tests find it registered
    top = CreateWindowExW(0, u"QsPartsTest", u"Parts", WS_POPUP | WS_VISIBLE | WS_CAPTION, 50, 50, 420, 360, nullptr,
                          nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    tabs = Child(u"SysTabControl32", 0, 10, 10, 300, 30, 1);
    for (LPCWSTR caption : {u"&Images", u"Style", u"Fonts && Sizes"}) {
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<LPWSTR>(caption);
      // Inserting at the current count appends, so the tabs are 0, 1 and 2 in the order listed.
      SendMessageW(tabs, TCM_INSERTITEMW, SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
    }
    list = Child(u"SysListView32", LVS_REPORT | WS_BORDER, 10, 50, 300, 120, 2);
    const struct {
      LPCWSTR title;
      int width;
    } columns[] = {{u"Name", 100}, {u"Size", 80}};
    for (int c = 0; c < 2; ++c) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<LPWSTR>(columns[c].title);
      column.cx = columns[c].width;
      SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    // More rows than 120 pixels can show, so that some lie out of view for the scrolling checks.
    for (int r = 0; r < 30; ++r) {
      // Kept in a variable so that the text pszText points to lives until the message is handled.
      const CString text = CString(u"picture") + CString::FromUtf8(std::to_string(r));
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = r;
      item.pszText = const_cast<LPWSTR>(text.GetString());
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // CBS_SORT reorders the items: added as Square, Circle, Triangle, they are held as Circle,
    // Square, Triangle.
    combo = Child(u"ComboBox", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 10, 190, 150, 120, 3);
    for (LPCWSTR kind : {u"Square", u"Circle", u"Triangle"}) {
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    }
    PumpUntilIdle();
  }
  void TearDown() override {
    // Destroys the child controls with it, and comes before the base class takes down what it set
    // up.
    DestroyWindow(top);
    UiTest::TearDown();
  }
  // For a child window the menu argument carries the control id.
  HWND Child(LPCWSTR cls, DWORD style, int x, int y, int w, int h, int id) {
    return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h, top,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    // Each search starts after row r: -1 begins at the first row, and a reply of -1 ends the loop.
    for (int r = -1; (r = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, r, LVNI_SELECTED))) >= 0;) {
      rows.push_back(r);
    }
    return rows;
  }

  HWND top = nullptr, tabs = nullptr, list = nullptr, combo = nullptr;
};

TEST_F(PartsTest, TabsAreNamedByTheirCaptionsAndAClickOnOneSelectsIt) {
  // Parts gives captions as held, with their ampersands; the matching as a person reads them is in
  // FindPart.
  EXPECT_EQ(Names(Parts(tabs)), (std::vector<std::string>{"0 &Images", "1 Style", "2 Fonts && Sizes"}));
  EXPECT_EQ(TabText(tabs, 2), CString(u"Fonts && Sizes"));
  EXPECT_EQ(TabText(tabs, 3), CString()) << "no such tab";
  // Found as shown: the mnemonic's "&" left out, "&&" one "&"; or exactly as held.
  for (LPCWSTR name : {u"Images", u"&Images", u"Fonts & Sizes"}) {
    QsPart tab;
    ASSERT_TRUE(FindPart(tabs, QS_PART_TAB, name, &tab)) << CString(name).ToUtf8();
    // The first two names both select tab 0; the third moves the selection to tab 2.
    ClickPart(tabs, tab);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), tab.index) << CString(name).ToUtf8();
  }
  EXPECT_FALSE(FindPart(tabs, QS_PART_TAB, u"Colours", nullptr));
  // The name exists but under another kind, so the kind must match as well.
  EXPECT_FALSE(FindPart(tabs, QS_PART_ROW, u"Style", nullptr)) << "a tab is no row";
  // Searched for from the top-level window, as a script does.
  QsPart style;
  // The tab control is returned, not `top`, since a part's rectangle is in its owner's
  // coordinates.
  EXPECT_EQ(FindShownPart(top, QS_PART_TAB, u"Style", &style), tabs);
  EXPECT_EQ(style.index, 1);
  EXPECT_EQ(FindShownPart(top, QS_PART_TAB, nullptr, nullptr), tabs) << "any tab";
  // Hides the control alone; `top` stays visible, so this shows that the search checks visibility
  // on its way down.
  ShowWindow(tabs, SW_HIDE);
  EXPECT_EQ(FindShownPart(top, QS_PART_TAB, u"Style", nullptr), nullptr) << "a hidden control's tabs are not seen";
}

TEST_F(PartsTest, RowsAreNamedByTheirFirstColumnAndOnlyThoseInViewAreShown) {
  const std::vector<QsPart> shown = Parts(list, QS_PART_ROW, true);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().index, 0);
  EXPECT_LT(shown.size(), 30u) << "a page of 120 pixels holds fewer than 30 rows";
  EXPECT_EQ(Parts(list, QS_PART_ROW).size(), 30u);
  RECT client{};
  GetClientRect(list, &client);
  QsPart far;
  // FindPartAt does not ask for shown parts only, so a row out of view still has a rectangle, here
  // below the client area.
  ASSERT_TRUE(FindPartAt(list, QS_PART_ROW, 25, &far));
  EXPECT_EQ(far.name, CString(u"picture25"));
  EXPECT_GE(far.rect.top, client.bottom) << "scrolled away below";
  EXPECT_FALSE(FindPartAt(list, QS_PART_ROW, 30, nullptr));

  QsPart row;
  ASSERT_TRUE(FindPart(list, QS_PART_ROW, u"picture3", &row));
  ClickPart(list, row);
  ASSERT_TRUE(FindPartAt(list, QS_PART_ROW, 5, &row));
  // Control adds to the selection, so row 3 stays selected beside row 5.
  ClickPart(list, row, kControl);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 5}));

  SendMessageW(list, LVM_ENSUREVISIBLE, 25, FALSE);
  // Asked for again because scrolling moved the row; the earlier rectangle would put the click
  // below the list.
  ASSERT_TRUE(FindPartAt(list, QS_PART_ROW, 25, &far));
  EXPECT_LE(far.rect.bottom, client.bottom) << "in view once scrolled to";
  ClickPart(list, far);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{25}));
  SendMessageW(list, LVM_ENSUREVISIBLE, 29, FALSE);
  const std::vector<QsPart> page = Parts(list, QS_PART_ROW, true);
  ASSERT_FALSE(page.empty());
  EXPECT_GT(page.front().index, 0) << "the first rows scrolled away";
  EXPECT_EQ(page.back().index, 29);
}

TEST_F(PartsTest, TheHeadersColumnsLieSideBySideAtTheirWidths) {
  // The header is a window of its own inside the list, so its parts are asked of it.
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const std::vector<QsPart> columns = Parts(header, QS_PART_COLUMN);
  ASSERT_EQ(Names(columns), (std::vector<std::string>{"0 Name", "1 Size"}));
  EXPECT_EQ(columns[0].rect.left, 0);
  EXPECT_EQ(columns[0].rect.right, 100);
  // Starts where the first column ends; 100 + 80 = 180 is its right edge.
  EXPECT_EQ(columns[1].rect.left, 100);
  EXPECT_EQ(columns[1].rect.right, 180);
  EXPECT_TRUE(Parts(list, QS_PART_COLUMN).empty()) << "the columns are the header's parts";
}

TEST_F(PartsTest, AnOpenListsItemsAreItsPartsAndAClickChoosesOne) {
  Click(combo);
  // The open list is a top-level window, not a child of `top`, so it is found by its class.
  HWND open = FindWindowW(u"ComboLBox", nullptr);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(IsWindowVisible(open));
  EXPECT_EQ(Names(Parts(open, QS_PART_ITEM)), (std::vector<std::string>{"0 Circle", "1 Square", "2 Triangle"}));
  QsPart item;
  ASSERT_TRUE(FindPart(open, QS_PART_ITEM, u"Triangle", &item));
  ClickPart(open, item);
  EXPECT_FALSE(IsWindowVisible(open));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(PartsTest, AWindowWithoutPartsHasNone) {
  // Needs no clean-up here: it goes with `top` in TearDown.
  HWND button = Child(u"Button", BS_PUSHBUTTON, 200, 190, 80, 24, 4);
  // `top` leaves its messages to DefWindowProcW, which answers 0 to one it does not know, and Ask
  // takes 0 as no parts.
  for (HWND w : {top, button}) {
    EXPECT_TRUE(Parts(w).empty());
    EXPECT_FALSE(FindPartAt(w, nullptr, 0, nullptr));
  }
  EXPECT_TRUE(Parts(nullptr).empty());
}

// Covers a single mark, a pair, a pair followed by a single, a mark at the end with nothing after
// it, and texts without marks.
TEST(ShownText, MnemonicMarksAreLeftOut) {
  const struct {
    const char16_t* held;
    const char16_t* shown;
  } cases[] = {
      {u"&Add...", u"Add..."}, {u"Fonts && Sizes", u"Fonts & Sizes"}, {u"&&&x", u"&x"},
      {u"end&", u"end"},       {u"plain", u"plain"},                  {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.held), CString(c.shown)) << CString(c.held).ToUtf8();
}

}  // namespace
