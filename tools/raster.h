// A small RGB raster of floats (0..1 per channel) that the sample generator
// paints into, with the two ways out of it: an area-averaged downscale for
// thumbnails and an 8-bit PNG file.
#pragma once

#include <string>
#include <vector>

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb Mix(const Rgb& a, const Rgb& b, float t);

class Raster {
 public:
  Raster(int width, int height);

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Rgb& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
  const Rgb& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

  // Each target pixel is the average of the source area it covers, so a
  // thumbnail keeps the picture's colours without aliasing.
  Raster Downscaled(int width, int height) const;

  // Writes an 8-bit RGB PNG through the platform's atomic writer. Returns an
  // error text, empty on success.
  std::string WritePng(const std::string& path) const;

 private:
  int m_width;
  int m_height;
  std::vector<Rgb> m_pixels;
};
