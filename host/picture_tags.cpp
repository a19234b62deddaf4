/*
 * Sorts metadata field names by plain string comparison into kept, removed and telling ones. The
 * tests build on each other: the kept tags are excepted first, and a telling field is a removed
 * one that is not on a fixed list.
 */
#include "host/picture_tags.h"

#include <algorithm>
#include <iterator>

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsAnyOf(const std::string& field, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return field == name; });
}

}  // namespace

bool IsKeptTag(const std::string& field) { return IsAnyOf(field, {"exif-ifd0-Artist", "exif-ifd0-Copyright"}); }

bool IsRemovedField(const std::string& field) {
  // Tested first, because the kept names begin with "exif-" too and would match the prefix below.
  if (IsKeptTag(field)) return false;
  // The EXIF block itself is written anew from the tags that remain.
  if (field == "exif-data") return false;
  // The prefix catches EXIF tags not listed by name; a field that matches nothing here stays.
  return StartsWith(field, "exif-") || StartsWith(field, "png-comment-") ||
         IsAnyOf(field, {"xmp-data", "iptc-data", "ipct-data", "photoshop-data", "jpeg-thumbnail-data", "gif-comment",
                         "orientation"});
}

bool IsTellingField(const std::string& field) {
  if (!IsRemovedField(field)) return false;
  return !IsAnyOf(field, {"orientation", "exif-ifd0-Orientation", "exif-ifd0-XResolution", "exif-ifd0-YResolution",
                          "exif-ifd0-ResolutionUnit", "exif-ifd0-YCbCrPositioning", "exif-ifd2-ExifVersion",
                          "exif-ifd2-ComponentsConfiguration", "exif-ifd2-FlashpixVersion", "exif-ifd2-ColorSpace",
                          "exif-ifd2-PixelXDimension", "exif-ifd2-PixelYDimension"});
}
