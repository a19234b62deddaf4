/*
 * Tests ReadPictureSize against pictures made on the spot. Each test gets a fresh temporary
 * folder, the fixture's helpers write a picture, raw bytes or a shortened copy into it and return
 * the path, and that path goes to ExpectSize or straight to ReadPictureSize. The folder is removed
 * with all it holds after the test.
 */
#include "host/picture_size.h"

#include <gtest/gtest.h>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Small pictures of each format, written with the format's own library.
class PictureSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "picture_size_test.XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so dir can be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Png(const char* name, int width, int height) {
    const std::string path = (dir / name).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row of three bytes per pixel serves for the whole picture, as only the size matters
    // here.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3, 0x80);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return path;
  }

  // With an EXIF block holding the orientation, when it is not 0.
  std::string Jpeg(const char* name, int width, int height, int orientation = 0, bool bigEndian = false) {
    const std::string path = (dir / name).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra markers only between jpeg_start_compress and the first scanline.
    if (orientation != 0) {
      const unsigned char o = static_cast<unsigned char>(orientation);
      // "Exif", the TIFF header, one directory with a ModelName-like tag first and the orientation second.
      std::vector<unsigned char> exif = {'E', 'x', 'i', 'f', 0, 0};
      // The directory is at 8 with two entries, at 10 and 22. The second has tag 0x0112, type 3,
      // count 1 and the value low byte first: for orientation 6 it holds 06 00, which reads as 6.
      // The first entry makes the reader step over a tag it does not want.
      const std::vector<unsigned char> little = {'I', 'I', 42, 0, 8, 0, 0, 0, 2, 0,
                                                 0x0F, 0x01, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                                 0x12, 0x01, 3, 0, 1, 0, 0, 0, o, 0, 0, 0, 0, 0, 0, 0};
      // The same layout with the high byte first. A 16-bit value sits at the start of its
      // four-byte field, so the orientation is that field's second byte, not its last.
      const std::vector<unsigned char> big = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2,
                                              0x01, 0x0F, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0,
                                              0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, o, 0, 0, 0, 0, 0, 0};
      const auto& tiff = bigEndian ? big : little;
      exif.insert(exif.end(), tiff.begin(), tiff.end());
      jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3, 0x80);
    // Each call writes one row and advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
      JSAMPROW rows[] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out what libjpeg still buffers, so it must come before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
    return path;
  }

  std::string Gif(const char* name, int width, int height) {
    const std::string path = (dir / name).string();
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, width, height, 1, 0, map);
    // The image fills the screen and has no colour map of its own, so it uses the screen's.
    EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr);
    std::vector<GifPixelType> line(static_cast<size_t>(width), 1);
    for (int y = 0; y < height; ++y) EGifPutLine(gif, line.data(), width);
    // giflib keeps its own copy of the map, so this one is released separately.
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
    return path;
  }

  std::string Webp(const char* name, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0x80);
    uint8_t* out = nullptr;
    // The fourth argument is the length of a row in bytes. libwebp allocates the output, hence
    // WebPFree below.
    const size_t size = WebPEncodeRGB(rgb.data(), width, height, width * 3, 80, &out);
    const std::string path = (dir / name).string();
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
    WebPFree(out);
    return path;
  }

  std::string Text(const char* name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string Cut(const std::string& path, size_t keep) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // The shortened copy gets a new name, "p.png.cut" for "p.png", and the source file stays
    // whole.
    return Text((fs::path(path).filename().string() + ".cut").c_str(), bytes.substr(0, keep));
  }

  fs::path dir;
};

void ExpectSize(const std::string& path, int width, int height) {
  const auto size = ReadPictureSize(path);
  // Leaves this function before an empty result is dereferenced; the calling test goes on.
  ASSERT_TRUE(size.has_value()) << path;
  EXPECT_EQ(size->width, width) << path;
  EXPECT_EQ(size->height, height) << path;
}

TEST_F(PictureSizeTest, EachFormatFromItsHeader) {
  ExpectSize(Png("a.png", 37, 21), 37, 21);
  ExpectSize(Jpeg("b.jpg", 64, 48), 64, 48);
  ExpectSize(Gif("c.gif", 9, 30), 9, 30);
  ExpectSize(Webp("d.webp", 50, 20), 50, 20);
  // The signature decides, not the name.
  ExpectSize(Png("really-a-png.jpg", 5, 7), 5, 7);
}

TEST_F(PictureSizeTest, ExifOrientationTurnsAJpegOnItsSide) {
  // Width and height are the expected result for a picture stored as 64 by 48. Orientation 3 keeps
  // the sides as they are, 6 swaps them to 48 by 64, and 9 passes through ExifOrientation but lies
  // outside 5 to 8, so nothing is swapped.
  const struct {
    int orientation;
    bool bigEndian;
    int width, height;
  } cases[] = {
      {1, false, 64, 48}, {3, false, 64, 48}, {5, false, 48, 64}, {6, false, 48, 64},
      {8, true, 48, 64},  {2, true, 64, 48},  {9, false, 64, 48},  // not an orientation
  };
  for (const auto& c : cases) {
    // The file name is the same in each round, so the trace tells which orientation failed.
    SCOPED_TRACE(c.orientation);
    ExpectSize(Jpeg("o.jpg", 64, 48, c.orientation, c.bigEndian), c.width, c.height);
  }
}

TEST_F(PictureSizeTest, UnreadableDamagedAndForeignFilesGiveNothing) {
  EXPECT_FALSE(ReadPictureSize((dir / "missing.png").string()));
  // A folder can be opened for reading, so it is the regular-file check that refuses it.
  EXPECT_FALSE(ReadPictureSize(dir.string()));  // a folder
  EXPECT_FALSE(ReadPictureSize(Text("empty.png", "")));
  EXPECT_FALSE(ReadPictureSize(Text("text.png", "not a picture at all")));
  // The signature alone is enough to choose the PNG reader, so this failure comes from libpng.
  EXPECT_FALSE(ReadPictureSize(Text("bare.png", "\x89PNG\r\n\x1a\n")));
  // Headers cut short: each library reports it rather than guessing.
  EXPECT_FALSE(ReadPictureSize(Cut(Png("p.png", 10, 10), 20)));
  // Ends before the frame header, which holds the size.
  EXPECT_FALSE(ReadPictureSize(Cut(Jpeg("j.jpg", 10, 10), 30)));
  // 6 bytes of signature and 2 of width: the height is gone.
  EXPECT_FALSE(ReadPictureSize(Cut(Gif("g.gif", 10, 10), 8)));
  // Keeps the RIFF header and the first chunk's name, but no dimensions.
  EXPECT_FALSE(ReadPictureSize(Cut(Webp("w.webp", 10, 10), 16)));
  // A screen of no size is no size.
  EXPECT_FALSE(ReadPictureSize(Text("zero.gif", std::string("GIF89a\0\0\0\0\0\0\0", 13))));
}

}  // namespace
