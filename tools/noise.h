// Deterministic value noise for the sample generator: the same seed always
// paints the same picture, so fixtures and the demo are reproducible.
#pragma once

#include <cstdint>

// A pseudo-random value in [0, 1) for an integer lattice point.
float Hash01(int32_t x, int32_t y, uint32_t seed);
// Smoothly interpolated lattice noise in [0, 1).
float ValueNoise(float x, float y, uint32_t seed);
// Sum of octaves of value noise, normalised to [0, 1).
float FractalNoise(float x, float y, uint32_t seed, int octaves);
