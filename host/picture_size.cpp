/*
 * Finds the width and height of a PNG, JPEG, GIF or WebP picture from its headers, without
 * decoding pixels. The overloads of the entry point narrow a path to a named file and then to a
 * descriptor, over which a private stream is opened. The first bytes choose the format, the stream
 * is rewound, and that format's reader fills in the size. A reader reports failure as false, and
 * the caller gets an empty optional for that, for an unknown format and for a size that is not
 * positive.
 */
#include "host/picture_size.h"

#include "host/named_file.h"
#include "host/picture_file.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

#include <fcntl.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A stream over an open file's descriptor (a duplicate, so closing the
// stream leaves the file open), from its start, closed on every way out.
struct File {
  explicit File(int descriptor) : f(Open(descriptor)) {}
  static FILE* Open(int descriptor) {
    if (descriptor < 0) return nullptr;
    // The duplicate shares its file offset with the caller's descriptor: hence the seek to the
    // start below, and reading here moves the caller's position too.
    const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    // Until fdopen succeeds the duplicate must be closed by hand; afterwards fclose closes it with
    // the stream.
    if (file == nullptr) {
      ::close(fd);
      return nullptr;
    }
    if (std::fseek(file, 0, SEEK_SET) != 0) {
      std::fclose(file);
      return nullptr;
    }
    return file;
  }
  ~File() {
    if (f != nullptr) std::fclose(f);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  FILE* f;
};

// --- PNG ---------------------------------------------------------------------

void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

bool ReadPng(FILE* file, PictureSize& size) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Volatile, because a local changed after setjmp has no reliable value once longjmp has returned
  // there.
  volatile bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    size.width = static_cast<int>(png_get_image_width(png, info));
    size.height = static_cast<int>(png_get_image_height(png, info));
    ok = true;
  }
  // Reached both after a normal read and after a jump out of libpng, so the structs are released
  // either way.
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

// --- JPEG --------------------------------------------------------------------

struct JpegError {
  // Must stay the first member: JpegExit casts the library's pointer to it back to the whole
  // JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Must not return: libjpeg expects error_exit to leave, and its default ends the process.
[[noreturn]] void JpegExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegMessage(j_common_ptr) {}

// Puts the most significant byte first whatever the order: 01 12 big-endian and 12 01
// little-endian both give 0x0112.
unsigned ReadUnsigned(const unsigned char* p, int bytes, bool bigEndian) {
  unsigned value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<unsigned>(p[bigEndian ? i : bytes - 1 - i]) << (8 * (bytes - 1 - i));
  return value;
}

// The orientation tag (0x0112) of the first image directory of an EXIF
// block, or 1 (upright) when there is none or the block is cut short.
int ExifOrientation(const unsigned char* data, size_t size) {
  // 14 is the 6 byte "Exif" mark plus the 8 byte TIFF header; offsets inside the block count from
  // that header.
  if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) return 1;
  const unsigned char* tiff = data + 6;
  const size_t length = size - 6;
  bool bigEndian;
  if (std::memcmp(tiff, "MM", 2) == 0) bigEndian = true;
  else if (std::memcmp(tiff, "II", 2) == 0) bigEndian = false;
  else return 1;
  if (ReadUnsigned(tiff + 2, 2, bigEndian) != 42) return 1;
  const size_t directory = ReadUnsigned(tiff + 4, 4, bigEndian);
  // Compared by subtraction, so that a huge offset cannot wrap round: with length 20 and directory
  // 19 only 1 byte is left, too few for the entry count.
  if (directory > length || length - directory < 2) return 1;
  const size_t entries = ReadUnsigned(tiff + directory, 2, bigEndian);
  for (size_t i = 0; i < entries; ++i) {
    const size_t at = directory + 2 + i * 12;
    if (at > length || length - at < 12) return 1;
    // An entry is 12 bytes: tag, type, count, value. Type 3 is a 16-bit number, held in the first
    // two value bytes, at offset 8.
    if (ReadUnsigned(tiff + at, 2, bigEndian) == 0x0112 && ReadUnsigned(tiff + at + 2, 2, bigEndian) == 3) {
      return static_cast<int>(ReadUnsigned(tiff + at + 8, 2, bigEndian));
    }
  }
  return 1;
}

bool ReadJpeg(FILE* file, PictureSize& size) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegExit;
  error.manager.output_message = JpegMessage;
  jpeg_create_decompress(&info);
  volatile bool ok = false;
  if (setjmp(error.jump) == 0) {
    jpeg_stdio_src(&info, file);
    // Has to precede jpeg_read_header, which otherwise skips the APP1 blocks without keeping them.
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    int orientation = 1;
    for (jpeg_saved_marker_ptr m = info.marker_list; m != nullptr; m = m->next) {
      // XMP also travels in APP1 and yields 1 here, so the search goes on until a block gives
      // another orientation.
      if (m->marker == JPEG_APP0 + 1 && (orientation = ExifOrientation(m->data, m->data_length)) != 1) break;
    }
    // Orientations 5 to 8 turn the picture by a quarter: browsers show it on its side.
    const bool turned = orientation >= 5 && orientation <= 8;
    // Stored as 80 x 120 with orientation 6, a picture is reported as 120 x 80.
    size.width = static_cast<int>(turned ? info.image_height : info.image_width);
    size.height = static_cast<int>(turned ? info.image_width : info.image_height);
    ok = true;
  }
  jpeg_destroy_decompress(&info);
  return ok;
}

// --- GIF ---------------------------------------------------------------------

int GifRead(GifFileType* gif, GifByteType* bytes, int count) {
  return static_cast<int>(std::fread(bytes, 1, static_cast<size_t>(count), static_cast<FILE*>(gif->UserData)));
}

bool ReadGif(FILE* file, PictureSize& size) {
  int error = 0;
  GifFileType* gif = DGifOpen(file, GifRead, &error);
  if (gif == nullptr) return false;
  // The logical screen, which all frames are drawn on, not the size of a single frame.
  size.width = gif->SWidth;
  size.height = gif->SHeight;
  DGifCloseFile(gif, &error);
  return true;
}

// --- WebP --------------------------------------------------------------------

bool ReadWebp(FILE* file, PictureSize& size) {
  // The headers that carry the canvas size come first.
  std::vector<uint8_t> head(64 * 1024);
  // Cut to what was really read, so that a short file is not parsed with the buffer's zeros behind
  // it.
  head.resize(std::fread(head.data(), 1, head.size(), file));
  return WebPGetInfo(head.data(), head.size(), &size.width, &size.height) != 0;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::string& nativePath) {
  return ReadPictureSize(NamedFile(nativePath, FileKind::kPicture));
}

std::optional<PictureSize> ReadPictureSize(const NamedFile& named) {
  // Held in a local so that it lives until the read through its descriptor is done.
  const NamedFile::Use use = named.Open();
  return ReadPictureSizeFrom(use.fd());
}

std::optional<PictureSize> ReadPictureSizeFrom(int fd) {
  File file(fd);
  if (file.f == nullptr) return std::nullopt;
  unsigned char head[16];
  const size_t n = std::fread(head, 1, sizeof head, file.f);
  // The readers expect the signature too, so they must start at the first byte again.
  if (std::fseek(file.f, 0, SEEK_SET) != 0) return std::nullopt;
  PictureSize size;
  bool ok = false;
  switch (PictureFormatOf(head, n)) {
    case PictureFormat::kPng: ok = ReadPng(file.f, size); break;
    case PictureFormat::kJpeg: ok = ReadJpeg(file.f, size); break;
    case PictureFormat::kGif: ok = ReadGif(file.f, size); break;
    case PictureFormat::kWebp: ok = ReadWebp(file.f, size); break;
    case PictureFormat::kUnknown: break;
  }
  if (!ok || size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}
