/*
 * Enlarges or shrinks a square bitmap by copying single pixels between two memory DCs, with no
 * blending.
 */
#include "host/design/toolbar_picture.h"

HBITMAP GrownToolbarPicture(HBITMAP picture, int from, int to) {
  if (picture == nullptr || from <= 0 || to <= 0) return nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP grown = CreateCompatibleBitmap(screen, to, to);
  HDC source = CreateCompatibleDC(screen);
  HDC target = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  if (grown != nullptr && source != nullptr && target != nullptr) {
    HGDIOBJ oldSource = SelectObject(source, picture);
    HGDIOBJ oldTarget = SelectObject(target, grown);
    // Each pixel takes the colour of the picture's pixel under its centre.
    auto under = [from, to](int i) { return (2 * i + 1) * from / (2 * to); };
    for (int y = 0; y < to; ++y) {
      for (int x = 0; x < to; ++x) SetPixel(target, x, y, GetPixel(source, under(x), under(y)));
    }
    // Both bitmaps leave their DCs before these are deleted, so the caller can select them
    // elsewhere.
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
  }
  if (source != nullptr) DeleteDC(source);
  if (target != nullptr) DeleteDC(target);
  return grown;
}
