/*
 * Hashes integer lattice points into repeatable values, blends the four around a position into
 * smooth noise and stacks octaves of it, with no state kept between calls.
 */
#include "tools/noise.h"

#include <cmath>

float Hash01(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // The upper 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

namespace {
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  // Floor, not a plain cast: -0.25 belongs to cell -1 with fraction 0.75.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int32_t ix = static_cast<int32_t>(fx);
  const int32_t iy = static_cast<int32_t>(fy);
  const float tx = Smooth(x - fx);
  const float ty = Smooth(y - fy);
  const float a = Hash01(ix, iy, seed);
  const float b = Hash01(ix + 1, iy, seed);
  const float c = Hash01(ix, iy + 1, seed);
  const float d = Hash01(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
  }
  // Three octaves divide by 1 + 0.5 + 0.25 = 1.75; octaves must be at least 1.
  return sum / total;
}
