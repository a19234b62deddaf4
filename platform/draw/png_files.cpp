// PNG files of bitmaps and surfaces: written row by row through libpng into
// the atomic writer, read through libpng's simplified interface.
#include <platform/draw/png.h>

#include "platform/draw/dc_state.h"

#include <platform/core/atomic_file.h>

#include <png.h>

#include <cerrno>
#include <string>
#include <vector>

using namespace qs::gdi;

namespace {

// libpng reports failures through longjmp; nothing with a destructor may
// live between the setjmp and the calls that can fail.
struct PngSink {
  // Borrowed: QsWritePngRows owns the file and outlives the encoding.
  QsAtomicFile* file;
};

void WriteToSink(png_structp png, png_bytep data, png_size_t size) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  // png_error does not return. It ends in QuietError, which jumps back to the setjmp in
  // EncodeRows.
  if (!sink->file->Write(data, size)) png_error(png, "write failed");
}

// Deliberately empty, yet it has to be passed: given null, libpng falls back to its own flush,
// which would take the sink for a FILE.
void FlushSink(png_structp) {}

// libpng's own handlers print to standard error; the caller reports the
// failure itself, with the reason the file writer knows.
void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// Encodes into an open file; false when the encoder fails or a write does.
bool EncodeRows(QsAtomicFile& file, int width, int height, const QsPngRowFiller& fillRow, png_bytep row) {
  PngSink sink{&file};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &QuietError, &QuietWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // info is also null when png could not be made, so one test covers both failures; the destroy
  // call accepts a null png.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Zero on the first pass; a failure in the calls below returns here with 1. png and info are not
  // changed after this point, so they still hold the right values for cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, &WriteToSink, &FlushSink);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // One buffer serves all rows and is not cleared in between, so the filler must write all width
    // * 3 bytes each time or the previous row shows through.
    fillRow(y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

BOOL SaveRaster(const Raster* raster, const char* nativePath, std::string* errorText) {
  // A null raster is how both save functions pass on a handle they could not resolve; the path is
  // not touched then.
  if (raster == nullptr || nativePath == nullptr || *nativePath == 0) {
    if (errorText != nullptr) *errorText = "no picture";
    return FALSE;
  }
  const int error = QsWritePngRows(nativePath, raster->Width(), raster->Height(), [raster](int y, std::uint8_t* out) {
    const Pixel* row = raster->Row(y);
    for (int x = 0; x < raster->Width(); ++x) {
      // PNG wants red, green, blue. The pixel 0x00010203 becomes the bytes 1, 2, 3, and its unused
      // top byte is dropped.
      out[x * 3] = static_cast<std::uint8_t>(row[x] >> 16);
      out[x * 3 + 1] = static_cast<std::uint8_t>(row[x] >> 8);
      out[x * 3 + 2] = static_cast<std::uint8_t>(row[x]);
    }
  }, errorText);
  return error == 0;
}

}  // namespace

// Returns 0 or an error number, with the matching text in errorText if one was given. Commit is
// reached only after all rows are encoded.
int QsWritePngRows(const char* nativePath, int width, int height, const QsPngRowFiller& fillRow,
                   std::string* errorText) {
  auto fail = [errorText](int error, const std::string& text) {
    if (errorText != nullptr) *errorText = text;
    return error;
  };
  // Sizes beyond libpng's own limits are turned away before the row buffer is allocated or the
  // file opened.
  if (width <= 0 || height <= 0 || width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX) {
    return fail(EINVAL, "no picture of that size");
  }
  QsAtomicFile file;
  // Lives here and not in EncodeRows, because a longjmp out of libpng would skip its destructor
  // there.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  if (!file.Open(nativePath, QsAtomicFile::replaceExisting, 0666)) return fail(file.Error(), file.ErrorText());
  if (!EncodeRows(file, width, height, fillRow, row.data())) {
    // An error recorded by the file means that a write failed and explains why; without one the
    // encoder itself gave up.
    const int error = file.Error();
    return error != 0 ? fail(error, file.ErrorText()) : fail(EINVAL, "the PNG encoder failed");
  }
  if (!file.Commit(QsAtomicFile::noFlush)) return fail(file.Error(), file.ErrorText());
  return 0;
}

BOOL QsSaveBitmapPng(HBITMAP bitmap, const char* nativePath, std::string* errorText) {
  auto* b = FindAs<BitmapObject>(bitmap, Kind::Bitmap);
  return SaveRaster(b != nullptr ? b->raster.get() : nullptr, nativePath, errorText);
}

BOOL QsSaveDCPng(HDC dc, const char* nativePath, std::string* errorText) {
  DcObject* d = FindDc(dc);
  return SaveRaster(d != nullptr ? SurfaceOf(*d) : nullptr, nativePath, errorText);
}

// The caller owns the returned bitmap and must delete it.
HBITMAP QsLoadBitmapPng(const char* nativePath) {
  if (nativePath == nullptr) return nullptr;
  constexpr auto kMaxSide = static_cast<png_uint_32>(kMaxBitmapSide);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, nativePath) == 0) return nullptr;
  // Only the header has been read so far, so an oversized picture is refused before memory is
  // taken for its pixels.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return nullptr;
  }
  // Must be set before PNG_IMAGE_SIZE, which derives the buffer size from it. libpng converts
  // other colour layouts to these three bytes per pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A stride of 0 means tightly packed rows, which the w * 3 steps below count on. With no
  // background given, transparent parts are blended onto the buffer, which starts as zeros, hence
  // black.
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
    // Goes through COLORREF, which keeps red lowest: bytes 1, 2, 3 make 0x00030201 and then the
    // pixel 0x00010203.
    for (int x = 0; x < w; ++x) row[x] = PixelFromColor(RGB(in[x * 3], in[x * 3 + 1], in[x * 3 + 2]));
  }
  return bitmap;
}
