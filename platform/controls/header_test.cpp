#include "platform/testing/control_test_support.h"

#include <string>
#include <vector>

using namespace qs::automation;
using qs::testing::ClientPixel;
using qs::testing::AnswerNotification;
using qs::testing::ExpectSequence;
using qs::testing::ForgetMessages;
using qs::testing::Note;
using qs::testing::Notified;
using qs::testing::Only;

namespace {

// A header on its own: items 60, 0, 0 and 40 wide.
class Header : public qs::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    qs::testing::WatchControlReports();
    top = qs::testing::MakeParent(RECT{0, 0, 300, 60});
    ASSERT_TRUE(header.Attach(qs::testing::MakeControl(top, WC_HEADERW, HDS_BUTTONS, RECT{0, 0, 300, 20}, 9)));
    const int widths[] = {60, 0, 0, 40};
    const char16_t* texts[] = {u"One", u"Two", u"Three", u"Four"};
    for (int i = 0; i < 4; ++i) {
      HDITEM item{};
      item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
      item.cxy = widths[i];
      item.pszText = const_cast<LPWSTR>(texts[i]);
      item.fmt = HDF_LEFT | HDF_STRING;
      ASSERT_EQ(header.InsertItem(i, &item), i);
    }
    ForgetMessages();
  }
  void TearDown() override {
    header.Detach();
    DestroyWindow(top);
    UiTest::TearDown();
  }
  int Width(int i) {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    header.GetItem(i, &item);
    return item.cxy;
  }

  HWND top = nullptr;
  CHeaderCtrl header;
};

TEST_F(Header, PointsHitItemsDividersAndTheHiddenItemsBehindADivider) {
  struct Case {
    int x, y;
    UINT flags;
    int item;
  };
  // Item 0 ends at x 60, the two empty items sit at 60, and item 3 runs from 60 to 100. Left of 60
  // the divider belongs to item 0; from 60 to 63 it opens the first hidden item, 1; at 64 the
  // title of item 3 begins. The last divider reaches past its edge, so 102 still hits it. The
  // header is 20 high, which puts y 20 just below it.
  const Case cases[] = {
      {10, 5, HHT_ONHEADER, 0},    {57, 5, HHT_ONDIVIDER, 0},  {59, 5, HHT_ONDIVIDER, 0},
      {60, 5, HHT_ONDIVOPEN, 1},   {63, 5, HHT_ONDIVOPEN, 1},  {64, 5, HHT_ONHEADER, 3},
      {97, 5, HHT_ONDIVIDER, 3},   {102, 5, HHT_ONDIVIDER, 3}, {150, 5, HHT_NOWHERE, -1},
      {10, -1, HHT_ABOVE, -1},     {10, 20, HHT_BELOW, -1},    {-1, 5, HHT_TOLEFT, -1},
  };
  for (const Case& c : cases) {
    HDHITTESTINFO info{};
    info.pt = POINT{c.x, c.y};
    EXPECT_EQ(header.HitTest(&info), c.item) << c.x << "," << c.y;
    EXPECT_EQ(info.flags, c.flags) << c.x << "," << c.y;
  }
}

TEST_F(Header, ItemsAreKeptInOrderWithTheirFields) {
  EXPECT_EQ(header.GetItemCount(), 4);
  WCHAR text[16];
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_WIDTH;
  item.pszText = text;
  // The limit counts the terminator: 4 leaves room for three characters.
  item.cchTextMax = 4;  // "Three" cut to fit
  ASSERT_TRUE(header.GetItem(2, &item));
  EXPECT_EQ(CString(text), CString(u"Thr"));
  CRect r;
  ASSERT_TRUE(header.GetItemRect(3, &r));
  // The left edge is the sum of the widths before it, 60 + 0 + 0.
  EXPECT_EQ(r, CRect(60, 0, 100, 20));
  ASSERT_TRUE(header.DeleteItem(0));
  // Later items move down by one: the item that was 3 is now 2 and starts at 0, and index 3 no
  // longer exists.
  ASSERT_TRUE(header.GetItemRect(2, &r));
  EXPECT_EQ(r, CRect(0, 0, 40, 20));
  EXPECT_FALSE(header.DeleteItem(3));
  EXPECT_FALSE(header.GetItem(3, &item));

  // The layout gives the header its height and leaves the rest below it.
  RECT area{0, 0, 200, 100};
  WINDOWPOS pos{};
  HDLAYOUT layout{&area, &pos};
  ASSERT_TRUE(header.Layout(&layout));
  EXPECT_GT(pos.cy, 10);
  EXPECT_EQ(pos.cx, 200);
  EXPECT_EQ(area.top, pos.cy);
}

TEST_F(Header, SettingAnItemAsksTheParentWhoMayRefuse) {
  HDITEM item{};
  item.mask = HDI_WIDTH;
  item.cxy = 80;
  EXPECT_TRUE(header.SetItem(0, &item));
  ExpectSequence({Notified(HDN_ITEMCHANGINGW).From(9).Item(0).Width(80),
                  Notified(HDN_ITEMCHANGEDW).From(9).Item(0).Width(80)});
  AnswerNotification(HDN_ITEMCHANGINGW, TRUE);
  item.cxy = 10;
  EXPECT_FALSE(header.SetItem(0, &item));
  EXPECT_EQ(Width(0), 80);
}

TEST_F(Header, ADraggedDividerTracksTheWidthLive) {
  Drag(ScreenPoint(header, POINT{58, 5}), ScreenPoint(header, POINT{98, 5}));
  EXPECT_EQ(Width(0), 100);
  // A track for each step of the move.
  ExpectSequence(Only{Note(HDN_BEGINTRACKW), Note(HDN_TRACKW), Note(HDN_ENDTRACKW)},
                 {Notified(HDN_BEGINTRACKW).Item(0).Width(60), Notified(HDN_TRACKW).Item(0).Width(70),
                  Notified(HDN_TRACKW).Item(0).Width(80), Notified(HDN_TRACKW).Item(0).Width(90),
                  Notified(HDN_TRACKW).Item(0).Width(100), Notified(HDN_ENDTRACKW).Item(0).Width(100)});
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Header, TitlesClickLikeButtonsAndDividersDoubleClick) {
  QsSetSysColor(COLOR_BTNSHADOW, RGB(7, 8, 9));
  QsSetSysColor(COLOR_3DLIGHT, RGB(1, 2, 3));
  header.Invalidate();
  EXPECT_EQ(ClientPixel(header, POINT{61, 0}), RGB(1, 2, 3));
  Press(ScreenPoint(header, POINT{80, 5}));
  EXPECT_EQ(ClientPixel(header, POINT{61, 0}), RGB(7, 8, 9));  // pressed in
  MoveTo(ScreenPoint(header, POINT{30, 5}));
  EXPECT_EQ(ClientPixel(header, POINT{61, 0}), RGB(1, 2, 3));
  Release(ScreenPoint(header, POINT{30, 5}));  // let go elsewhere: no click
  Click(header, POINT{80, 5});
  ExpectSequence({Notified(HDN_ITEMCLICKW).From(9).Item(3)});

  Advance(GetDoubleClickTime() + 1);
  DoubleClick(ScreenPoint(header, POINT{98, 5}));
  ExpectSequence(Only{Note(HDN_DIVIDERDBLCLICKW)}, {Notified(HDN_DIVIDERDBLCLICKW).Item(3)});
  EXPECT_EQ(Width(3), 40);
}

}  // namespace
