#include "host/picture_prepare.h"

#include "host/named_file.h"
#include "host/picture_library.h"
#include "host/picture_tags.h"

#include <platform/core/atomic_file.h>

#include <vips/vips.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ImageDeleter {
  void operator()(VipsImage* image) const { g_object_unref(image); }
};
using ImagePtr = std::unique_ptr<VipsImage, ImageDeleter>;

struct BufferDeleter {
  void operator()(void* data) const { g_free(data); }
};

void RemoveFieldsThatStayBehind(VipsImage* image) {
  std::vector<std::string> names;
  gchar** fields = vips_image_get_fields(image);
  for (gchar** field = fields; field != nullptr && *field != nullptr; ++field) names.emplace_back(*field);
  g_strfreev(fields);
  for (const std::string& name : names) {
    if (IsRemovedField(name)) vips_image_remove(image, name.c_str());
  }
}

// The encoded picture, or false with the library's error waiting.
bool Encode(VipsImage* image, const PictureHeader& header, const PictureEncoding& encoding, void** data, size_t* size) {
  // Without a profile or a tag to keep, nothing at all needs to be written
  // besides the pixels; else libvips writes what remains on the image.
  const gboolean strip = !header.hasProfile && !header.hasKeptTags;
  switch (header.format) {
    case PictureFormat::kJpeg:
      return vips_jpegsave_buffer(image, data, size, "Q", encoding.jpegQuality, "interlace", TRUE, "optimize_coding",
                                  TRUE, "strip", strip, nullptr) == 0;
    case PictureFormat::kPng:
      if (header.paletteBits > 0) {
        // A palette picture stays one; quantised at full quality and without dither.
        return vips_pngsave_buffer(image, data, size, "compression", 9, "filter", VIPS_FOREIGN_PNG_FILTER_ALL,
                                   "palette", TRUE, "bitdepth", header.paletteBits, "Q", 100, "dither", 0.0, "effort",
                                   10, "strip", strip, nullptr) == 0;
      }
      return vips_pngsave_buffer(image, data, size, "compression", 9, "filter", VIPS_FOREIGN_PNG_FILTER_ALL, "strip",
                                 strip, nullptr) == 0;
    case PictureFormat::kWebp:
      return vips_webpsave_buffer(image, data, size, "Q", encoding.jpegQuality, "lossless", header.lossless ? TRUE : FALSE,
                                  "strip", strip, nullptr) == 0;
    case PictureFormat::kGif:
      // A GIF carries no profile; its own palette is taken again where it fits.
      return vips_gifsave_buffer(image, data, size, "reuse", TRUE, "strip", TRUE, nullptr) == 0;
    case PictureFormat::kUnknown: break;
  }
  return false;
}

PreparedPicture Failed(PreparedPicture result, std::string problem) {
  result.outcome = PreparedPicture::Outcome::kFailed;
  result.problem = problem.empty() ? "the picture library gives no reason" : std::move(problem);
  return result;
}

}  // namespace

PreparedPicture PreparePicture(const std::string& siteFile, const PictureHeader& header, int neededWidth,
                               const PictureEncoding& encoding) {
  PreparedPicture result;
  const NamedFile file(siteFile, FileKind::kPicture);
  if (!file.ok()) return Failed(result, file.Why());
  result.bytesBefore = result.bytesAfter = static_cast<long long>(file.Size());
  result.width = header.UprightWidth();
  result.height = header.orientation >= 5 && header.orientation <= 8 ? header.width : header.height;
  if (!StartPictureLibrary()) return Failed(result, "the picture library cannot start");

  // Size down only: a target as wide as needed and without a height bound.
  const int width = neededWidth > 0 ? std::min(neededWidth, VIPS_MAX_COORD) : VIPS_MAX_COORD;
  // Read through a descriptor, so that no character of the name is taken for loader options.
  VipsSource* source = vips_source_new_from_descriptor(file.Descriptor());  // a descriptor of its own
  if (source == nullptr) return Failed(result, TakePictureLibraryError());
  VipsImage* loaded = nullptr;
  const int status = vips_thumbnail_source(source, &loaded, width, "height", VIPS_MAX_COORD, "size", VIPS_SIZE_DOWN,
                                           "fail_on", VIPS_FAIL_ON_ERROR, "option_string",
                                           header.frames > 1 ? "n=-1,fail_on=error" : "fail_on=error", nullptr);
  g_object_unref(source);
  if (status != 0) return Failed(result, TakePictureLibraryError());
  ImagePtr scaled(loaded);
  VipsImage* copied = nullptr;
  if (vips_copy(scaled.get(), &copied, nullptr) != 0) return Failed(result, TakePictureLibraryError());
  ImagePtr image(copied);
  RemoveFieldsThatStayBehind(image.get());

  void* data = nullptr;
  size_t size = 0;
  if (!Encode(image.get(), header, encoding, &data, &size)) return Failed(result, TakePictureLibraryError());
  const std::unique_ptr<void, BufferDeleter> bytes(data);

  result.turned = header.Turned();
  result.tagsRemoved = header.hasTellingTags;
  const int outWidth = vips_image_get_width(image.get());
  const int outHeight = vips_image_get_page_height(image.get());
  result.scaled = outWidth < header.UprightWidth();
  if (static_cast<long long>(size) >= result.bytesBefore && !result.turned && !result.tagsRemoved) {
    result.outcome = PreparedPicture::Outcome::kAsCopied;
    result.scaled = false;
    return result;
  }
  std::string why;
  // Published pictures are for everyone to read; a replaced copy keeps its mode.
  if (QsWriteWholeFile(siteFile.c_str(), bytes.get(), size, QsAtomicFile::flushToDisk, 0644, &why) != 0) {
    return Failed(result, "cannot write it: " + why);
  }
  result.outcome = PreparedPicture::Outcome::kPrepared;
  result.bytesAfter = static_cast<long long>(size);
  result.width = outWidth;
  result.height = outHeight;
  return result;
}
