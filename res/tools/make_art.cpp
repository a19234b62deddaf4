// Draws the module's pictures and writes them as the files the resource
// script names: toolbar.bmp (16x16, 24 bits, uncompressed) and three icons
// (16x16 and 32x32, 32 bits with alpha). The module's own icon is written
// again as PNG at 16, 32, 48 and 256 pixels (lumireel-N.png), for the
// desktop's icon theme, so the installed icon is the resource's picture.
// The pictures live here as code so that they can be changed by editing this
// file. A file is rewritten only when its bytes change.
//
// Usage: make_art OUTPUT_FOLDER
#include <platform/core/atomic_file.h>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kButtonFace{192, 192, 192, 255};
constexpr Rgba kFrame{56, 56, 64, 255};
constexpr Rgba kSky{110, 170, 235, 255};
constexpr Rgba kSun{255, 204, 0, 255};
constexpr Rgba kMountain{58, 140, 66, 255};
constexpr Rgba kSnow{240, 244, 248, 255};
constexpr Rgba kArrow{40, 40, 48, 255};
constexpr Rgba kDotCurrent{40, 40, 48, 255};
constexpr Rgba kDotOther{120, 120, 128, 255};
constexpr Rgba kDisc{36, 110, 200, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// A square picture, rows from the top.
class Canvas {
 public:
  Canvas(int size, Rgba fill) : m_size(size), m_pixels(static_cast<size_t>(size * size), fill) {}
  int Size() const { return m_size; }
  Rgba At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_size + x)]; }
  void Set(int x, int y, Rgba c) {
    if (x >= 0 && y >= 0 && x < m_size && y < m_size) m_pixels[static_cast<size_t>(y * m_size + x)] = c;
  }
  void Fill(int left, int top, int right, int bottom, Rgba c) {  // inclusive bounds
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) Set(x, y, c);
  }
  // Each pixel of the 16x16 design becomes a scale x scale block.
  Canvas Scaled(int scale) const {
    Canvas out(m_size * scale, kClear);
    for (int y = 0; y < out.m_size; ++y)
      for (int x = 0; x < out.m_size; ++x) out.Set(x, y, At(x / scale, y / scale));
    return out;
  }

 private:
  int m_size;
  std::vector<Rgba> m_pixels;
};

// The slideshow on a 16x16 grid: a framed photo of a mountain under a sun,
// the previous and next arrows either side, and the pagination dots below.
Canvas DrawSlideshow(Rgba background) {
  Canvas c(16, background);
  // Photo frame, columns 3..12, rows 2..12.
  c.Fill(3, 2, 12, 12, kFrame);
  c.Fill(4, 3, 11, 11, kSky);
  c.Fill(9, 4, 10, 5, kSun);
  // Mountain: a peak at column 7 widening one pixel per row to each side.
  for (int row = 0; row < 6; ++row) {
    int y = 6 + row;
    c.Fill(std::max(4, 7 - row), y, std::min(11, 7 + row), y, kMountain);
  }
  c.Set(7, 6, kSnow);
  c.Fill(6, 7, 8, 7, kSnow);
  c.Set(7, 7, kMountain);
  // Previous and next arrows: tips at the outer columns.
  c.Fill(0, 7, 0, 8, kArrow);
  c.Fill(1, 6, 1, 9, kArrow);
  c.Fill(15, 7, 15, 8, kArrow);
  c.Fill(14, 6, 14, 9, kArrow);
  // Pagination dots, the middle one current.
  c.Set(6, 14, kDotOther);
  c.Set(8, 14, kDotCurrent);
  c.Set(9, 14, kDotCurrent);
  c.Set(11, 14, kDotOther);
  return c;
}

// A round button with a white chevron pointing left or right, drawn at the
// given size with 4x4 samples per pixel for smooth edges.
Canvas DrawArrowButton(int size, bool pointsRight) {
  Canvas c(size, kClear);
  const int samples = 4;
  const double radius = size * 0.47;
  const double centre = size / 2.0;
  const double thick = size * 0.11;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inDisc = 0, inChevron = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          double px = x + (sx + 0.5) / samples - centre;
          double py = y + (sy + 0.5) / samples - centre;
          if (px * px + py * py > radius * radius) continue;
          ++inDisc;
          // Chevron: two strokes meeting at the tip, in a box of half-size 0.22.
          double u = pointsRight ? px : -px;
          double arm = size * 0.22;
          double tipX = arm * 0.6;
          double d = std::abs(u - (tipX - std::abs(py))) / std::sqrt(2.0);
          if (std::abs(py) <= arm && d <= thick / 2 + 0.35) ++inChevron;
        }
      }
      if (inDisc == 0) continue;
      double cover = static_cast<double>(inDisc) / (samples * samples);
      double white = static_cast<double>(inChevron) / std::max(inDisc, 1);
      auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * white));
      };
      c.Set(x, y, Rgba{mix(kDisc.r, kWhite.r), mix(kDisc.g, kWhite.g), mix(kDisc.b, kWhite.b),
                       static_cast<std::uint8_t>(std::lround(255 * cover))});
    }
  }
  return c;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutDword(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutWord(out, v & 0xFFFF);
  PutWord(out, v >> 16);
}

// BITMAPINFOHEADER; the height is doubled for icons (colour and mask).
void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bits, std::uint32_t imageSize) {
  PutDword(out, 40);
  PutDword(out, static_cast<std::uint32_t>(width));
  PutDword(out, static_cast<std::uint32_t>(height));
  PutWord(out, 1);
  PutWord(out, static_cast<std::uint32_t>(bits));
  PutDword(out, 0);  // BI_RGB
  PutDword(out, imageSize);
  PutDword(out, 0);
  PutDword(out, 0);
  PutDword(out, 0);
  PutDword(out, 0);
}

// A bitmap file: file header, info header, rows bottom-up as blue, green, red.
std::vector<std::uint8_t> EncodeBitmap24(const Canvas& c) {
  const int n = c.Size();
  const int stride = (n * 3 + 3) & ~3;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * n);
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutDword(out, 14 + 40 + imageSize);
  PutWord(out, 0);
  PutWord(out, 0);
  PutDword(out, 14 + 40);
  PutInfoHeader(out, n, n, 24, imageSize);
  for (int y = n - 1; y >= 0; --y) {
    for (int x = 0; x < n; ++x) {
      Rgba p = c.At(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    for (int pad = n * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

// One icon image: info header, colour rows bottom-up (blue, green, red,
// alpha), then the 1-bit mask rows bottom-up where 1 marks a clear pixel.
std::vector<std::uint8_t> EncodeIconImage(const Canvas& c) {
  const int n = c.Size();
  const int maskStride = ((n + 31) / 32) * 4;
  const std::uint32_t imageSize = static_cast<std::uint32_t>(n * n * 4 + maskStride * n);
  std::vector<std::uint8_t> out;
  PutInfoHeader(out, n, 2 * n, 32, imageSize);
  for (int y = n - 1; y >= 0; --y) {
    for (int x = 0; x < n; ++x) {
      Rgba p = c.At(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
      out.push_back(p.a);
    }
  }
  for (int y = n - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<size_t>(maskStride), 0);
    for (int x = 0; x < n; ++x)
      if (c.At(x, y).a == 0) row[static_cast<size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// An icon file: directory, one entry per image, then the images.
std::vector<std::uint8_t> EncodeIcon(const std::vector<Canvas>& images) {
  std::vector<std::vector<std::uint8_t>> encoded;
  for (const Canvas& c : images) encoded.push_back(EncodeIconImage(c));
  std::vector<std::uint8_t> out;
  PutWord(out, 0);
  PutWord(out, 1);  // icon, not cursor
  PutWord(out, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int n = images[i].Size();
    out.push_back(static_cast<std::uint8_t>(n == 256 ? 0 : n));
    out.push_back(static_cast<std::uint8_t>(n == 256 ? 0 : n));
    out.push_back(0);  // no palette
    out.push_back(0);
    PutWord(out, 1);   // planes
    PutWord(out, 32);  // bits per pixel
    PutDword(out, static_cast<std::uint32_t>(encoded[i].size()));
    PutDword(out, offset);
    offset += static_cast<std::uint32_t>(encoded[i].size());
  }
  for (const auto& e : encoded) out.insert(out.end(), e.begin(), e.end());
  return out;
}

// A PNG file, 8 bits a channel with alpha; empty when libpng refuses.
std::vector<std::uint8_t> EncodePng(const Canvas& c) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < c.Size(); ++y) {
    for (int x = 0; x < c.Size(); ++x) {
      Rgba p = c.At(x, y);
      rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(c.Size());
  image.height = static_cast<png_uint_32>(c.Size());
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

// Writes the file only when its content differs; false on a write error.
bool WriteIfChanged(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  return QsWriteWholeFile(path.c_str(), bytes.data(), bytes.size(), QsAtomicFile::noFlush) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_art OUTPUT_FOLDER\n";
    return 2;
  }
  const std::string dir = argv[1];
  const Canvas slideshow = DrawSlideshow(kClear);
  struct Output {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } outputs[] = {
      {"toolbar.bmp", EncodeBitmap24(DrawSlideshow(kButtonFace))},
      {"lumireel.ico", EncodeIcon({slideshow, slideshow.Scaled(2)})},
      {"previous.ico", EncodeIcon({DrawArrowButton(16, false), DrawArrowButton(32, false)})},
      {"next.ico", EncodeIcon({DrawArrowButton(16, true), DrawArrowButton(32, true)})},
      {"lumireel-16.png", EncodePng(slideshow)},
      {"lumireel-32.png", EncodePng(slideshow.Scaled(2))},
      {"lumireel-48.png", EncodePng(slideshow.Scaled(3))},
      {"lumireel-256.png", EncodePng(slideshow.Scaled(16))},
  };
  for (const Output& o : outputs) {
    if (o.bytes.empty() || !WriteIfChanged(dir + "/" + o.name, o.bytes)) {
      std::cerr << "make_art: cannot write " << dir << "/" << o.name << "\n";
      return 1;
    }
  }
  return 0;
}
