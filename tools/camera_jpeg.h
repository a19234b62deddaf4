// Pictures written the way cameras write them, for the picture step's tests
// and benchmark: a JPEG whose EXIF block carries what a camera puts there
// (its make and model, the body's serial number, the owner's name, a maker
// note, the GPS position, an embedded preview) and, on request, a turned
// orientation, the photographer's artist and copyright tags, and an XMP block
// with the position again. Written with libvips for the pixels and libexif
// for the EXIF block, which goes into the file as the camera's own APP1
// segment, untouched by any library.
#pragma once

#include <vips/vips.h>

#include <string>

struct CameraTags {
  int orientation = 1;       // EXIF orientation, 1 to 8
  bool camera = true;        // make, model, serial number, owner, maker note
  bool gps = true;           // latitude and longitude
  bool preview = true;       // an embedded preview picture
  bool xmp = false;          // an XMP block that repeats the position
  std::string artist;        // empty: no tag
  std::string copyright;     // empty: no tag
};

// The texts the tags above carry, for tests that look for them in a file.
constexpr const char* kCameraSerial = "LC-0042-7731";
constexpr const char* kCameraOwner = "Ada Lovelace";
constexpr const char* kCameraMake = "Lumicam";

// Writes `pixels` (8-bit sRGB) as a baseline JPEG at `quality` with the tags.
// False with `error` set when it cannot.
bool WriteCameraJpeg(VipsImage* pixels, const CameraTags& tags, int quality, const std::string& path,
                     std::string& error);
