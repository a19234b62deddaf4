// The colour popup as a user meets it: opened below an owner window, driven
// by pointer and keys through the automation interface; what the owner is
// told and what the grid shows.
#include "controls/color_popup.h"

#include "controls/controls_test_support.h"

#include <platform/commdlg/dlgs.h>

#include <string>
#include <vector>

namespace {

using colour_test::Hex;
using colour_test::SaveShot;
using colour_test::PickerMessageRecorder;
using colour_test::WindowPicture;
using Lines = std::vector<std::string>;
namespace automation = qs::automation;

// Each test opens a popup under an owner window, feeds it pointer and key input, then compares the
// messages the owner recorded, the pixels last painted and the windows still alive. The fixture
// builds the frame and owner, and its Open keeps the popup's handle, which the picture helpers and
// the teardown share. Expected colours and positions come from the table of named colours, laid
// out 14 to a row. Screen metrics, device capabilities and window quotas have to be set before the
// popup is opened. A test with a modal dialog queues its steps first, because the key or click
// that opens the dialog returns only once it has closed.
constexpr COLORREF kHighlightBack = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kHighlightLine = RGB(0xF2, 0x95, 0x36);
// Stands for a colour with no cell, so a popup opened with it marks the box and leaves the 140
// cells unmarked.
constexpr COLORREF kOffTable = RGB(1, 2, 3);
// The box shares the cells' number space, which lets one vector of ints describe everything that
// is lit.
constexpr int kMore = CELL_MORE;

// Finds a cell by its table name, comparing whole names and returning the first match. A name that
// is absent gives CELL_NONE, so a result used as an array index needs a name known to be in the
// table.
int IndexOf(const char16_t* name) {
  for (int i = 0; i < kNamedColorCount; ++i)
    if (CString(g_namedColors[i].name) == CString(name)) return i;
  return CELL_NONE;
}

// A frame with an owner window where a picker button would be.
class ColorPopupTest : public qs::testing::UiTest {
 protected:
  // The owner sits at (20, 30) in a borderless frame at (100, 100), so it covers (120, 130) to
  // (200, 154) on the screen, and a popup opened below it has its corner at (120, 154).
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                               nullptr, nullptr));
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_CHILD | WS_VISIBLE, 20, 30, 80, 24,
                               frame.m_hWnd, reinterpret_cast<HMENU>(7)));
    automation::PumpUntilIdle();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT can leave its popup open. The handle also outlives a
    // popup that closed normally, hence the IsWindow test. The popup goes before the owner it
    // reports to.
    if (popup != nullptr && IsWindow(popup)) DestroyWindow(popup);
    owner.DestroyWindow();
    frame.DestroyWindow();
    UiTest::TearDown();
  }

  // Opens a popup below the owner, as the picker does, and finds its window.
  HWND Open(COLORREF color) {
    CRect r;
    owner.GetWindowRect(&r);
    auto* p = new CColorPopup(CPoint(r.left, r.bottom), color, &owner, u"More Colors...");
    popup = p->GetSafeHwnd();
    automation::PumpUntilIdle();
    return popup;
  }
  // Geometry at 96 dots per inch: cells of 18 pixels, a gap of 2.
  int cell = 18;
  // CellCentre, CellBox, MoreBox and Lit all rely on these two sizes. Tests that change the dots
  // per inch work out their own coordinates instead.
  int gap = 2;
  // Client coordinates, with the column from the remainder and the row from the quotient. Cell 15
  // is column 1, row 1, so its centre is 2 + 18 + 9 = 29 both across and down.
  POINT CellCentre(int index) const {
    return POINT{gap + (index % 14) * cell + cell / 2, gap + (index / 14) * cell + cell / 2};
  }
  // Right and bottom are exclusive, as usual for a RECT: cell 15 gives {20, 20, 38, 38}, and its
  // last pixel is at (37, 37).
  RECT CellBox(int index) const {
    const LONG l = gap + (index % 14) * cell, t = gap + (index / 14) * cell;
    return RECT{l, t, l + cell, t + cell};
  }
  // The "More Colors..." box's highlight rectangle.
  RECT MoreBox() const {
    RECT c{};
    GetClientRect(popup, &c);
    // With the sizes above this is 4 + 180 + 4 + 1 = 189, which clears the grid and the two-pixel
    // separator at 184 and 185. The bottom is taken from the client area, because the box's height
    // depends on the font.
    const LONG top = 2 * gap + 10 * cell + 2 * gap + 1;
    return RECT{gap + 1, top, c.right - gap - 1, c.bottom - 2 * gap - 1};
  }
  // Which cells (and the box) show the highlight.
  std::vector<int> Lit() {
    // The probe is one pixel in from the corner: past the highlight's outline, yet before the
    // swatch, which starts three pixels in. It therefore sees the pale ground whatever colour the
    // cell holds. A marked cell and a hot one look alike here. Cells come out in ascending order
    // with the box last, and expected vectors must be written in that order.
    WindowPicture picture(popup);
    std::vector<int> lit;
    for (int i = 0; i < kNamedColorCount; ++i) {
      const RECT b = CellBox(i);
      if (picture.At(b.left + 1, b.top + 1) == kHighlightBack) lit.push_back(i);
    }
    const RECT m = MoreBox();
    if (picture.At(m.left + 1, m.top + 1) == kHighlightBack) lit.push_back(kMore);
    return lit;
  }
  void Key(unsigned vk) { automation::PressKey(vk); }

  CWnd frame;
  PickerMessageRecorder owner;
  HWND popup = nullptr;
};

TEST_F(ColorPopupTest, OpensBelowTheOwnerWithTheMouseAndTheKeyboard) {
  // Counted before opening, so the check measures only what the popup adds.
  const int windows = QsWindowCount();
  HWND p = Open(RGB(0, 0, 0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(QsWindowCount(), windows + 2) << "the popup and its tooltip";
  EXPECT_EQ(GetWindow(FindWindowW(u"tooltips_class32", nullptr), GW_OWNER), p);
  RECT r{}, o{};
  GetWindowRect(p, &r);
  GetWindowRect(owner.m_hWnd, &o);
  EXPECT_EQ(r.left, o.left);
  EXPECT_EQ(r.top, o.bottom);
  EXPECT_EQ(GetCapture(), p);
  EXPECT_EQ(GetFocus(), p);
  // The popup is given the child window as its owner, but Windows lets only a top-level window own
  // another, so the frame is what GW_OWNER reports. The messages still go to the child.
  EXPECT_EQ(GetWindow(p, GW_OWNER), frame.m_hWnd);
  EXPECT_TRUE(owner.messages.empty()) << "opening tells the owner nothing";
  WCHAR name[64];
  // The class name is read from the window itself, so the test does not depend on how it was
  // registered.
  GetClassNameW(p, name, 64);
  WNDCLASSW wc{};
  ASSERT_TRUE(GetClassInfoW(nullptr, name, &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(wc.hCursor, nullptr);
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  Key(VK_ESCAPE);
}

TEST_F(ColorPopupTest, SizeFollowsTheScreensDotsPerInch) {
  struct Case {
    int dpi;
    int width;       // 2 gaps and 14 cells
    int gridHeight;  // 2 gaps and 10 cells, before the box
    int gap;
    int cell;
  };
  // Sizes scale by dpi / 96 and round to nearest: at 120 the gap is 2.5 and becomes 3, the cell is
  // 22.5 and becomes 23, giving a width of 6 + 322 = 328. Gap and cell are rounded before they are
  // multiplied, so scaling the total of 256 directly would give 320 instead.
  const Case cases[] = {
      {96, 256, 184, 2, 18},
      {100, 256, 184, 2, 18},  // under 1.1 times 96: the sizes at 96
      {120, 2 * 3 + 14 * 23, 2 * 3 + 10 * 23, 3, 23},
      {144, 384, 276, 3, 27},
      {192, 2 * 4 + 14 * 36, 2 * 4 + 10 * 36, 4, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    // Both capabilities are set before Open, since the popup is expected to be sized for the
    // screen it opens on.
    QsSetDeviceCap(LOGPIXELSX, c.dpi);
    QsSetDeviceCap(LOGPIXELSY, c.dpi);
    HWND p = Open(kOffTable);
    ASSERT_NE(p, nullptr);
    // The box below the grid: the message font's height, 4 gaps and 2 pixels
    // scaled, and 3 more gaps around it.
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof(m);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(m), &m, 0);
    // The text is measured afresh for each case with the system's message font, so the expected
    // height follows whatever font the machine has.
    HFONT font = CreateFontIndirectW(&m.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32W(dc, u"More Colors...", 14, &text);
    // A font cannot be deleted properly while it is selected into a device context, so the old one
    // goes back first.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    // The two fixed pixels scale with the same rounding and the same exception for 100: at 144
    // they become 3.
    const int two = c.dpi == 96 || c.dpi == 100 ? 2 : static_cast<int>(2 * c.dpi / 96.0 + 0.5);
    RECT r{};
    GetWindowRect(p, &r);
    EXPECT_EQ(r.right - r.left, c.width);
    // At 96 this comes to 184 + 6 + 8 + 2, or 200 plus the text height; at 144 it is 276 + 9 + 12
    // + 3, or 300 plus the text height.
    EXPECT_EQ(r.bottom - r.top, c.gridHeight + 3 * c.gap + text.cy + 4 * c.gap + two);
    // With nothing highlighted, the first Down reaches the box and the second reaches cell 0.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);  // cell 1, Midnight Blue, highlighted; the box marked
    {
      // The highlight's outline runs round the scaled cell, the swatch inside it.
      WindowPicture picture(p);
      // At 96 the cell starts at (20, 2). Its outline is probed at (20, 2) and (37, 19), the unlit
      // neighbour at (38, 2), the swatch's edge at (23, 5) and its middle at (29, 11).
      const int left = c.gap + c.cell, top = c.gap;
      EXPECT_EQ(picture.At(left, top), kHighlightLine);
      EXPECT_EQ(picture.At(left + c.cell - 1, top + c.cell - 1), kHighlightLine);
      EXPECT_EQ(picture.At(left + c.cell, top), GetSysColor(COLOR_WINDOW));
      EXPECT_EQ(picture.At(left + c.gap + 1, top + c.gap + 1), GetSysColor(COLOR_BTNSHADOW));
      EXPECT_EQ(picture.At(left + c.cell / 2, top + c.cell / 2), g_namedColors[1].color);
    }
    if (c.dpi == 96 || c.dpi == 144) SaveShot(p, "popup_" + std::to_string(c.dpi) + "dpi");
    Key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(p));
  }
}

TEST_F(ColorPopupTest, MarksTheCellOfTheOpeningColour) {
  struct Case {
    COLORREF color;
    int marked;
  };
  // Matching is exact, so colours one unit apart, such as Magenta and Fuchsia or Cyan and Aqua,
  // must mark different cells. The last value has its high byte set, and it must not be taken for
  // black, which would mark cell 0.
  const Case cases[] = {
      {RGB(0, 0, 0), 0},
      {RGB(255, 255, 255), 126},               // row 9, column 0
      {RGB(0xFF, 0x00, 0xFF), 3 * 14 + 12},    // Magenta, not Fuchsia
      {RGB(0xFE, 0x00, 0xFE), IndexOf(u"Fuchsia")},
      {RGB(0x00, 0xFF, 0xFF), IndexOf(u"Cyan")},
      {RGB(0x00, 0xFE, 0xFE), IndexOf(u"Aqua")},
      {RGB(0x4F, 0x4F, 0x4F), IndexOf(u"Dark Slate Gray")},
      {RGB(0x2F, 0x4F, 0x4F), kMore},          // the web's dark slate gray is not in the table
      {kOffTable, kMore},
      {0xFF000000, kMore},                     // the default-colour marker
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(c.color));
    Open(c.color);
    // No key or pointer move has been sent, so the mark is the only thing lit.
    EXPECT_EQ(Lit(), std::vector<int>{c.marked});
    Key(VK_ESCAPE);
  }
  // The cases above look names up and would follow a reordered table; these two checks pin the
  // names to cells 54 and 137.
  EXPECT_EQ(IndexOf(u"Magenta"), 3 * 14 + 12);
  EXPECT_EQ(IndexOf(u"Cyan"), 9 * 14 + 11);
}

TEST_F(ColorPopupTest, ArrowKeysWalkTheGridAndTheBox) {
  const int last = kNamedColorCount - 1;
  struct Case {
    const char* name;
    std::vector<unsigned> keys;
    int hot;
  };
  // Up and down step by 14, left and right by 1, and a step that leaves 0 to 139 lands on the box.
  // Up three times goes box, 139, 125, and Right then gives 126, the start of the next row. Down
  // from 139 would be 153, so it goes to the box. From the box, Down and Right enter at cell 0, Up
  // and Left at the last cell.
  const Case cases[] = {
      {"down from nothing", {VK_DOWN}, kMore},
      {"up from nothing", {VK_UP}, kMore},
      {"right from nothing", {VK_RIGHT}, kMore},
      {"left from nothing", {VK_LEFT}, kMore},
      {"down from the box", {VK_DOWN, VK_DOWN}, 0},
      {"right from the box", {VK_DOWN, VK_RIGHT}, 0},
      {"up from the box", {VK_DOWN, VK_UP}, last},
      {"left from the box", {VK_DOWN, VK_LEFT}, last},
      {"down a row", {VK_DOWN, VK_DOWN, VK_DOWN}, 14},
      {"left on cell 0", {VK_DOWN, VK_DOWN, VK_LEFT}, kMore},
      {"up on row 0", {VK_DOWN, VK_DOWN, VK_UP}, kMore},
      {"left on column 0 below row 0", {VK_DOWN, VK_DOWN, VK_DOWN, VK_LEFT}, 13},
      {"right on column 13", {VK_UP, VK_UP, VK_UP, VK_RIGHT}, 126},
      {"right on the last cell", {VK_UP, VK_UP, VK_RIGHT}, kMore},
      {"down on row 9", {VK_UP, VK_UP, VK_DOWN}, kMore},
      {"up a row", {VK_UP, VK_UP, VK_UP}, last - 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kOffTable);
    owner.messages.clear();
    for (unsigned k : c.keys) Key(k);
    // An exact count catches a key that reports twice or not at all, which checking only the last
    // message would miss.
    ASSERT_EQ(owner.messages.size(), c.keys.size()) << "one track per key";
    // The box has no colour of its own, so moving onto it tracks the opening colour again.
    const COLORREF expected = c.hot == kMore ? kOffTable : g_namedColors[c.hot].color;
    EXPECT_EQ(owner.messages.back(), "track " + Hex(expected) + " 0");
    // The box stays marked (the opening colour is not in the table).
    const std::vector<int> lit = c.hot == kMore ? std::vector<int>{kMore} : std::vector<int>{c.hot, kMore};
    EXPECT_EQ(Lit(), lit);
    Key(VK_ESCAPE);
  }
}

TEST_F(ColorPopupTest, ReturnSpaceAndEscapeEndThePick) {
  struct Case {
    const char* name;
    std::vector<unsigned> keys;
    std::string last;
  };
  // Return and Space accept the highlighted colour, or the opening one when nothing is
  // highlighted. Escape hands back the opening colour even after another cell has been tracked, so
  // an owner previewing colours can restore its own.
  const Case cases[] = {
      {"return at once", {VK_RETURN}, "accept " + Hex(RGB(0x80, 0, 0x80)) + " 0"},
      {"space at once", {VK_SPACE}, "accept " + Hex(RGB(0x80, 0, 0x80)) + " 0"},
      {"escape at once", {VK_ESCAPE}, "cancel " + Hex(RGB(0x80, 0, 0x80)) + " 0"},
      {"return on a cell", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, "accept " + Hex(g_namedColors[1].color) + " 0"},
      {"escape on a cell", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE}, "cancel " + Hex(RGB(0x80, 0, 0x80)) + " 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int windows = QsWindowCount();
    HWND p = Open(RGB(0x80, 0, 0x80));  // Purple
    owner.messages.clear();
    for (unsigned k : c.keys) Key(k);
    EXPECT_EQ(owner.messages.back(), c.last);
    EXPECT_FALSE(IsWindow(p));
    // An equal count shows that the tooltip went along with the popup.
    EXPECT_EQ(QsWindowCount(), windows);
    EXPECT_EQ(GetCapture(), nullptr);
  }
}

TEST_F(ColorPopupTest, PointerHighlightsAndAReleaseDecides) {
  HWND p = Open(kOffTable);
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(5)));
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(5)));  // no move, no news
  // The margin at the left and top counts to the first column and row.
  automation::MoveTo(automation::ScreenPoint(p, POINT{0, 0}));
  // Beyond the grid at the right: nothing changes.
  automation::MoveTo(automation::ScreenPoint(p, POINT{14 * cell + gap + 1, 10}));
  // Four moves give two messages: the repeated point and the one beyond the grid add none. The
  // point (0, 0) lies in the margin, yet tracks cell 0.
  EXPECT_EQ(owner.messages, (Lines{"track " + Hex(g_namedColors[5].color) + " 0", "track #000000 0"}));
  EXPECT_EQ(Lit(), (std::vector<int>{0, kMore}));
  // Cell 7 stays highlighted when the pointer moves on to the right margin. The grid ends at x =
  // 254 and the popup at 256, so x = 255 is inside the popup but over no cell.
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(7)));
  // Released inside over no cell: the last highlighted colour.
  automation::Click(automation::ScreenPoint(p, POINT{14 * cell + gap + 1, 10}));
  EXPECT_EQ(owner.messages.back(), "accept " + Hex(g_namedColors[7].color) + " 0");
  EXPECT_FALSE(IsWindow(p));

  p = Open(kOffTable);
  owner.messages.clear();
  automation::Click(automation::ScreenPoint(p, POINT{255, 2}));
  EXPECT_EQ(owner.messages, Lines{"accept " + Hex(kOffTable) + " 0"}) << "nothing highlighted: the opening colour";

  p = Open(kOffTable);
  owner.messages.clear();
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(20)));
  automation::Click(automation::ScreenPoint(p, CellCentre(20)));
  EXPECT_EQ(owner.messages.back(), "accept " + Hex(g_namedColors[20].color) + " 0");
}

TEST_F(ColorPopupTest, ReleaseOutsideCancels) {
  // Far enough out that the pointer does not count to the first row or column.
  for (POINT outside : {POINT{-30, 5}, POINT{5, -30}, POINT{256, 5}, POINT{5, 400}}) {
    SCOPED_TRACE(std::to_string(outside.x) + "," + std::to_string(outside.y));
    HWND p = Open(kOffTable);
    automation::MoveTo(automation::ScreenPoint(p, CellCentre(3)));
    // Drops the track for cell 3, so the check below also proves that the way out reports nothing
    // on its own.
    owner.messages.clear();
    automation::Click(automation::ScreenPoint(p, outside));
    // The cancel carries the opening colour, not that of the cell last highlighted. The point
    // (256, 5) is the first column past the popup's width, so it already counts as outside.
    EXPECT_EQ(owner.messages, Lines{"cancel " + Hex(kOffTable) + " 0"});
    EXPECT_FALSE(IsWindow(p));
  }
}

TEST_F(ColorPopupTest, StaysOnTheScreen) {
  QsSetSystemMetric(SM_CXSCREEN, 800);
  QsSetSystemMetric(SM_CYSCREEN, 600);
  struct Case {
    const char* name;
    POINT ownerAt;  // the owner's top-left corner in the frame's client area
    LONG left;
    LONG top;       // -1: right below the owner
  };
  // The frame's client area starts at (100, 100); the owner is 80 x 24.
  const Case cases[] = {
      {"room enough", {20, 30}, 120, -1},
      {"near the right edge", {600, 30}, 800 - 256, -1},
      {"partly off the left edge", {-150, 30}, 0, -1},
      {"near the bottom edge", {20, 400}, 120, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.MoveWindow(c.ownerAt.x, c.ownerAt.y, 80, 24);
    HWND p = Open(kOffTable);
    RECT r{}, o{};
    GetWindowRect(p, &r);
    GetWindowRect(owner.m_hWnd, &o);
    EXPECT_EQ(r.left, c.left);
    if (c.top == -1) {
      EXPECT_EQ(r.top, o.bottom);
    } else {
      EXPECT_EQ(r.bottom, o.top) << "above the owner";
    }
    Key(VK_ESCAPE);
  }
}

TEST_F(ColorPopupTest, CaptureComesBackAfterFocusMovesAway) {
  HWND p = Open(kOffTable);
  // Losing the focus must not count as a cancel; only the capture is given up.
  SetFocus(nullptr);  // the focus leaves: the capture goes, the popup stays
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(IsWindow(p));
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(2)));
  EXPECT_EQ(GetCapture(), p) << "taken again with the next message";
  ASSERT_FALSE(owner.messages.empty());
  EXPECT_EQ(owner.messages.back(), "track " + Hex(g_namedColors[2].color) + " 0");
  // Another window taking the capture (as a button does on its press)
  // loses it with the popup's next message, here a key.
  SetCapture(owner.m_hWnd);
  // Shift neither moves the highlight nor ends the pick, so the capture can only have come back
  // because a message arrived.
  Key(VK_SHIFT);
  EXPECT_EQ(GetCapture(), p);
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(3)));
  automation::Click(automation::ScreenPoint(p, CellCentre(3)));
  EXPECT_EQ(owner.messages.back(), "accept " + Hex(g_namedColors[3].color) + " 0");
  EXPECT_FALSE(IsWindow(p));
}

TEST_F(ColorPopupTest, SwitchingToAnotherApplicationCancels) {
  HWND p = Open(RGB(0, 0, 0x80));
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(9)));
  // Clears the track for cell 9; the cancel that follows must carry the opening colour and be the
  // only message.
  owner.messages.clear();
  automation::SwitchToOtherApplication();
  EXPECT_EQ(owner.messages, Lines{"cancel #000080 0"});
  EXPECT_FALSE(IsWindow(p));
  automation::ReturnToApplication();
}

TEST_F(ColorPopupTest, CellsShowTheirSwatchAndTheHighlight) {
  HWND p = Open(g_namedColors[0].color);  // black marked
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(15)));  // Navy hot
  // The picture shows the window as last painted, so it is taken after the move. Cell 0 is lit as
  // the mark, 15 as the hot cell, and 16 is the plain one to compare with.
  WindowPicture picture(p);
  const COLORREF window = GetSysColor(COLOR_WINDOW), shadow = GetSysColor(COLOR_BTNSHADOW);
  for (int i : {0, 15, 16}) {
    SCOPED_TRACE(i);
    const RECT b = CellBox(i);
    const bool lit = i != 16;
    // The highlight: a pale ground in an orange one-pixel outline.
    EXPECT_EQ(picture.At(b.left, b.top), lit ? kHighlightLine : window);
    EXPECT_EQ(picture.At(b.right - 1, b.bottom - 1), lit ? kHighlightLine : window);
    EXPECT_EQ(picture.At(b.left + 1, b.top + 1), lit ? kHighlightBack : window);
    // This is the last pixel of padding on the diagonal; the swatch's corner is the next one.
    EXPECT_EQ(picture.At(b.left + gap, b.top + gap), lit ? kHighlightBack : window);
    // The swatch: the cell less the gap and a pixel, outlined in the shadow colour.
    const RECT s{b.left + gap + 1, b.top + gap + 1, b.right - gap - 1, b.bottom - gap - 1};
    EXPECT_EQ(picture.At(s.left, s.top), shadow);
    EXPECT_EQ(picture.At(s.right - 1, s.bottom - 1), shadow);
    EXPECT_EQ(picture.At(s.left - 1, s.top), lit ? kHighlightBack : window);
    const RECT inside{s.left + 1, s.top + 1, s.right - 1, s.bottom - 1};
    // An exact count proves the swatch is filled evenly. For cell 15 the swatch is {23, 23, 35,
    // 35}, which leaves 10 by 10, or 100 pixels, inside its outline.
    EXPECT_EQ(picture.Count(inside, g_namedColors[i].color), (s.right - s.left - 2) * (s.bottom - s.top - 2));
  }
  // The popup's own outline, and the separator above the box.
  RECT c{};
  GetClientRect(p, &c);
  EXPECT_EQ(picture.At(0, 0), shadow);
  EXPECT_EQ(picture.At(c.right - 1, c.bottom - 1), shadow);
  // This is 2 + 180 + 2 = 184: a shadow line with a light line under it at 185, together an etched
  // rule. It starts at x = 4, so x = 6 is on it and x = 3 is not.
  const int separator = gap + 10 * cell + gap;
  EXPECT_EQ(picture.At(3 * gap, separator), shadow);
  EXPECT_EQ(picture.At(3 * gap, separator + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(picture.At(gap + 1, separator), window) << "the line starts two gaps in";
  Key(VK_ESCAPE);
}

TEST_F(ColorPopupTest, TheHighlightLeavesACellButNotTheMarkedOne) {
  HWND p = Open(g_namedColors[30].color);
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(31)));
  // The pointer passes over the marked cell and off again. Cell 31 must go dark, while cell 30 has
  // to stay lit after the highlight leaves it.
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(30)));
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(45)));
  EXPECT_EQ(Lit(), (std::vector<int>{30, 45}));
  // Keys carry on from where the pointer left the highlight: 45 + 14 = 59. The two share one
  // current cell.
  Key(VK_DOWN);
  EXPECT_EQ(Lit(), (std::vector<int>{30, 59}));
  Key(VK_ESCAPE);
}

TEST_F(ColorPopupTest, OnAPaletteDeviceSwatchesUseTheTablesPalette) {
  // The other raster bits are kept and only the palette bit is added, before the popup opens.
  QsSetDeviceCap(RASTERCAPS, GetDeviceCaps(nullptr, RASTERCAPS) | RC_PALETTE);
  HWND p = Open(kOffTable);
  WindowPicture picture(p);
  // Cells 40 and 54, and 123 and 137, hold colours one unit apart, which would merge if swatches
  // were matched to a coarser palette.
  for (int i : {0, 40, 54, 123, 137, 139}) {
    const POINT centre = CellCentre(i);
    EXPECT_EQ(picture.At(centre), g_namedColors[i].color) << i;
  }
  // Another window realizing a palette of its own makes the popup repaint.
  RECT update{};
  // Nothing may be waiting to be painted yet, or the later check would pass without the palette
  // change having caused it.
  EXPECT_FALSE(GetUpdateRect(p, &update, FALSE));
  LOGPALETTE own{0x300, 1, {{10, 20, 30, 0}}};
  HPALETTE palette = CreatePalette(&own);
  HDC dc = GetDC(frame.m_hWnd);
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  EXPECT_TRUE(GetUpdateRect(p, &update, FALSE));
  // The palette has to be out of the device context before it is deleted.
  SelectPalette(dc, old, FALSE);
  ReleaseDC(frame.m_hWnd, dc);
  DeleteObject(palette);
  automation::PumpUntilIdle();
  Key(VK_ESCAPE);
}

TEST_F(ColorPopupTest, EachCellNamesItsColourInATooltip) {
  HWND p = Open(kOffTable);
  HWND tip = FindWindowW(u"tooltips_class32", nullptr);
  ASSERT_NE(tip, nullptr);
  struct Case {
    int cell;
    const char16_t* name;
  };
  for (const Case& c : {Case{0, u"Black"}, Case{1, u"Midnight Blue"}, Case{40, u"Fuchsia"}, Case{54, u"Magenta"},
                        Case{123, u"Aqua"}, Case{139, u"Sea Shell"}}) {
    SCOPED_TRACE(CString(c.name).ToUtf8());
    automation::MoveTo(automation::ScreenPoint(p, CellCentre(c.cell)));
    // A tooltip's default delay before it first shows is the double-click time, so advancing the
    // clock by that much is enough.
    automation::Advance(GetDoubleClickTime());
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(automation::WindowText(tip), CString(c.name));
    // The whole screen is saved because the tooltip is a window of its own and would not be in a
    // picture of the popup.
    if (c.cell == 54) SaveShot(nullptr, "popup_tooltip");
  }
  // The box has none.
  const RECT box = MoreBox();
  automation::MoveTo(automation::ScreenPoint(p, POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}));
  // Twice the delay, so a tip that was merely late would still be caught.
  automation::Advance(GetDoubleClickTime() * 2);
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(GetCapture(), p) << "showing tips leaves the popup the pointer";
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(tip)) << "the tooltip goes with the popup";
}

TEST_F(ColorPopupTest, NamesItsCellsAndTheBoxAsItsPartsWhereTheyAre) {
  // At 96 dots per inch the cells lie on the grid of 18 with a gap of 2; at
  // 144 on the grid of 27 with a gap of 3. Each part is named by its
  // colour, and a click where the part says picks that colour.
  struct Case {
    int dpi, gap, cell;
  };
  for (const Case& c : {Case{96, 2, 18}, Case{144, 3, 27}}) {
    SCOPED_TRACE(c.dpi);
    QsSetDeviceCap(LOGPIXELSX, c.dpi);
    QsSetDeviceCap(LOGPIXELSY, c.dpi);
    HWND p = Open(kOffTable);
    ASSERT_NE(p, nullptr);
    const std::vector<QsPart> cells = automation::Parts(p, QS_PART_CELL);
    ASSERT_EQ(cells.size(), 140u);
    // The sample takes both ends of the first row, the start of the second, one from the middle
    // and the last. At 144, cell 79 is column 9, row 5, so it starts at (3 + 243, 3 + 135) = (246,
    // 138).
    for (int i : {0, 13, 14, 79, 139}) {
      SCOPED_TRACE(i);
      const QsPart& part = cells[static_cast<size_t>(i)];
      EXPECT_EQ(part.index, i);
      EXPECT_EQ(part.name, CString(g_namedColors[i].name));
      const LONG left = c.gap + (i % 14) * c.cell, top = c.gap + (i / 14) * c.cell;
      EXPECT_EQ(part.rect.left, left);
      EXPECT_EQ(part.rect.top, top);
      EXPECT_EQ(part.rect.right - part.rect.left, c.cell);
      EXPECT_EQ(part.rect.bottom - part.rect.top, c.cell);
    }
    QsPart more;
    ASSERT_TRUE(automation::FindPart(p, QS_PART_BUTTON, u"More Colors...", &more));
    EXPECT_GE(more.rect.top, c.gap + 10 * c.cell) << "below the grid";
    QsPart gold;
    ASSERT_TRUE(automation::FindPart(p, QS_PART_CELL, u"Gold", &gold));
    owner.messages.clear();
    // The click ends the popup, so the next size starts with a new one.
    automation::ClickPart(p, gold);
    EXPECT_EQ(owner.messages.back(), "accept " + Hex(g_namedColors[IndexOf(u"Gold")].color) + " 0");
    // Pins the table's value itself; the check before it would agree with whatever colour the
    // table held.
    EXPECT_EQ(Hex(g_namedColors[IndexOf(u"Gold")].color), "#FFD700");
    EXPECT_FALSE(IsWindow(p));
  }
}

TEST_F(ColorPopupTest, WithoutATooltipThePopupStillWorks) {
  // The quota counts windows already open, so the frame and owner have to be included in it.
  QsSetWindowQuota(QsWindowCount() + 1);  // room for the popup, none for its tooltip
  HWND p = Open(kOffTable);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(FindWindowW(u"tooltips_class32", nullptr), nullptr);
  automation::MoveTo(automation::ScreenPoint(p, CellCentre(6)));
  // Waits as long as a tip would need, to show that its absence disturbs nothing. Right then steps
  // from cell 6 to 7.
  automation::Advance(GetDoubleClickTime());
  Key(VK_RIGHT);
  Key(VK_RETURN);
  EXPECT_EQ(owner.messages, (Lines{"track " + Hex(g_namedColors[6].color) + " 0",
                                   "track " + Hex(g_namedColors[7].color) + " 0",
                                   "accept " + Hex(g_namedColors[7].color) + " 0"}));
  EXPECT_FALSE(IsWindow(p));
  QsSetWindowQuota(0);
}

// Selecting the whole text first makes the typing replace the old number instead of adding digits
// to it.
void Retype(HWND box, LPCWSTR text) {
  automation::Click(box);
  automation::PressKey('A', automation::kControl);
  automation::Type(text);
}

TEST_F(ColorPopupTest, MoreColorsOpensTheColourDialogAtTheOpeningColour) {
  HWND p = Open(RGB(10, 20, 30));
  std::string start;
  bool fullOpen = false, popupThere = false, popupDisabled = false;
  // Queued before Return is pressed, because that key press runs the modal dialog and comes back
  // only after these steps have closed it. What they see is stored in locals and checked
  // afterwards.
  automation::WhenIdle([&] {
    HWND d = automation::WaitForWindow(u"Color");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(GetWindow(d, GW_OWNER), p) << "owned by the popup";
    start = automation::WindowText(automation::FindControlById(d, COLOR_RED)).ToUtf8() + " " +
            automation::WindowText(automation::FindControlById(d, COLOR_GREEN)).ToUtf8() + " " +
            automation::WindowText(automation::FindControlById(d, COLOR_BLUE)).ToUtf8();
    // The dialog disables its button for defining custom colours once that part is showing, so a
    // disabled button means it opened in full.
    fullOpen = !IsWindowEnabled(automation::FindControlById(d, COLOR_MIX));
    popupThere = IsWindow(p);
    // A modal dialog disables its owner while it runs, so the popup cannot take input meanwhile.
    popupDisabled = !IsWindowEnabled(p);
    SaveShot(nullptr, "color_dialog_from_more_colors");
    Retype(automation::FindControlById(d, COLOR_RED), u"200");
    Retype(automation::FindControlById(d, COLOR_GREEN), u"100");
    Retype(automation::FindControlById(d, COLOR_BLUE), u"50");
    automation::Click(automation::FindControl(d, u"OK"));
  });
  Key(VK_DOWN);  // the box
  owner.messages.clear();
  Key(VK_RETURN);
  EXPECT_EQ(start, "10 20 30");
  EXPECT_TRUE(fullOpen) << "opened in full, the custom part shown";
  EXPECT_TRUE(popupThere);
  EXPECT_TRUE(popupDisabled);
  // The values typed in the dialog are sent once, with the accept; editing them tracks nothing.
  EXPECT_EQ(owner.messages, Lines{"accept " + Hex(RGB(200, 100, 50)) + " 0"});
  EXPECT_FALSE(IsWindow(p));
}

TEST_F(ColorPopupTest, CancellingTheColourDialogCancelsThePick) {
  HWND p = Open(RGB(10, 20, 30));
  automation::WhenIdle([&] {
    HWND d = automation::WaitForWindow(u"Color");
    ASSERT_NE(d, nullptr);
    Retype(automation::FindControlById(d, COLOR_RED), u"200");
    automation::Click(automation::FindControl(d, u"Cancel"));
  });
  // By the pointer this time: over the box, and released there.
  const RECT box = MoreBox();
  const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  automation::MoveTo(automation::ScreenPoint(p, centre));
  automation::Click(automation::ScreenPoint(p, centre));
  // Moving onto the box tracks the opening colour, and the cancel repeats it; the 200 typed for
  // red is dropped.
  EXPECT_EQ(owner.messages, (Lines{"track " + Hex(RGB(10, 20, 30)) + " 0", "cancel " + Hex(RGB(10, 20, 30)) + " 0"}));
  EXPECT_FALSE(IsWindow(p));
}

TEST_F(ColorPopupTest, SwitchingApplicationsUnderTheColourDialogCancelsAtOnceAndTheDialogStillDecides) {
  HWND p = Open(RGB(10, 20, 30));
  Lines whileOpen;
  bool popupAlive = false;
  automation::WhenIdle([&] {
    HWND d = automation::WaitForWindow(u"Color");
    ASSERT_NE(d, nullptr);
    automation::SwitchToOtherApplication();
    // A copy is taken at this moment, since the recorder goes on filling after the dialog closes.
    whileOpen = owner.messages;
    popupAlive = IsWindow(p);
    automation::ReturnToApplication();
    Retype(automation::FindControlById(d, COLOR_BLUE), u"99");
    automation::Click(automation::FindControl(d, u"OK"));
  });
  Key(VK_DOWN);
  owner.messages.clear();
  Key(VK_SPACE);
  EXPECT_EQ(whileOpen, Lines{"cancel " + Hex(RGB(10, 20, 30)) + " 0"});
  EXPECT_TRUE(popupAlive) << "the popup waits for the dialog";
  // The owner hears two endings for one pick: the cancel when the application loses its place,
  // then the accept from the dialog. A handler must therefore cope with an accept that follows a
  // cancel.
  EXPECT_EQ(owner.messages,
            (Lines{"cancel " + Hex(RGB(10, 20, 30)) + " 0", "accept " + Hex(RGB(10, 20, 99)) + " 0"}));
  EXPECT_FALSE(IsWindow(p));
}

TEST_F(ColorPopupTest, WhenNoWindowCanBeMadeThereIsNoPopup) {
  // The quota equals the windows already open, so even the popup's own window is refused.
  QsSetWindowQuota(QsWindowCount());
  CRect r;
  owner.GetWindowRect(&r);
  const int objects = QsGdiObjectCount();
  // Built directly instead of through Open, because the test needs the object itself to delete it.
  auto* p = new CColorPopup(CPoint(r.left, r.bottom), kOffTable, &owner, u"More Colors...");
  EXPECT_EQ(p->GetSafeHwnd(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(owner.messages.empty());
  delete p;  // the creator's to delete
  // Compared with the count taken before construction, this shows that GDI objects made along the
  // way are released even though no window was created.
  EXPECT_EQ(QsGdiObjectCount(), objects);
  QsSetWindowQuota(0);
}

}  // namespace
