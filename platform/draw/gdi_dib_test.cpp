// Bitmaps from DIB bytes: the stored forms, the described size, and the
// malformed inputs that must give no bitmap.
#include "platform/testing/draw_test_support.h"
#include "platform/resources/res_stream_builder.h"

#include <vector>

namespace {

using qs_test::ResStreamBuilder;

// Builds bitmaps in memory byte by byte and feeds them to the decoder. MakeDib joins a header,
// extra data and rows; the row helpers supply one 2 by 2 picture in different layouts, so that a
// single set of expected colours fits each stored form. BitmapOf owns the decoded handle and reads
// pixels through a memory context. The remaining tests cover the reported size, broken input, and
// loading by number or name from a registered module.
struct Dib {
  std::vector<BYTE> bytes;
  void Dword(DWORD v) { ResStreamBuilder::PutDword(bytes, v); }
  void Word(WORD v) { ResStreamBuilder::PutWord(bytes, v); }
};

// A BITMAPINFOHEADER followed by `extra` (masks, colour table) and `rows`.
std::vector<BYTE> MakeDib(LONG width, LONG height, WORD bits, DWORD compression, const std::vector<BYTE>& extra,
                          const std::vector<BYTE>& rows, DWORD colorsUsed = 0) {
  Dib d;
  // The fields follow in header order, and the decoder reads them by fixed offset, so none may be
  // left out or moved. The size of 40 makes it look for masks or table directly after the header.
  d.Dword(40);
  d.Dword(static_cast<DWORD>(width));
  // A negative height keeps its bit pattern through the cast and is read back as top-down.
  d.Dword(static_cast<DWORD>(height));
  d.Word(1);
  d.Word(bits);
  d.Dword(compression);
  // The image size is filled in for completeness; the decoder relies on the length of the data
  // instead.
  d.Dword(static_cast<DWORD>(rows.size()));
  d.Dword(0);
  d.Dword(0);
  d.Dword(colorsUsed);
  d.Dword(0);
  d.bytes.insert(d.bytes.end(), extra.begin(), extra.end());
  d.bytes.insert(d.bytes.end(), rows.begin(), rows.end());
  return d.bytes;
}

// 2 x 2 pictures: the first stored row is the bottom one unless top-down.
// Pixels (left to right, top row first): red, green / blue, white.
std::vector<BYTE> Rows24(bool topDown) {
  // Bytes are stored blue, green, red, so 0, 0, 255 is red. Two pixels take 6 bytes and the row is
  // padded to 8.
  std::vector<BYTE> top = {0, 0, 255, 0, 255, 0, 0, 0};          // red, green, 2 bytes padding
  std::vector<BYTE> bottom = {255, 0, 0, 255, 255, 255, 0, 0};   // blue, white, padding
  std::vector<BYTE> rows = topDown ? top : bottom;
  const auto& second = topDown ? bottom : top;
  rows.insert(rows.end(), second.begin(), second.end());
  return rows;
}

std::vector<BYTE> Rows32() {
  // At 32 bits a row of two pixels is already 8 bytes long and needs no padding; the fourth byte
  // of each pixel is ignored.
  return {255, 0, 0, 0, 255, 255, 255, 0,   // bottom row: blue, white
          0, 0, 255, 0, 0, 255, 0, 0};      // top row: red, green
}

// Holds a decoded bitmap for the length of a test. The handle is null if decoding failed, so check
// get before calling At.
class BitmapOf {
 public:
  explicit BitmapOf(const std::vector<BYTE>& dib) : m_bitmap(QsCreateBitmapFromDib(dib.data(), dib.size())) {}
  ~BitmapOf() {
    if (m_bitmap != nullptr) DeleteObject(m_bitmap);
  }
  HBITMAP get() const { return m_bitmap; }
  COLORREF At(int x, int y) const {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    // The old bitmap goes back before the context is deleted, so no hold is left to make the
    // destructor's DeleteObject fail.
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
  }

 private:
  HBITMAP m_bitmap;
};

TEST(Dib, StoredFormsDecodeToTheSamePicture) {
  const std::vector<BYTE> palette = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0};  // blue green red white
  // Each mask is a little-endian dword: 0, 0, 0xFF, 0 reads as 0x00FF0000. These equal the
  // defaults for 32 bits, so the same rows must give the same colours.
  const std::vector<BYTE> bitfields = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};  // red, green, blue masks
  // 16 bits, 5-5-5: blue 0x001F, white 0x7FFF, red 0x7C00, green 0x03E0.
  const std::vector<BYTE> rows16 = {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03};
  struct Case {
    const char* name;
    std::vector<BYTE> dib;
    WORD bits;
  };
  const Case cases[] = {
      {"24 bottom-up", MakeDib(2, 2, 24, BI_RGB, {}, Rows24(false)), 24},
      {"24 top-down", MakeDib(2, -2, 24, BI_RGB, {}, Rows24(true)), 24},
      {"32", MakeDib(2, 2, 32, BI_RGB, {}, Rows32()), 32},
      {"32 bitfields", MakeDib(2, 2, 32, BI_BITFIELDS, bitfields, Rows32()), 32},
      {"16", MakeDib(2, 2, 16, BI_RGB, {}, rows16), 16},
      // Index rows: bottom (blue 0, white 3), top (red 2, green 1); 4 bytes per row.
      {"8 with a table", MakeDib(2, 2, 8, BI_RGB, palette, {0, 3, 0, 0, 2, 1, 0, 0}, 4), 8},
      {"4 with a table", MakeDib(2, 2, 4, BI_RGB, palette, {0x03, 0, 0, 0, 0x21, 0, 0, 0}, 4), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapOf b(c.dib);
    ASSERT_NE(b.get(), nullptr);
    EXPECT_EQ(b.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(b.At(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(b.At(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(b.At(1, 1), RGB(255, 255, 255));
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(b.get(), sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
    EXPECT_EQ(bm.bmWidth, 2);
    // The height is positive for the top-down case too, since its sign only orders the rows.
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, c.bits);
    EXPECT_EQ(bm.bmPlanes, 1);
  }
}

TEST(Dib, ToolbarSizedBitmapDescribesItself) {
  // A row of 16 pixels at 24 bits is 48 bytes, already a multiple of 4, so the rows carry no
  // padding.
  std::vector<BYTE> rows(16 * 16 * 3, 0x40);
  BitmapOf b(MakeDib(16, 16, 24, BI_RGB, {}, rows));
  BITMAP bm{};
  ASSERT_NE(b.get(), nullptr);
  GetObjectW(b.get(), sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 16);
  EXPECT_EQ(bm.bmHeight, 16);
  EXPECT_EQ(bm.bmBitsPixel, 24);
  // 16 * 24 is 384 bits, or 24 whole words of 16 bits, hence 48 bytes.
  EXPECT_EQ(bm.bmWidthBytes, 48);
  EXPECT_EQ(bm.bmType, 0);
}

TEST(Dib, MalformedInputGivesNoBitmap) {
  const std::vector<BYTE> good = MakeDib(2, 2, 24, BI_RGB, {}, Rows24(false));
  // 30 bytes end inside the 40-byte header.
  std::vector<BYTE> shortHeader(good.begin(), good.begin() + 30);
  // One missing byte is enough: the two rows need 16 bytes and 15 remain.
  std::vector<BYTE> truncatedRows(good.begin(), good.end() - 1);
  std::vector<BYTE> headerTooLong = good;
  // Together with the next line this sets the header size to 65535, far more than the 56 bytes
  // present.
  headerTooLong[0] = 0xFF;
  headerTooLong[1] = 0xFF;
  // Each entry breaks one rule of the decoder. The last one claims 200 colours, which need 800
  // bytes where only 8 follow the header.
  const std::vector<std::pair<const char*, std::vector<BYTE>>> bad = {
      {"empty", {}},
      {"short header", shortHeader},
      {"truncated rows", truncatedRows},
      {"header size beyond the data", headerTooLong},
      {"zero width", MakeDib(0, 2, 24, BI_RGB, {}, Rows24(false))},
      {"negative width", MakeDib(-2, 2, 24, BI_RGB, {}, Rows24(false))},
      {"zero height", MakeDib(2, 0, 24, BI_RGB, {}, {})},
      {"huge", MakeDib(100000, 100000, 24, BI_RGB, {}, Rows24(false))},
      {"bit count 7", MakeDib(2, 2, 7, BI_RGB, {}, Rows24(false))},
      {"run-length compressed", MakeDib(2, 2, 8, 1, {}, Rows24(false))},
      {"bitfields on 24 bits", MakeDib(2, 2, 24, BI_BITFIELDS, {}, Rows24(false))},
      {"colour table past the end", MakeDib(2, 2, 8, BI_RGB, {}, {0, 0, 0, 0, 0, 0, 0, 0}, 200)},
  };
  const int before = QsGdiObjectCount();
  for (const auto& [name, bytes] : bad) {
    EXPECT_EQ(QsCreateBitmapFromDib(bytes.data(), bytes.size()), nullptr) << name;
  }
  // The stated size is plausible here, so it is the null pointer that must be caught.
  EXPECT_EQ(QsCreateBitmapFromDib(nullptr, 100), nullptr);
  // An unchanged count shows that a rejected input leaves no object in the handle table.
  EXPECT_EQ(QsGdiObjectCount(), before);
}

// Its address is what registers the module; the value plays no part.
int g_anchor = 0;

TEST(LoadBitmap, ReadsTheBitmapResourceOfAModule) {
  const std::vector<BYTE> dib = MakeDib(2, 2, 24, BI_RGB, {}, Rows24(false));
  ResStreamBuilder res;
  // Type 2 is RT_BITMAP. The same picture is stored under a number and under a name, since
  // LoadBitmapW accepts both.
  res.Add(WORD{2}, WORD{32552}, dib).Add(WORD{2}, std::u16string(u"NAMED"), dib);
  HINSTANCE module = QsRegisterModule(&g_anchor, res.Bytes().data(), res.Bytes().size());
  ASSERT_NE(module, nullptr);
  for (LPCWSTR name : {static_cast<LPCWSTR>(MAKEINTRESOURCEW(32552)), static_cast<LPCWSTR>(u"NAMED")}) {
    HBITMAP bitmap = LoadBitmapW(module, name);
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    GetObjectW(bitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
  EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(1)), nullptr);
  // A null instance would mean the system's bitmaps, so even a number that exists in the module
  // gives nothing.
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(32552)), nullptr);
  QsUnregisterModule(module);
}

}  // namespace
