// Shapes, lines, colours and block transfers, checked pixel by pixel on
// small surfaces.
#include "platform/testing/draw_test_support.h"

namespace {

using qs::testing::SystemFactsGuard;
using qs::testing::TestSurface;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The set of pixels of colour c, as the rectangle that holds them and their number.
struct Area {
  RECT box;
  int count;
};
Area AreaOf(const TestSurface& s, COLORREF c) {
  return Area{s.InkBox(kWhite), s.CountPixels(c)};
}

// Selects a pen and a brush for one scope.
class Tools {
 public:
  Tools(HDC dc, HGDIOBJ pen, HGDIOBJ brush) : m_dc(dc), m_oldPen(SelectObject(dc, pen)), m_oldBrush(SelectObject(dc, brush)) {}
  ~Tools() {
    HGDIOBJ pen = SelectObject(m_dc, m_oldPen);
    HGDIOBJ brush = SelectObject(m_dc, m_oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
  }

 private:
  HDC m_dc;
  HGDIOBJ m_oldPen, m_oldBrush;
};

TEST(Rectangle, NullPenLeavesOutTheLastColumnAndRow) {
  TestSurface s(12, 12);
  Tools t(s.dc(), GetStockObject(NULL_PEN), CreateSolidBrush(kRed));
  Rectangle(s.dc(), 2, 3, 8, 10);
  const Area a = AreaOf(s, kRed);
  EXPECT_EQ(a.box.left, 2);
  EXPECT_EQ(a.box.top, 3);
  EXPECT_EQ(a.box.right, 7);   // x = 7 is not painted
  EXPECT_EQ(a.box.bottom, 9);  // nor y = 9
  EXPECT_EQ(a.count, 5 * 6);
}

TEST(Rectangle, PenOutlinesTheWholeRectangleAndTheBrushFillsInside) {
  TestSurface s(12, 12);
  Tools t(s.dc(), CreatePen(PS_SOLID, 1, kBlue), CreateSolidBrush(kRed));
  Rectangle(s.dc(), 2, 3, 8, 10);
  EXPECT_EQ(s.At(2, 3), kBlue);
  EXPECT_EQ(s.At(7, 9), kBlue);  // the outline reaches right - 1 and bottom - 1
  EXPECT_EQ(s.At(8, 9), kWhite);
  EXPECT_EQ(s.CountPixels(kRed), 4 * 5);
  EXPECT_EQ(s.CountPixels(kBlue), 6 * 7 - 4 * 5);
  // Swapped corners give the same shape.
  TestSurface swapped(12, 12);
  Tools t2(swapped.dc(), CreatePen(PS_SOLID, 1, kBlue), CreateSolidBrush(kRed));
  Rectangle(swapped.dc(), 8, 10, 2, 3);
  EXPECT_TRUE(swapped.SameAs(s));
}

TEST(Rectangle, NullBrushDrawsOnlyTheOutline) {
  TestSurface s(10, 10);
  Tools t(s.dc(), CreatePen(PS_SOLID, 1, kBlue), GetStockObject(NULL_BRUSH));
  Rectangle(s.dc(), 0, 0, 10, 10);
  EXPECT_EQ(s.CountPixels(kBlue), 36);
  EXPECT_EQ(s.At(5, 5), kWhite);
}

TEST(FillAndFrame, RectanglesExcludeTheirRightAndBottomEdges) {
  TestSurface s(10, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{1, 1, 4, 3};
  EXPECT_TRUE(FillRect(s.dc(), &r, red));
  EXPECT_EQ(s.CountPixels(kRed), 6);
  RECT inverted{5, 5, 3, 3};
  FillRect(s.dc(), &inverted, red);
  EXPECT_EQ(s.CountPixels(kRed), 6);
  // A system colour index + 1 stands for that colour's brush.
  RECT g{6, 6, 8, 8};
  FillRect(s.dc(), &g, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(s.At(6, 6), GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(FillRect(s.dc(), &g, reinterpret_cast<HBRUSH>(0x9999)));

  TestSurface f(10, 10);
  RECT fr{2, 2, 7, 6};
  FrameRect(f.dc(), &fr, red);
  EXPECT_EQ(f.CountPixels(kRed), 2 * 5 + 2 * 2);
  EXPECT_EQ(f.At(6, 5), kRed);
  EXPECT_EQ(f.At(3, 3), kWhite);
  DeleteObject(red);
}

TEST(Lines, LineToStopsBeforeItsEndPointAndMovesThere) {
  TestSurface s(10, 10);
  Tools t(s.dc(), CreatePen(PS_SOLID, 1, kRed), GetStockObject(WHITE_BRUSH));
  MoveToEx(s.dc(), 1, 2, nullptr);
  LineTo(s.dc(), 6, 2);
  LineTo(s.dc(), 6, 7);
  EXPECT_EQ(s.CountPixels(kRed), 10);
  EXPECT_EQ(s.At(1, 2), kRed);
  EXPECT_EQ(s.At(6, 2), kRed);  // drawn by the second line
  EXPECT_EQ(s.At(6, 7), kWhite);
  POINT p{};
  GetCurrentPositionEx(s.dc(), &p);
  EXPECT_EQ(p.x, 6);
  EXPECT_EQ(p.y, 7);
  // A diagonal covers one pixel per step.
  TestSurface d(10, 10);
  Tools t2(d.dc(), CreatePen(PS_SOLID, 1, kRed), GetStockObject(WHITE_BRUSH));
  MoveToEx(d.dc(), 0, 0, nullptr);
  LineTo(d.dc(), 5, 5);
  EXPECT_EQ(d.CountPixels(kRed), 5);
  EXPECT_EQ(d.At(4, 4), kRed);
}

TEST(Colours, PaletteRelativeColoursDrawAsTheirColourWithoutAPaletteDevice) {
  SystemFactsGuard facts;
  TestSurface s(4, 1);
  HBRUSH brush = CreateSolidBrush(0x02000000 | RGB(0x12, 0x34, 0x56));
  RECT r{0, 0, 1, 1};
  FillRect(s.dc(), &r, brush);
  EXPECT_EQ(s.At(0, 0), RGB(0x12, 0x34, 0x56));
  SetPixel(s.dc(), 1, 0, PALETTERGB(0xAB, 0xCD, 0xEF));
  EXPECT_EQ(s.At(1, 0), RGB(0xAB, 0xCD, 0xEF));
  // A palette index picks the entry of the selected palette.
  SetPixel(s.dc(), 2, 0, PALETTEINDEX(13));
  EXPECT_EQ(s.At(2, 0), RGB(255, 0, 0));
  DeleteObject(brush);
}

TEST(Colours, PaletteDeviceShowsTheNearestEntryOfTheSelectedPalette) {
  SystemFactsGuard facts;
  QsSetDeviceCap(RASTERCAPS, GetDeviceCaps(nullptr, RASTERCAPS) | RC_PALETTE);
  TestSurface s(2, 1);
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[1];
  } pal{{0x300, 2, {{200, 0, 0, 0}}}, {{0, 0, 200, 0}}};
  HPALETTE palette = CreatePalette(&pal.header);
  HPALETTE old = SelectPalette(s.dc(), palette, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(s.dc()), 2u);
  SetPixel(s.dc(), 0, 0, PALETTERGB(250, 10, 10));
  SetPixel(s.dc(), 1, 0, RGB(250, 10, 10));  // plain colours are not mapped
  EXPECT_EQ(s.At(0, 0), RGB(200, 0, 0));
  EXPECT_EQ(s.At(1, 0), RGB(250, 10, 10));
  EXPECT_FALSE(DeleteObject(palette));  // still selected
  EXPECT_EQ(SelectPalette(s.dc(), old, FALSE), palette);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST(Blits, CopyBetweenContextsAndWithinOne) {
  TestSurface src(4, 4), dst(6, 6);
  SetPixel(src.dc(), 0, 0, kRed);
  SetPixel(src.dc(), 3, 3, kBlue);
  EXPECT_TRUE(BitBlt(dst.dc(), 1, 1, 4, 4, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(1, 1), kRed);
  EXPECT_EQ(dst.At(4, 4), kBlue);
  EXPECT_EQ(dst.At(5, 5), kWhite);

  // Overlapping copy on one surface reads the source before writing.
  TestSurface one(5, 1);
  for (int x = 0; x < 3; ++x) SetPixel(one.dc(), x, 0, RGB(x * 10, 0, 0));
  BitBlt(one.dc(), 1, 0, 3, 1, one.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(one.At(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(one.At(2, 0), RGB(10, 0, 0));
  EXPECT_EQ(one.At(3, 0), RGB(20, 0, 0));

  // Operations that combine with the destination or use the brush.
  TestSurface ops(3, 1, RGB(0x0F, 0xF0, 0x00));
  PatBlt(ops.dc(), 0, 0, 1, 1, DSTINVERT);
  PatBlt(ops.dc(), 1, 0, 1, 1, BLACKNESS);
  PatBlt(ops.dc(), 2, 0, 1, 1, PATCOPY);  // the white stock brush
  EXPECT_EQ(ops.At(0, 0), RGB(0xF0, 0x0F, 0xFF));
  EXPECT_EQ(ops.At(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(ops.At(2, 0), kWhite);
}

}  // namespace
