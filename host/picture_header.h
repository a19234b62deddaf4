// What libvips tells of a picture file from its header alone, before any
// pixel is decoded: its format and size, how it is turned, what metadata it
// carries and how much memory decoding it takes. Also the largest picture
// the host prepares: 64 megapixels, every frame of an animation counted, so
// that the memory one picture takes stays bounded (a decompression bomb
// names a huge size in a small file).
#pragma once

#include "host/picture_file.h"

#include <optional>
#include <string>

// The most pixels (width x height x frames) of a picture that is prepared.
constexpr long long kMaxPicturePixels = 64'000'000;

struct PictureHeader {
  PictureFormat format = PictureFormat::kUnknown;
  int width = 0;              // as stored, before any turn
  int height = 0;             // of one frame
  int frames = 1;             // an animated GIF or WebP has more
  int orientation = 1;        // EXIF: 1 upright, 2 to 8 mirrored or turned
  int bytesPerPixel = 3;      // bands x bytes per band, as decoded
  bool hasProfile = false;    // an embedded colour profile
  bool hasKeptTags = false;   // copyright or artist
  bool hasTellingTags = false;  // location, camera, owner, previews, comments
  int paletteBits = 0;        // a palette PNG or GIF: its bits per pixel, else 0
  bool decodedWhole = false;  // progressive JPEG, interlaced PNG: decoding holds the whole picture
  bool lossless = false;      // a lossless WebP

  bool Turned() const { return orientation >= 2 && orientation <= 8; }
  // The width a browser shows it at, after the EXIF orientation.
  int UprightWidth() const { return orientation >= 5 && orientation <= 8 ? height : width; }
  long long Pixels() const { return 1LL * width * height * frames; }
};

// The header of a PNG, JPEG, GIF or WebP file, read by the library for its
// format by signature. Nothing when the file is none of these (`problem`
// empty) or cannot be opened or its header read (`problem` says why).
std::optional<PictureHeader> ReadPictureHeader(const std::string& nativePath, std::string& problem);
// The same from a file already open for reading; its offset is left as it was.
std::optional<PictureHeader> ReadPictureHeaderFrom(int fd, std::string& problem);

// Why a picture is not prepared (too many pixels), or empty.
std::string PictureSizeProblem(const PictureHeader& header);
