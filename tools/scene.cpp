/*
 * Computes each pixel on its own from its position and the scene row, with noise keyed by the
 * scene's seed, so nothing carries over between pixels. PaintScene turns pixel centres into u and
 * v and asks a Painter for the colour. The Painter picks sky and ridges or ground by comparing v
 * with the horizon, then lays trees over the result. Water calls back into the upper half to get
 * its reflection.
 */
#include "tools/scene.h"

#include "tools/noise.h"

#include <algorithm>
#include <cmath>

// The table is built on the first call and lives until the program ends. Rows are positional, so
// they must follow the member order of Scene.
const std::vector<Scene>& SampleScenes() {
  static const std::vector<Scene> scenes = {
      {"lake-dawn", "Lake at dawn", 11, {0.20f, 0.24f, 0.45f}, {0.98f, 0.66f, 0.52f},
       {1.0f, 0.86f, 0.62f}, 0.68f, 0.36f, 0.05f, 0.25f, false, 0.58f, 3,
       {0.16f, 0.20f, 0.32f}, 1.0f, Ground::Water, {0.10f, 0.12f, 0.22f}, {0.5f, 0.4f, 0.45f}, false},
      {"alpine-noon", "Alpine noon", 23, {0.12f, 0.34f, 0.72f}, {0.62f, 0.80f, 0.96f},
       {1.0f, 1.0f, 0.92f}, 0.20f, 0.14f, 0.05f, 0.45f, false, 0.66f, 3,
       {0.30f, 0.34f, 0.40f}, 0.55f, Ground::Meadow, {0.22f, 0.46f, 0.16f}, {0.42f, 0.60f, 0.30f}, false},
      {"desert-dusk", "Dunes at dusk", 37, {0.26f, 0.16f, 0.40f}, {0.98f, 0.58f, 0.30f},
       {1.0f, 0.80f, 0.45f}, 0.30f, 0.52f, 0.09f, 0.10f, false, 0.60f, 1,
       {0.45f, 0.25f, 0.25f}, 1.0f, Ground::Dunes, {0.72f, 0.45f, 0.25f}, {0.90f, 0.62f, 0.40f}, false},
      {"coast-sunset", "Coast at sunset", 41, {0.35f, 0.12f, 0.22f}, {1.0f, 0.52f, 0.22f},
       {1.0f, 0.78f, 0.40f}, 0.45f, 0.53f, 0.07f, 0.35f, false, 0.56f, 1,
       {0.12f, 0.08f, 0.12f}, 1.0f, Ground::Water, {0.08f, 0.06f, 0.12f}, {0.6f, 0.3f, 0.2f}, false},
      {"forest-mist", "Misty forest", 53, {0.62f, 0.70f, 0.72f}, {0.88f, 0.90f, 0.86f},
       {1.0f, 0.98f, 0.90f}, 0.75f, 0.25f, 0.06f, 0.15f, false, 0.72f, 4,
       {0.16f, 0.28f, 0.22f}, 1.0f, Ground::Meadow, {0.12f, 0.22f, 0.14f}, {0.36f, 0.46f, 0.38f}, true},
      {"night-hills", "Night over the hills", 67, {0.01f, 0.02f, 0.08f}, {0.08f, 0.14f, 0.30f},
       {0.92f, 0.94f, 1.0f}, 0.76f, 0.22f, 0.045f, 0.0f, true, 0.70f, 2,
       {0.03f, 0.04f, 0.08f}, 1.0f, Ground::Meadow, {0.02f, 0.03f, 0.05f}, {0.06f, 0.08f, 0.14f}, false},
  };
  return scenes;
}

namespace {

// The edges may be given in descending order, which reverses the ramp, but must differ because
// their difference is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Sums are not clamped, so a channel can exceed 1.
Rgb Add(const Rgb& a, const Rgb& b, float k) { return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k}; }
Rgb Scale(const Rgb& a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Paints one scene; u runs 0..aspect across, v 0..1 downwards.
class Painter {
 public:
  Painter(const Scene& scene, float aspect) : m_s(scene), m_aspect(aspect) {}

  Rgb Pixel(float u, float v) const {
    const Rgb c = v < m_s.horizon ? Above(u, v) : Below(u, v);
    return m_s.trees ? Trees(u, v, c) : c;
  }

 private:
  // Height above the horizon (fraction of the picture) of ridge `k` at u.
  float RidgeTop(int k, float u) const {
    // With three ranges depth is 1/3, 2/3 and 1, and base falls from 0.285 to 0.175, so far ridges
    // rise behind the near ones.
    const float depth = (k + 1.0f) / m_s.ranges;  // 1 is the nearest range
    const float freq = 1.6f + 1.4f * k;
    const float n = FractalNoise(u * freq, static_cast<float>(k) * 7.3f, m_s.seed + 17u * k, 5);
    // Folds the noise so that 0.5 becomes a peak of 1, giving sharp crests instead of rounded
    // hills.
    const float ridged = 1.0f - std::fabs(2.0f * n - 1.0f);
    const float base = 0.04f + 0.30f * (1.0f - depth * 0.55f);
    return base * (0.45f + 0.75f * ridged) * m_s.horizon;
  }

  Rgb Sky(float u, float v) const {
    const float t = SmoothStep(0.0f, m_s.horizon, v);
    // The exponent holds the top colour further down: t = 0.5 mixes in only about 0.33 of the
    // horizon colour.
    Rgb c = Mix(m_s.skyTop, m_s.skyHorizon, std::pow(t, 1.6f));
    if (m_s.stars) {
      // Star cells are laid out in picture coordinates, not pixels, so a star keeps its place when
      // the same aspect is painted at another size.
      const int gx = static_cast<int>(u * 900.0f), gy = static_cast<int>(v * 900.0f / m_aspect);
      const float h = Hash01(gx, gy, m_s.seed);
      if (h > 0.9965f) c = Add(c, {1, 1, 1}, (h - 0.9965f) / 0.0035f * (1.0f - t));
    }
    // sunX is a fraction of the width while u is measured in heights; scaling by the aspect keeps
    // the disk round.
    const float dx = u - m_s.sunX * m_aspect, dy = v - m_s.sunY;
    const float d = std::sqrt(dx * dx + dy * dy);
    c = Add(c, m_s.sun, 0.55f * std::exp(-d / (m_s.sunRadius * 3.0f)));
    // Descending edges give full colour inside 0.9 of the radius and a soft rim outside it.
    if (d < m_s.sunRadius) c = Mix(c, m_s.sun, SmoothStep(m_s.sunRadius, m_s.sunRadius * 0.9f, d));
    if (m_s.clouds > 0) {
      const float n = FractalNoise(u * 2.2f, v * 7.0f, m_s.seed + 5u, 6);
      // Higher clouds lowers the noise needed: 0.45 starts cover at 0.55 and completes it at 0.80.
      const float cover = SmoothStep(1.0f - m_s.clouds, 1.0f - m_s.clouds + 0.25f, n);
      const float fade = 1.0f - SmoothStep(m_s.horizon * 0.55f, m_s.horizon, v);
      const Rgb lit = Mix(m_s.skyHorizon, {1, 1, 1}, 0.55f);
      c = Mix(c, Mix(lit, m_s.skyTop, 0.25f * n), cover * fade * 0.9f);
    }
    return c;
  }

  Rgb Above(float u, float v) const {
    Rgb c = Sky(u, v);
    const float height = m_s.horizon - v;  // above the horizon
    // Ranges go far to near, so a nearer one overwrites what it hides. With three ranges the haze
    // share drops from 0.53 to 0.27 to 0.
    for (int k = 0; k < m_s.ranges; ++k) {
      const float top = RidgeTop(k, u);
      if (height > top) continue;
      const float depth = (k + 1.0f) / m_s.ranges;
      const float haze = 1.0f - depth;
      const float shade = FractalNoise(u * 14.0f, v * 14.0f, m_s.seed + 31u * k, 4);
      Rgb rock = Scale(m_s.rangeNear, 0.75f + 0.5f * shade);
      // At snowLine 1 the limit is 0.4 of the horizon, while four ranges peak at about 0.36, so no
      // snow appears.
      if (height > m_s.snowLine * 0.4f * m_s.horizon) rock = Mix(rock, {0.93f, 0.95f, 0.98f}, 0.9f);
      c = Mix(rock, m_s.skyHorizon, haze * 0.8f);
    }
    return c;
  }

  Rgb Below(float u, float v) const {
    const float depth = (v - m_s.horizon) / (1.0f - m_s.horizon);  // 0 at the horizon
    Rgb c;
    switch (m_s.ground) {
      case Ground::Water: {
        const float ripple = (ValueNoise(u * 40.0f, depth * depth * 300.0f, m_s.seed) - 0.5f) * 0.02f;
        // Reflects v about the horizon: with a horizon of 0.58, v = 0.68 reads the sky at 0.48.
        // Ripples grow fivefold towards the viewer, and the clamp stops the lookup at the top
        // edge.
        const float mirrored = std::max(0.0f, 2.0f * m_s.horizon - v + ripple * (1.0f + 4.0f * depth));
        // Calls Above rather than Pixel because a ripple can push the lookup past the horizon,
        // where Pixel would enter Below again.
        c = Mix(Scale(Above(u + ripple, mirrored), 0.8f), m_s.groundNear, 0.25f + 0.5f * depth);
        break;
      }
      case Ground::Meadow: {
        // Dividing by depth makes the grain finer in the distance, from a frequency of 150 at the
        // horizon to 25 at the bottom.
        const float n = FractalNoise(u * 30.0f / (0.2f + depth), v * 60.0f, m_s.seed + 3u, 4);
        c = Scale(Mix(m_s.groundFar, m_s.groundNear, SmoothStep(0.0f, 1.0f, depth)), 0.8f + 0.4f * n);
        break;
      }
      case Ground::Dunes: {
        const float wave = std::sin(u * 9.0f + FractalNoise(u * 2.0f, depth * 4.0f, m_s.seed, 4) * 8.0f +
                                    depth * 22.0f);
        const float light = 0.75f + 0.25f * wave;
        c = Scale(Mix(m_s.groundFar, m_s.groundNear, depth), light);
        break;
      }
    }
    return c;
  }

  // Conifer silhouettes standing on the lower third.
  Rgb Trees(float u, float v, Rgb c) const {
    const float spacing = 0.09f;
    const int column = static_cast<int>(std::floor(u / spacing));
    // A tree can lean and spread into the next column, but less than one full spacing, so one
    // neighbour on each side is enough. Larger widths or jitter need a wider loop.
    for (int i = column - 1; i <= column + 1; ++i) {
      const float jitter = Hash01(i, 3, m_s.seed);
      if (jitter < 0.35f) continue;
      const float cx = (i + 0.5f) * spacing + (jitter - 0.5f) * spacing * 0.6f;
      const float base = 0.93f + 0.06f * Hash01(i, 5, m_s.seed);
      const float height = 0.28f + 0.25f * Hash01(i, 7, m_s.seed);
      const float top = base - height;
      if (v < top || v > base) continue;
      // Width grows linearly from zero at the tip to its maximum at the base.
      const float halfWidth = (v - top) / height * 0.035f * (1.2f + jitter);
      const float saw = 0.85f + 0.15f * std::fabs(std::sin((v - top) * 90.0f));
      if (std::fabs(u - cx) < halfWidth * saw) c = Scale(m_s.rangeNear, 0.5f);
      // Drawn after the foliage so the trunk shows in the bottom 0.04.
      if (std::fabs(u - cx) < 0.004f && v > base - 0.04f) c = {0.10f, 0.07f, 0.05f};
    }
    return c;
  }

  // Held by reference, so the scene must outlive the Painter.
  const Scene& m_s;
  float m_aspect;
};

}  // namespace

void PaintScene(const Scene& scene, Raster& raster) {
  const float aspect = static_cast<float>(raster.Width()) / raster.Height();
  const Painter painter(scene, aspect);
  for (int y = 0; y < raster.Height(); ++y) {
    const float v = (y + 0.5f) / raster.Height();
    for (int x = 0; x < raster.Width(); ++x) {
      // Divides by the height, not the width, so u and v share one unit. On a 32x20 raster u runs
      // from 0.025 to 1.575.
      const float u = (x + 0.5f) / raster.Height();
      raster.At(x, y) = painter.Pixel(u, v);
    }
  }
}
