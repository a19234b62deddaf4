/*
 * Opens picture files for reading and tells their format by comparing leading bytes with fixed
 * signatures.
 */
#include "host/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int OpenRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  // Asked of the open descriptor, not the path, so the answer is about the very file that will be
  // read.
  const int error = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  if (error != 0) {
    close(fd);
    // close may change errno, so the reason is put back after it.
    errno = error;
    return -1;
  }
  return fd;
}

PictureFormat PictureFormatOf(const void* head, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(head);
  const auto startsWith = [&](const char* signature, size_t length, size_t at = 0) {
    // The length is tested first, so a short head is not read past its end: "WEBP" at 8 needs 12
    // bytes.
    return size >= at + length && std::memcmp(bytes + at, signature, length) == 0;
  };
  if (startsWith("\x89PNG\r\n\x1A\n", 8)) return PictureFormat::kPng;
  if (startsWith("\xFF\xD8\xFF", 3)) return PictureFormat::kJpeg;
  if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) return PictureFormat::kGif;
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
