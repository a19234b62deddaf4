// One published picture prepared for the page, in place: the site's copy is
// read by libvips (shrunk while it loads where the format allows), scaled
// down (never up) to the width it needs, turned upright from its EXIF
// orientation, stripped of the metadata that does not go to the web
// (host/picture_tags.h) and encoded again in its own format. The new bytes
// replace the copy whole or not at all (QsAtomicFile). A picture whose new
// form is not smaller, and that needed no turn and lost no telling tag,
// stays as copied.
#pragma once

#include "host/picture_header.h"

#include <string>

struct PictureEncoding {
  int jpegQuality = 82;  // also WebP's
};

struct PreparedPicture {
  enum class Outcome {
    kPrepared,   // replaced by the prepared form
    kAsCopied,   // left byte for byte as copied
    kFailed,     // left as copied; `problem` says why
  };
  Outcome outcome = Outcome::kFailed;
  long long bytesBefore = 0;
  long long bytesAfter = 0;   // what the site holds now
  int width = 0, height = 0;  // as the site's file shows it (one frame)
  bool scaled = false, turned = false, tagsRemoved = false;
  std::string problem;
};

// REQUIRES: `header` was read from `siteFile`; `neededWidth` is 0 (any) or
// the widest the file is shown at, in device pixels.
PreparedPicture PreparePicture(const std::string& siteFile, const PictureHeader& header, int neededWidth,
                               const PictureEncoding& encoding);
