// The window list a tool driving a display reads: every shown window, and
// the named parts each shows in view one level deeper, where they are on
// the screen.
#include "platform/testing/ui_test_support.h"

#include "platform/ui/window_record.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using qs::testing::MakeChild;
using qs::testing::MakeTop;

// The lines, each as its fields.
std::vector<std::vector<std::string>> Lines() {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(qs::ui::WindowListText());
  // Splitting at line ends and tabs works because the list writer turns tabs and line breaks
  // inside a text into spaces.
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream f(line);
    // getline gives no field after a closing tab, so a line with an empty text yields eight
    // fields. The tests read index 8, which the resize below makes valid.
    for (std::string field; std::getline(f, field, '\t');) fields.push_back(field);
    fields.resize(9);  // an empty text at the end is a field too
    lines.push_back(fields);
  }
  return lines;
}

// Picks the lines of one class and puts each as depth, id, x,y, enabled and text, for example "2 0
// 112,62 1 &One". Width and height are left out.
std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& lines, const std::string& cls) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (l[1] != cls) continue;
    out.push_back(l[0] + " " + l[2] + " " + l[3] + "," + l[4] + " " + l[7] + " " + l[8]);
  }
  return out;
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The length is compared first, since the unsigned subtraction would wrap round for a text
  // shorter than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

using WindowList = qs::testing::UiTest;

TEST_F(WindowList, ShowsWindowsAndTheirPartsInViewOnTheScreen) {
  HWND top = MakeTop(u"Top", RECT{100, 50, 500, 350});
  HWND tabs = CreateWindowExW(0, u"SysTabControl32", u"", WS_CHILD | WS_VISIBLE, 10, 10, 300, 30, top,
                              reinterpret_cast<HMENU>(5), nullptr, nullptr);
  for (LPCWSTR caption : {u"&One", u"Two"}) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(caption);
    // The present count is used as the insert position, so each tab is appended and the captions
    // get the indexes 0 and 1.
    SendMessageW(tabs, TCM_INSERTITEMW, SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), reinterpret_cast<LPARAM>(&item));
  }
  HWND list = CreateWindowExW(0, u"SysListView32", u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 10,
                              60, 300, 60, top, reinterpret_cast<HMENU>(6), nullptr, nullptr);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 200;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  // Forty rows are far more than 60 pixels can hold, so the test covers both the limit to rows in
  // view and the scrolling later on.
  for (int r = 0; r < 40; ++r) {
    const CString text = CString(u"row") + CString::FromUtf8(std::to_string(r));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<LPWSTR>(text.GetString());
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  // Created without WS_VISIBLE, so the list stops at this window before writing a line for it.
  MakeChild(top, u"hidden", RECT{0, 0, 10, 10}, 7, WS_CHILD);
  qs::automation::PumpUntilIdle();

  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()[8], "Top");
  // Tabs start 2 pixels in from the control's corner (10, 10 in the window at 100, 50).
  const std::vector<std::string> tabLines = Joined(lines, "SysTabControl32:tab");
  ASSERT_EQ(tabLines.size(), 2u);
  // The window is at depth 0, the tab control at 1 and its tabs at 2. The place adds up as 100 +
  // 10 + 2 and 50 + 10 + 2.
  EXPECT_EQ(tabLines[0], "2 0 112,62 1 &One") << "depth, index, place, enabled, name as held";
  EXPECT_EQ(tabLines[1].substr(0, 4), "2 1 ");
  // Only the rows on the list's page, from the first.
  const std::vector<std::string> rows = Joined(lines, "SysListView32:row");
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.size(), 10u) << "a page of 60 pixels";
  EXPECT_EQ(rows.front().substr(0, 4), "2 0 ");
  EXPECT_TRUE(EndsWith(rows.front(), " row0")) << rows.front();
  for (const auto& l : lines) EXPECT_NE(l[8], "hidden") << "hidden windows are left out";

  // A part takes its enabled field from the control that shows it, so disabling the tab control
  // turns the field of its tabs from 1 to 0.
  EnableWindow(tabs, FALSE);
  SendMessageW(list, LVM_ENSUREVISIBLE, 39, FALSE);
  const auto after = Lines();
  // Thirteen characters reach just past the enabled field and leave the caption out of the
  // comparison.
  EXPECT_EQ(Joined(after, "SysTabControl32:tab")[0].substr(0, 13), "2 0 112,62 0 ") << "a disabled control's parts";
  const std::vector<std::string> scrolled = Joined(after, "SysListView32:row");
  ASSERT_FALSE(scrolled.empty());
  EXPECT_TRUE(EndsWith(scrolled.back(), " row39")) << "scrolled to the end: " << scrolled.back();
  // The last row in view alone would not prove scrolling, as a list of all forty rows ends with
  // row39 too. The first line must therefore have moved on from row0.
  EXPECT_FALSE(EndsWith(scrolled.front(), " row0")) << scrolled.front();
  DestroyWindow(top);
}

}  // namespace
