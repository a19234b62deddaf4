// The picture files a document names, as the host opens them: only regular
// files (a FIFO or a device named by a received document would block a
// publication or never end), and told apart by their signature, not their name.
#pragma once

#include <cstddef>
#include <string>

// A descriptor open for reading, or -1 with errno set: EINVAL when the path
// is not a regular file. O_NONBLOCK keeps a FIFO from holding the open.
int OpenRegularFile(const std::string& path);

enum class PictureFormat { kUnknown, kPng, kJpeg, kGif, kWebp };

// Enough of a file's first bytes for every signature below.
constexpr size_t kPictureSignatureBytes = 12;

// The format whose signature `head` starts with.
PictureFormat PictureFormatOf(const void* head, size_t size);

// "PNG", "JPEG", "GIF" or "WebP"; null for kUnknown.
const char* PictureFormatName(PictureFormat format);
