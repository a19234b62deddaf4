// Device context state: setters return the old value; SaveDC and RestoreDC
// bring back everything, by absolute and by relative level.
#include "platform/testing/draw_test_support.h"

namespace {

using qs::testing::TestSurface;

TEST(DcState, SettersHandBackTheOldValue) {
  TestSurface s(2, 2);
  EXPECT_EQ(SetTextColor(s.dc(), RGB(1, 2, 3)), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(s.dc(), 0), RGB(1, 2, 3));
  EXPECT_EQ(SetBkColor(s.dc(), RGB(4, 5, 6)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(s.dc()), RGB(4, 5, 6));
  EXPECT_EQ(SetBkMode(s.dc(), TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(s.dc(), 7), 0);  // not a mode
  EXPECT_EQ(GetBkMode(s.dc()), TRANSPARENT);
  POINT old{};
  MoveToEx(s.dc(), 5, 6, nullptr);
  MoveToEx(s.dc(), 1, 1, &old);
  EXPECT_EQ(old.x, 5);
  EXPECT_EQ(old.y, 6);
  // A handle that is not a context gets the failure values.
  HDC bogus = reinterpret_cast<HDC>(0x777);
  EXPECT_EQ(SetTextColor(bogus, 0), CLR_INVALID);
  EXPECT_EQ(GetBkMode(bogus), 0);
  EXPECT_EQ(SaveDC(bogus), 0);
  EXPECT_EQ(GetObjectType(s.dc()), static_cast<DWORD>(OBJ_MEMDC));
}

TEST(DcState, RestoreBringsBackSelectionsColoursModePositionAndClip) {
  TestSurface s(20, 20);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldPen = GetCurrentObject(s.dc(), OBJ_PEN), oldBrush = GetCurrentObject(s.dc(), OBJ_BRUSH);

  EXPECT_EQ(SaveDC(s.dc()), 1);
  SelectObject(s.dc(), pen);
  SelectObject(s.dc(), brush);
  SetTextColor(s.dc(), RGB(9, 9, 9));
  SetBkMode(s.dc(), TRANSPARENT);
  MoveToEx(s.dc(), 7, 8, nullptr);
  SetViewportOrgEx(s.dc(), 3, 4, nullptr);
  IntersectClipRect(s.dc(), 0, 0, 5, 5);
  EXPECT_EQ(SaveDC(s.dc()), 2);
  SetTextColor(s.dc(), RGB(1, 1, 1));
  EXPECT_EQ(SaveDC(s.dc()), 3);

  // -1 goes back one state; the objects of a saved state stay selected-held.
  EXPECT_TRUE(RestoreDC(s.dc(), -1));
  EXPECT_EQ(GetTextColor(s.dc()), RGB(1, 1, 1));
  EXPECT_FALSE(DeleteObject(pen));
  // Level 1 goes back to before everything, dropping level 2 on the way.
  EXPECT_TRUE(RestoreDC(s.dc(), 1));
  EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_PEN), oldPen);
  EXPECT_EQ(GetCurrentObject(s.dc(), OBJ_BRUSH), oldBrush);
  EXPECT_EQ(GetTextColor(s.dc()), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(s.dc()), OPAQUE);
  POINT p{};
  GetCurrentPositionEx(s.dc(), &p);
  EXPECT_EQ(p.x, 0);
  GetViewportOrgEx(s.dc(), &p);
  EXPECT_EQ(p.x, 0);
  RECT clip{};
  GetClipBox(s.dc(), &clip);
  EXPECT_EQ(clip.right, 20);
  EXPECT_FALSE(RestoreDC(s.dc(), -1));  // nothing saved any more
  EXPECT_FALSE(RestoreDC(s.dc(), 1));

  // Nothing holds the objects now.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(DcState, DeletingAContextReleasesWhatItsSavedStatesHeld) {
  const int before = QsGdiObjectCount();
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 3, 3);
  SelectObject(dc, bitmap);
  SaveDC(dc);
  SaveDC(dc);
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(dc));
  // The bitmap survives its context and can be selected elsewhere.
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_NE(SelectObject(other, bitmap), nullptr);
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(QsGdiObjectCount(), before);
}

TEST(DcState, ViewportOriginAndClipShapeWhereDrawingLands) {
  TestSurface s(10, 10);
  SetViewportOrgEx(s.dc(), 2, 3, nullptr);
  SetPixel(s.dc(), 0, 0, RGB(255, 0, 0));
  EXPECT_EQ(s.At(0, 0), RGB(255, 0, 0));  // reads go through the same origin
  SetViewportOrgEx(s.dc(), 0, 0, nullptr);
  EXPECT_EQ(s.At(2, 3), RGB(255, 0, 0));

  const int level = SaveDC(s.dc());
  EXPECT_EQ(IntersectClipRect(s.dc(), 4, 4, 6, 6), SIMPLEREGION);
  RECT all{0, 0, 10, 10};
  FillRect(s.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.At(3, 3), CLR_INVALID);  // reading outside the clip
  EXPECT_EQ(IntersectClipRect(s.dc(), 8, 8, 9, 9), NULLREGION);
  RestoreDC(s.dc(), level);
  EXPECT_EQ(s.CountPixels(RGB(0, 0, 0)), 4);
  EXPECT_EQ(s.At(4, 4), RGB(0, 0, 0));
  EXPECT_EQ(s.At(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(s.At(6, 6), RGB(255, 255, 255));
}

}  // namespace
