// The size in which a browser shows a picture file, read from its header
// alone with the image library of its format: PNG (libpng), JPEG (libjpeg,
// with the EXIF orientation that turns a picture on its side), GIF (giflib,
// the logical screen) and WebP (libwebp, the canvas). The format comes from
// the file's signature, not its name. Nothing beyond the header is decoded.
#pragma once

#include <optional>
#include <string>

struct PictureSize {
  int width = 0;
  int height = 0;
};

class NamedFile;

// Nothing when the file cannot be read, has another format or a damaged header.
std::optional<PictureSize> ReadPictureSize(const std::string& nativePath);
// The same from a file opened and checked already, read from its descriptor.
std::optional<PictureSize> ReadPictureSize(const NamedFile& file);
// The same from a descriptor open for reading (-1: nothing), which shares
// its offset with the stream read here: readers after it use pread.
std::optional<PictureSize> ReadPictureSizeFrom(int fd);
