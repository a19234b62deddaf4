// The class-library wrappers: who owns a handle, and what FromHandle gives.
#include "platform/testing/draw_test_support.h"

namespace {

using qs::testing::TestSurface;

// Checks who owns a handle and which wrapper a lookup returns. Handles made through the API stay
// alive when temporary wrappers are freed, while wrappers that created their handle delete it at
// the end of their scope. Object and context counts taken before and after show that nothing leaks
// or dies early. Further tests cover selection, deletion through a temporary and drawing into a
// memory bitmap.
TEST(Wrappers, FromHandleIsATemporaryThatOwnsNothing) {
  TestSurface s(4, 4);
  CDC* a = CDC::FromHandle(s.dc());
  EXPECT_EQ(a, CDC::FromHandle(s.dc()));
  EXPECT_EQ(a->GetSafeHdc(), s.dc());
  EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
  const int contexts = QsDeviceContextCount();
  // The pointer a is dead after this call; the later checks go through the handle alone.
  QsFreeTemporaryWrappers();
  EXPECT_EQ(QsDeviceContextCount(), contexts);  // the context outlives its wrapper
  EXPECT_EQ(GetBkMode(s.dc()), OPAQUE);

  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  CPen* temp = CPen::FromHandle(pen);
  EXPECT_EQ(static_cast<HPEN>(*temp), pen);
  QsFreeTemporaryWrappers();
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_TRUE(DeleteObject(pen));
}

TEST(Wrappers, OwningWrappersDeleteTheirHandlesAndAreFoundByThem) {
  const int objects = QsGdiObjectCount(), contexts = QsDeviceContextCount();
  {
    // The inner scope makes the destructors run before the final counts are compared.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
    CBrush brush(RGB(1, 2, 3));
    CPen pen(PS_SOLID, 1, RGB(4, 5, 6));
    CFont font;
    LOGFONTW lf{};
    font.CreateFontIndirect(&lf);
    EXPECT_EQ(CFont::FromHandle(font), &font);
    // Brush, pen and font make three; the context is counted separately.
    EXPECT_EQ(QsGdiObjectCount(), objects + 3);
    EXPECT_EQ(QsDeviceContextCount(), contexts + 1);
    HDC detached = dc.Detach();
    EXPECT_NE(CDC::FromHandle(detached), &dc);
    // Attaching again restores ownership. Without it the destructor would find a null handle and
    // the context count would stay one too high.
    dc.Attach(detached);
  }
  EXPECT_EQ(QsGdiObjectCount(), objects);
  EXPECT_EQ(QsDeviceContextCount(), contexts);
}

TEST(Wrappers, SelectObjectHandsBackTheWrapperOfThePreviousObject) {
  TestSurface s(4, 4);
  CDC* dc = CDC::FromHandle(s.dc());
  CFont first, second;
  LOGFONTW lf{};
  lf.lfHeight = -10;
  first.CreateFontIndirect(&lf);
  lf.lfHeight = -20;
  second.CreateFontIndirect(&lf);
  CFont* stock = dc->SelectObject(&first);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(static_cast<HFONT>(*stock), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(dc->SelectObject(&second), &first);
  EXPECT_EQ(dc->GetCurrentFont(), &second);
  // Puts the stock font back so that neither local font is still selected when it is deleted; both
  // are destroyed before the surface.
  EXPECT_EQ(dc->SelectObject(stock), &second);
  // The point-size form converts with the screen resolution.
  CFont points;
  // The size is in tenths of a point: 90 is 9 points, and 9 * 96 / 72 gives 12 pixels at 96 dpi,
  // stored as a negative character height.
  points.CreatePointFont(90, u"MS Shell Dlg");
  LOGFONTW got{};
  points.GetLogFont(&got);
  EXPECT_EQ(got.lfHeight, -12);
}

TEST(Wrappers, DeletingThroughATemporaryLeavesNoDanglingWrapper) {
  HBRUSH brush = CreateSolidBrush(0);
  CGdiObject* temp = CGdiObject::FromHandle(brush);
  EXPECT_TRUE(temp->DeleteObject());
  EXPECT_EQ(GetObjectType(brush), 0u);
  // A later handle gets a wrapper of its own.
  HBRUSH next = CreateSolidBrush(0);
  EXPECT_EQ(static_cast<HBRUSH>(*CBrush::FromHandle(next)), next);
  DeleteObject(next);
}

TEST(Wrappers, BitmapAndMemoryContextThroughTheWrappers) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 5, 3));
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 5, 3, RGB(7, 8, 9));
  // Pixel 4,2 is the last one of a 5 by 3 bitmap, so the fill is shown to reach the far corner.
  EXPECT_EQ(dc.GetPixel(4, 2), RGB(7, 8, 9));
  EXPECT_EQ(dc.GetTextExtent(u"", 0).cx, 0);
  // The bitmap is destroyed before the context, and its deletion would be refused while still
  // selected.
  dc.SelectObject(old);
}

}  // namespace
