// The picture files a document names are told apart by their signature, not
// their name. (They are opened and checked by the one reader, host/named_file.h.)
#pragma once

#include <cstddef>
#include <string>

enum class PictureFormat { kUnknown, kPng, kJpeg, kGif, kWebp };

// Enough of a file's first bytes for every signature below.
constexpr size_t kPictureSignatureBytes = 12;

// The format whose signature `head` starts with.
PictureFormat PictureFormatOf(const void* head, size_t size);

// "PNG", "JPEG", "GIF" or "WebP"; null for kUnknown.
const char* PictureFormatName(PictureFormat format);
