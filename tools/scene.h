// Procedural landscape scenes: a sky with sun or moon, clouds or stars,
// mountain ranges that fade with distance, and water, meadow or dunes below
// the horizon, optionally framed by conifers. Each scene is a table row, so a
// new picture is a new row.
#pragma once

#include "tools/raster.h"

#include <cstdint>
#include <vector>

enum class Ground { Water, Meadow, Dunes };

struct Scene {
  const char* name;   // file stem, e.g. "lake-dawn"
  const char* title;  // caption, e.g. "Lake at dawn"
  uint32_t seed;
  Rgb skyTop, skyHorizon;
  Rgb sun;            // colour of the sun or moon disk and its glow
  float sunX, sunY;   // centre, as fractions of width and height
  float sunRadius;    // fraction of the height
  float clouds;       // 0 none .. 1 overcast
  bool stars;
  float horizon;      // fraction of the height where the ground starts
  int ranges;         // mountain ranges, far to near
  Rgb rangeNear;      // colour of the nearest range; far ones fade into the haze
  float snowLine;     // ridges above this fraction of range height get snow; 1 none
  Ground ground;
  Rgb groundNear, groundFar;
  bool trees;
};

const std::vector<Scene>& SampleScenes();

void PaintScene(const Scene& scene, Raster& raster);
