/*
 * Matches the first bytes of a picture, handed in by the caller, against fixed signatures.
 */
#include "host/picture_file.h"

#include <cstring>

PictureFormat PictureFormatOf(const void* head, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(head);
  const auto startsWith = [&](const char* signature, size_t length, size_t at = 0) {
    // The length is tested first, so a short or empty head matches nothing and is not read past
    // its end.
    return size >= at + length && std::memcmp(bytes + at, signature, length) == 0;
  };
  if (startsWith("\x89PNG\r\n\x1A\n", 8)) return PictureFormat::kPng;
  if (startsWith("\xFF\xD8\xFF", 3)) return PictureFormat::kJpeg;
  if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return PictureFormat::kGif;
  // Other formats share the RIFF container. Bytes 4 to 7 hold its size and are skipped.
  if (startsWith("RIFF", 4) && startsWith("WEBP", 4, 8)) return PictureFormat::kWebp;
  return PictureFormat::kUnknown;
}

const char* PictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng: return "PNG";
    case PictureFormat::kJpeg: return "JPEG";
    case PictureFormat::kGif: return "GIF";
    case PictureFormat::kWebp: return "WebP";
    case PictureFormat::kUnknown: break;
  }
  return nullptr;
}
