// Device-independent bitmaps as resources store them, decoded into bitmap
// objects. The bytes are untrusted: every size is checked against the data
// before it is used.
#include "platform/draw/gdi_objects.h"

#include <platform/resources/module.h>

#include <cstring>

using namespace qs::gdi;

namespace {

// Decodes a packed bitmap, made of a header, optional channel masks, a colour table and rows, into
// a raster held by a new bitmap object. The header is validated first, then an offset moves past
// masks and table, with a size check at each step, and the pixels are read last. Fields are
// assembled byte by byte in little-endian order, so the data needs no alignment. LoadBitmapW finds
// such data in a module's resources and passes it on with its size.
DWORD Read32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }
WORD Read16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// Reads one channel out of a packed pixel by its mask, scaled to 0..255.
struct Channel {
  DWORD mask = 0;
  int shift = 0;
  DWORD max = 0;
  // A zero mask must return early, since the search for its lowest set bit would not end; max then
  // stays 0 and Get yields 0.
  explicit Channel(DWORD m) : mask(m) {
    if (mask == 0) return;
    while (((mask >> shift) & 1) == 0) ++shift;
    max = mask >> shift;
  }
  BYTE Get(DWORD v) const {
    if (max == 0) return 0;
    // Scales by the channel's largest value, rounding down. With mask 0x7C00, shift is 10 and max
    // 31, so a stored 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
    return static_cast<BYTE>(((v & mask) >> shift) * 255u / max);
  }
};

}  // namespace

HBITMAP QsCreateBitmapFromDib(const BYTE* dib, size_t size) {
  if (dib == nullptr || size < sizeof(BITMAPINFOHEADER)) return nullptr;
  const DWORD headerSize = Read32(dib);
  if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > size) return nullptr;
  const LONG width = static_cast<LONG>(Read32(dib + 4));
  const LONG rawHeight = static_cast<LONG>(Read32(dib + 8));
  const WORD bits = Read16(dib + 14);
  const DWORD compression = Read32(dib + 16);
  const DWORD colorsUsed = Read32(dib + 32);
  if (width <= 0 || width > kMaxBitmapSide || rawHeight == 0 || rawHeight < -kMaxBitmapSide ||
      rawHeight > kMaxBitmapSide) {
    return nullptr;
  }
  const bool topDown = rawHeight < 0;
  // The range check above makes this negation free of overflow.
  const LONG height = topDown ? -rawHeight : rawHeight;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return nullptr;
  if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bits == 16 || bits == 32))) return nullptr;

  size_t offset = headerSize;
  DWORD masks[3] = {0, 0, 0};
  if (bits == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  if (compression == BI_BITFIELDS) {
    // Longer headers carry the masks inside; the plain header has them after it.
    const size_t at = headerSize >= 52 ? 40 : headerSize;
    // Covers the three masks; for headers of 52 bytes or more they lie inside the header and the
    // offset stays put.
    if (at + 12 > size) return nullptr;
    for (int i = 0; i < 3; ++i) masks[i] = Read32(dib + at + 4 * i);
    if (headerSize < 52) offset += 12;
  }
  const size_t maxColors = bits <= 8 ? (size_t{1} << bits) : 0;
  // A zero count means a full table for the depth, such as 256 entries at 8 bits. Above 8 bits a
  // stated table is stepped over but not used.
  const size_t tableColors = colorsUsed != 0 ? colorsUsed : maxColors;
  // The entry limit comes first, so the multiplication stays small.
  if (tableColors > 65536 || offset + tableColors * 4 > size) return nullptr;
  const BYTE* table = dib + offset;
  offset += tableColors * 4;

  // Rows are padded to 4 bytes: 2 pixels of 24 bits are 48 bits, which round up to 8 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // The subtraction can't wrap, as offset was checked against size above.
  if (stride * static_cast<size_t>(height) > size - offset) return nullptr;
  const BYTE* rows = dib + offset;

  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  auto raster = std::make_shared<Raster>(width, height);
  for (LONG y = 0; y < height; ++y) {
    const BYTE* src = rows + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
    Pixel* dst = raster->Row(y);
    for (LONG x = 0; x < width; ++x) {
      BYTE r = 0, g = 0, b = 0;
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const size_t bitPos = static_cast<size_t>(x) * bits;
          // The leftmost pixel sits in the highest bits. At 4 bits, byte 0x21 gives 2 for x 0
          // (shift 4) and 1 for x 1 (shift 0).
          const unsigned index = (src[bitPos / 8] >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
          // An index beyond a short table leaves the pixel black.
          if (index < tableColors) {
            b = table[index * 4];
            g = table[index * 4 + 1];
            r = table[index * 4 + 2];
          }
          break;
        }
        case 24:
          b = src[x * 3];
          g = src[x * 3 + 1];
          r = src[x * 3 + 2];
          break;
        case 16:
        case 32: {
          const DWORD v = bits == 16 ? Read16(src + x * 2) : Read32(src + x * 4);
          r = red.Get(v);
          g = green.Get(v);
          b = blue.Get(v);
          break;
        }
      }
      dst[x] = PixelFromColor(RGB(r, g, b));
    }
  }
  auto bitmap = std::make_unique<BitmapObject>();
  bitmap->raster = std::move(raster);
  // Keeps the stored depth for GetObjectW, although the raster holds full colours.
  bitmap->bitsPixel = bits;
  return static_cast<HBITMAP>(Insert(std::move(bitmap)));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  // The system's own bitmaps (a null instance) are not provided.
  if (instance == nullptr || name == nullptr) return nullptr;
  HRSRC resource = FindResourceW(instance, name, RT_BITMAP);
  if (resource == nullptr) return nullptr;
  HGLOBAL data = LoadResource(instance, resource);
  const void* bytes = data != nullptr ? LockResource(data) : nullptr;
  if (bytes == nullptr) return nullptr;
  return QsCreateBitmapFromDib(static_cast<const BYTE*>(bytes), SizeofResource(instance, resource));
}
