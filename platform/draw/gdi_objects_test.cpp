// The handle table: selection, descriptions, deletion and the live count.
#include "platform/testing/draw_test_support.h"

namespace {

using qs::testing::TestSurface;

// Order carries this test: each slot is checked against what it last held, and the stock objects
// go back in before the final deletes, because a selected object refuses deletion.
TEST(GdiObjects, SelectObjectReturnsWhatItReplaces) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  LOGFONTW lf{};
  lf.lfHeight = -12;
  HFONT font = CreateFontIndirectW(&lf);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);

  // A new context starts with the stock pen, brush and font.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  // The bitmap a new context starts with is kept in a variable, because GetStockObject has no
  // index that would fetch it again for the restore below.
  HGDIOBJ firstBitmap = SelectObject(dc, bitmap);
  EXPECT_EQ(GetObjectType(firstBitmap), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);

  // Each kind swaps only its own slot; the second selection hands back the first.
  HPEN pen2 = CreatePen(PS_DOT, 1, 0);
  // The slot held pen, so pen comes back and pen2 is current; the brush read next shows that a pen
  // selection leaves the brush slot alone.
  EXPECT_EQ(SelectObject(dc, pen2), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(SelectObject(dc, pen), pen2);

  // Unknown and deleted handles are refused and change nothing.
  EXPECT_TRUE(DeleteObject(pen2));
  // pen2 was swapped out before its deletion, so the delete succeeds and its handle is now stale.
  // Null is the refusal, and the pen read after both attempts must still be the earlier one.
  EXPECT_EQ(SelectObject(dc, pen2), nullptr);
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);

  // Selecting the starting objects releases the four made here; without this the deletes in the
  // loop would return false.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SelectObject(dc, firstBitmap);
  // The casts give the braced list a single element type, since the handles are declared as
  // different types.
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font),
                    static_cast<HGDIOBJ>(bitmap)}) {
    EXPECT_TRUE(DeleteObject(o));
  }
  DeleteDC(dc);
}

// Counts are compared with readings taken at the start, so objects alive before the test do not
// matter. Drawing objects and device contexts are counted apart.
TEST(GdiObjects, LiveCountShowsLeaksAndIgnoresStockObjects) {
  const int before = QsGdiObjectCount();
  const int contexts = QsDeviceContextCount();
  HBRUSH brush = CreateSolidBrush(0);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  // Only the brush and the pen add to this count: the context goes to the other counter, and what
  // it holds from the start adds nothing.
  EXPECT_EQ(QsGdiObjectCount(), before + 2);
  EXPECT_EQ(QsDeviceContextCount(), contexts + 1);
  // These calls may make the shared brushes on the spot, as stock objects are made on first use,
  // yet the count must stay at two above the start.
  GetStockObject(GRAY_BRUSH);
  GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(QsGdiObjectCount(), before + 2);
  // Stock objects outlive a delete.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  // The delete reported success, but the handle must still name a pen.
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
  DeleteObject(brush);
  DeleteObject(pen);
  DeleteDC(dc);
  EXPECT_EQ(QsGdiObjectCount(), before);
  EXPECT_EQ(QsDeviceContextCount(), contexts);
  EXPECT_FALSE(DeleteObject(brush));  // already gone
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(GdiObjects, SelectedObjectsCannotBeDeleted) {
  // Read before the surface exists, so the surface's own bitmap is part of the difference checked
  // at the end.
  const int before = QsGdiObjectCount();
  TestSurface s(4, 4);
  LOGFONTW lf{};
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(s.dc(), font);
  // The font is current in the surface's context, so deletion is refused and the font stays
  // intact. Once the old font is selected again, the same call succeeds.
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  SelectObject(s.dc(), old);
  EXPECT_TRUE(DeleteObject(font));
  // The surface's own bitmap is selected too.
  EXPECT_FALSE(DeleteObject(s.bitmap()));
  EXPECT_EQ(QsGdiObjectCount(), before + 1);  // the surface's bitmap
}

TEST(GdiObjects, BitmapIsSelectedIntoOneContextAtATime) {
  TestSurface s(4, 4);
  HDC other = CreateCompatibleDC(nullptr);
  // The surface's context already holds this bitmap, so a second context gets null and keeps its
  // own.
  EXPECT_EQ(SelectObject(other, s.bitmap()), nullptr);
  DeleteDC(other);
}

// Reads each kind back through GetObjectW, whose result is the number of bytes written, or zero on
// failure.
TEST(GdiObjects, DescriptionsOfEachKind) {
  HPEN pen = CreatePen(PS_DASH, 3, RGB(9, 8, 7));
  LOGPEN lp{};
  EXPECT_EQ(GetObjectW(pen, sizeof(lp), &lp), static_cast<int>(sizeof(lp)));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
  // A buffer one byte short gets nothing rather than a partial description, while a null buffer
  // asks for the size needed.
  EXPECT_EQ(GetObjectW(pen, sizeof(lp) - 1, &lp), 0);
  EXPECT_EQ(GetObjectW(pen, 0, nullptr), static_cast<int>(sizeof(LOGPEN)));

  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  LOGBRUSH lb{};
  GetObjectW(brush, sizeof(lb), &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));

  LOGFONTW in{};
  in.lfHeight = -13;
  in.lfWeight = FW_BOLD;
  in.lfItalic = 1;
  const char16_t name[] = u"DejaVu Sans";
  std::copy(std::begin(name), std::end(name), in.lfFaceName);
  HFONT font = CreateFontIndirectW(&in);
  LOGFONTW out{};
  EXPECT_EQ(GetObjectW(font, sizeof(out), &out), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_EQ(out.lfHeight, -13);
  EXPECT_EQ(out.lfWeight, FW_BOLD);
  EXPECT_EQ(out.lfItalic, 1);
  EXPECT_EQ(std::u16string(out.lfFaceName), u"DejaVu Sans");

  // LOGPALETTE ends in an array of one entry, so the struct places two more directly behind it to
  // make the three that the header announces.
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[2];
  } pal{{0x300, 3, {{1, 2, 3, 0}}}, {{4, 5, 6, 0}, {7, 8, 9, 0}}};
  HPALETTE palette = CreatePalette(&pal.header);
  WORD count = 0;
  // A palette describes itself by its entry count alone, a WORD, hence two bytes.
  EXPECT_EQ(GetObjectW(palette, sizeof(count), &count), 2);
  EXPECT_EQ(count, 3);
  PALETTEENTRY entries[3]{};
  // Five entries are asked for from index 1, but only indices 1 and 2 exist, so two are copied.
  // entries[1] is then palette entry 2, whose blue is 9.
  EXPECT_EQ(GetPaletteEntries(palette, 1, 5, entries), 2u);
  EXPECT_EQ(entries[1].peBlue, 9);

  EXPECT_EQ(GetObjectW(reinterpret_cast<HGDIOBJ>(0x5555), sizeof(lp), &lp), 0);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font),
                    static_cast<HGDIOBJ>(palette)}) {
    DeleteObject(o);
  }
}

TEST(GdiObjects, StockGuiFontIsTheDialogFontAtTheScreenResolution) {
  qs::testing::SystemFactsGuard facts;
  LOGFONTW lf = qs::testing::GuiLogFont();
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"MS Shell Dlg");
  EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 DPI
  // The height follows the resolution at the time of reading: 8 * 144 / 72 = 16, where 96 DPI gave
  // 10.67, rounded to 11.
  QsSetDeviceCap(LOGPIXELSY, 144);
  EXPECT_EQ(qs::testing::GuiLogFont().lfHeight, -16);
}

// Covers a zero side, a negative side and sides above kMaxBitmapSide (16384); each must give null,
// not a clamped bitmap.
TEST(GdiObjects, BitmapsOfImpossibleSizesAreRefused) {
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 10), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 10, -1), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 100000), nullptr);
}

}  // namespace
