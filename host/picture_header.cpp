/*
 * Fills a PictureHeader from a file's signature and from what libvips finds on opening it. The
 * signature picks the one loader that is acceptable; the library then opens the file, and its own
 * choice of loader is compared with that before any field is believed. ReadPictureHeader() adds
 * the checks of NamedFile in front, while ReadPictureHeaderFrom() takes the descriptor as it
 * comes. PictureSizeProblem() is a separate step, so a header that was read may still belong to a
 * picture too large to prepare.
 */
#include "host/picture_header.h"

#include "host/named_file.h"
#include "host/picture_library.h"
#include "host/picture_tags.h"

#include <vips/vips.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct ImageDeleter {
  void operator()(VipsImage* image) const { g_object_unref(image); }
};
using ImagePtr = std::unique_ptr<VipsImage, ImageDeleter>;

// Asking for the type first keeps an absent field from leaving a message in the library's error
// buffer. A field that cannot be had as an int also gives the fallback.
int IntField(VipsImage* image, const char* name, int fallback) {
  int value = fallback;
  if (vips_image_get_typeof(image, name) != 0 && vips_image_get_int(image, name, &value) != 0) return fallback;
  return value;
}

// The loader libvips must choose for a format; another one is refused.
const char* LoaderOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJpeg: return "jpegload_source";
    case PictureFormat::kPng: return "pngload_source";
    case PictureFormat::kGif: return "gifload_source";
    case PictureFormat::kWebp: return "webpload_source";
    case PictureFormat::kUnknown: break;
  }
  return nullptr;
}

// The cast keeps a top byte of 0x80 or more from being shifted into the sign bit of an int.
uint32_t Little32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// Whether a WebP file's first image chunk is the lossless kind ("VP8L"),
// walking the RIFF chunks (and an animation frame's own) in its head.
bool IsLosslessWebp(int fd) {
  unsigned char head[4096];
  const ssize_t n = pread(fd, head, sizeof head, 0);
  // 12 bytes of RIFF header and 8 of the first chunk's header are the least that can be judged; a
  // failed read, -1, ends here too.
  if (n < 20) return false;
  size_t at = 12;
  while (at + 8 <= static_cast<size_t>(n)) {
    const unsigned char* chunk = head + at;
    if (std::memcmp(chunk, "VP8L", 4) == 0) return true;
    if (std::memcmp(chunk, "VP8 ", 4) == 0) return false;
    if (std::memcmp(chunk, "ANMF", 4) == 0) {
      // Steps into the frame instead of over it, so the chunk's size is not used.
      at += 8 + 16;  // the frame's own header, then its chunks
      continue;
    }
    const uint64_t size = Little32(chunk + 4);
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14. A size leading
    // past the head ends the walk, and the file counts as not lossless.
    at += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(const std::string& nativePath, std::string& problem) {
  const NamedFile file(nativePath, FileKind::kPicture);
  if (!file.ok()) {
    problem = file.Why();
    return std::nullopt;
  }
  return ReadPictureHeaderFrom(file.Descriptor(), problem);
}

std::optional<PictureHeader> ReadPictureHeaderFrom(int fd, std::string& problem) {
  unsigned char signature[kPictureSignatureBytes];
  const ssize_t got = pread(fd, signature, sizeof signature, 0);
  PictureHeader header;
  header.format = PictureFormatOf(signature, got > 0 ? static_cast<size_t>(got) : 0);
  header.lossless = header.format == PictureFormat::kWebp && IsLosslessWebp(fd);
  const char* loader = LoaderOf(header.format);
  // The loader is tested first, so a file of no known format does not start the library.
  if (loader == nullptr || !StartPictureLibrary()) {
    if (loader == nullptr) problem.clear();
    else problem = "the picture library cannot start";
    return std::nullopt;
  }
  // The library reads a descriptor of its own on the same open file: the
  // file's offset is put back for whoever reads it next.
  const off_t offset = lseek(fd, 0, SEEK_CUR);
  // A negative offset means the file cannot seek, and then both moves are left out.
  if (offset >= 0) lseek(fd, 0, SEEK_SET);
  VipsSource* source = vips_source_new_from_descriptor(fd);
  if (source == nullptr) {
    problem = TakePictureLibraryError();
    return std::nullopt;
  }
  ImagePtr image(vips_image_new_from_source(source, "", "access", VIPS_ACCESS_SEQUENTIAL, nullptr));
  // The image holds its own reference to the source for as long as it needs it.
  g_object_unref(source);
  if (offset >= 0) lseek(fd, offset, SEEK_SET);
  if (!image) {
    problem = TakePictureLibraryError();
    if (problem.empty()) problem = std::string("libvips cannot read it as ") + PictureFormatName(header.format);
    return std::nullopt;
  }
  const char* used = nullptr;
  // `used` points into the image and must not be freed or outlive it.
  if (vips_image_get_string(image.get(), VIPS_META_LOADER, &used) != 0 || used == nullptr ||
      std::strcmp(used, loader) != 0) {
    problem = std::string("read as ") + (used ? used : "nothing") + " instead of " + PictureFormatName(header.format);
    return std::nullopt;
  }
  header.width = vips_image_get_width(image.get());
  header.height = vips_image_get_height(image.get());
  // At least 1, so that an odd page count cannot make Pixels() zero or negative and slip under the
  // limit.
  header.frames = std::max(1, IntField(image.get(), VIPS_META_N_PAGES, 1));
  header.orientation = IntField(image.get(), VIPS_META_ORIENTATION, 1);
  // 8-bit RGBA gives 4 x 1 = 4, 16-bit RGB gives 3 x 2 = 6.
  header.bytesPerPixel = vips_image_get_bands(image.get()) *
                         static_cast<int>(vips_format_sizeof(vips_image_get_format(image.get())));
  header.hasProfile = vips_image_get_typeof(image.get(), VIPS_META_ICC_NAME) != 0;
  header.paletteBits = IntField(image.get(), "palette-bit-depth", 0);
  // JPEG and PNG depend on how the file was written; GIF and WebP count as decoded whole in every
  // case.
  header.decodedWhole = IntField(image.get(), "jpeg-multiscan", 0) != 0 || IntField(image.get(), "interlaced", 0) != 0 ||
                        header.format == PictureFormat::kGif || header.format == PictureFormat::kWebp;
  gchar** fields = vips_image_get_fields(image.get());
  for (gchar** field = fields; field != nullptr && *field != nullptr; ++field) {
    if (IsKeptTag(*field)) header.hasKeptTags = true;
    if (IsTellingField(*field)) header.hasTellingTags = true;
  }
  // Frees the names along with the array, so none may be kept from the loop.
  g_strfreev(fields);
  return header;
}

std::string PictureSizeProblem(const PictureHeader& header) {
  // The limit is inclusive: 8000 x 8000 is exactly 64,000,000 and passes, while a 1000 x 1000
  // animation of 65 frames is refused.
  if (header.Pixels() <= kMaxPicturePixels) return {};
  std::string size = std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
  if (header.frames > 1) size += " in " + std::to_string(header.frames) + " frames";
  return "too large to prepare: " + size + ", more than the " + std::to_string(kMaxPicturePixels / 1'000'000) +
         " megapixels a picture may have";
}
