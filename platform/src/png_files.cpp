// PNG files of bitmaps and surfaces, through libpng's simplified interface.
#include <platform/png.h>

#include "dc_state.h"

#include <png.h>

#include <cstdio>
#include <string>

using namespace qs::gdi;

namespace {

// A memory context draws into its selected bitmap, any other into its own surface. The result is
// null for an unknown handle or when no bitmap is found, which SaveRaster turns into FALSE.
const Raster* RasterOfDc(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return nullptr;
  if (!d->memory) return d->surface.get();
  auto* b = FindAs<BitmapObject>(d->state.bitmap, Kind::Bitmap);
  return b != nullptr ? b->raster.get() : nullptr;
}

BOOL SaveRaster(const Raster* raster, const char* nativePath) {
  if (raster == nullptr || nativePath == nullptr || *nativePath == 0) return FALSE;
  const int w = raster->Width(), h = raster->Height();
  // Widened to size_t first so that the product is not computed in int.
  std::vector<png_byte> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const Pixel* row = raster->Row(y);
    png_byte* out = rgb.data() + static_cast<size_t>(y) * w * 3;
    for (int x = 0; x < w; ++x) {
      // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699 is
      // written as the bytes 33, 66, 99 in hex.
      out[x * 3] = static_cast<png_byte>(row[x] >> 16);
      out[x * 3 + 1] = static_cast<png_byte>(row[x] >> 8);
      out[x * 3 + 2] = static_cast<png_byte>(row[x]);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  // The picture replaces the old file only once it is complete.
  const std::string temporary = std::string(nativePath) + ".tmp";
  // The stride of 0 tells libpng that rows are packed without padding, as filled above.
  const bool written = png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!written || std::rename(temporary.c_str(), nativePath) != 0) {
    std::remove(temporary.c_str());
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL QsSaveBitmapPng(HBITMAP bitmap, const char* nativePath) {
  auto* b = FindAs<BitmapObject>(bitmap, Kind::Bitmap);
  return SaveRaster(b != nullptr ? b->raster.get() : nullptr, nativePath);
}

BOOL QsSaveDCPng(HDC dc, const char* nativePath) { return SaveRaster(RasterOfDc(dc), nativePath); }

HBITMAP QsLoadBitmapPng(const char* nativePath) {
  if (nativePath == nullptr) return nullptr;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, nativePath) == 0) return nullptr;
  // Checked from the header, before the buffer is sized: at the limit of 16384 a side it takes
  // 805306368 bytes.
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    png_image_free(&image);
    return nullptr;
  }
  // Asks libpng to convert whatever the file holds to three bytes a pixel. The read gets no
  // background, so transparent pixels are blended onto the buffer's initial zeros.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return nullptr;
  }
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, w, h);
  auto* b = FindAs<BitmapObject>(bitmap, Kind::Bitmap);
  for (int y = 0; y < h; ++y) {
    Pixel* row = b->raster->Row(y);
    const png_byte* in = rgb.data() + static_cast<size_t>(y) * w * 3;
    // RGB() puts red in the lowest byte, the reverse of the raster's order, hence the conversion.
    for (int x = 0; x < w; ++x) row[x] = PixelFromColor(RGB(in[x * 3], in[x * 3 + 1], in[x * 3 + 2]));
  }
  return bitmap;
}
