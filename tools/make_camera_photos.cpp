// make_camera_photos: camera photos for the picture step's benchmark, as a
// camera writes them: large JPEGs at a camera's quality, with sensor grain,
// and an EXIF block with the GPS position, make, model, serial number, owner
// and an embedded preview. The landscapes are the sample scenes, painted at a
// quarter of the size and enlarged.
//
//   make_camera_photos OUTDIR [--count N] [--size WxH] [--orientation N] [--pattern]
//
// (default 6 photos of 4032x3024, upright). --orientation stores each photo
// turned as a camera held that way does, with that EXIF orientation, so that
// it shows upright only where the orientation is applied; --pattern paints
// the top half red and the bottom half blue instead of a landscape, for
// tests that look at pixels.
//
// Prints one line per photo: its path, a tab, its title.
#include "tools/camera_jpeg.h"
#include "tools/raster.h"
#include "tools/scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: make_camera_photos OUTDIR [--count N] [--size WxH] [--orientation N] [--pattern]\n";

int Usage(const char* message) {
  std::fprintf(stderr, "make_camera_photos: %s\n%s", message, kUsage);
  return 2;
}

int Help() {
  std::printf("%s", kUsage);
  std::printf("Writes camera photos into OUTDIR as JPEG, with GPS, camera, serial-number and owner tags.\n"
              "  --count N    how many (default 6)\n"
              "  --size WxH   their size (default 4032x3024)\n"
              "  --orientation N  stored turned, with EXIF orientation N (1 to 8; default 1, upright)\n"
              "  --pattern    red above, blue below, instead of a landscape\n");
  return 0;
}

// A scene painted small, as 8-bit sRGB.
VipsImage* PaintSmall(const Scene& scene, int width, int height) {
  Raster raster(width, height);
  PaintScene(scene, raster);
  std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb& c = raster.At(x, y);
      unsigned char* p = &bytes[(static_cast<size_t>(y) * width + x) * 3];
      const float channels[3] = {c.r, c.g, c.b};
      for (int i = 0; i < 3; ++i) p[i] = static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, channels[i] * 255.0f + 0.5f)));
    }
  }
  return vips_image_new_from_memory_copy(bytes.data(), bytes.size(), width, height, 3, VIPS_FORMAT_UCHAR);
}

// Red above, blue below.
VipsImage* Pattern(int width, int height) {
  std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &bytes[(static_cast<size_t>(y) * width + x) * 3];
      const bool top = y < height / 2;
      p[0] = top ? 220 : 30;
      p[1] = 30;
      p[2] = top ? 30 : 220;
    }
  }
  return vips_image_new_from_memory_copy(bytes.data(), bytes.size(), width, height, 3, VIPS_FORMAT_UCHAR);
}

// The pixels a camera stores for an upright picture when it writes the
// orientation: the turn (and mirror) that the orientation undoes. A new
// reference.
VipsImage* StoredAs(VipsImage* upright, int orientation) {
  // Orientation says how to turn the stored picture to show it; store the opposite.
  static const struct {
    VipsAngle angle;
    bool flip;
  } stored[9] = {{}, {VIPS_ANGLE_D0, false}, {VIPS_ANGLE_D0, true},  {VIPS_ANGLE_D180, false}, {VIPS_ANGLE_D180, true},
                 {VIPS_ANGLE_D90, true}, {VIPS_ANGLE_D270, false}, {VIPS_ANGLE_D270, true}, {VIPS_ANGLE_D90, false}};
  VipsImage* turned = nullptr;
  if (vips_rot(upright, &turned, stored[orientation].angle, nullptr) != 0) return nullptr;
  if (!stored[orientation].flip) return turned;
  VipsImage* flipped = nullptr;
  vips_flip(turned, &flipped, VIPS_DIRECTION_HORIZONTAL, nullptr);
  g_object_unref(turned);
  return flipped;
}

}  // namespace

int main(int argc, char** argv) {
  if (VIPS_INIT(argv[0]) != 0) return Usage("libvips cannot start");
  std::string outDir;
  int count = 6, width = 4032, height = 3024, orientation = 1;
  bool pattern = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return Help();
    if (arg == "--count" && i + 1 < argc) {
      count = std::atoi(argv[++i]);
      if (count < 1 || count > 1000) return Usage("--count takes 1 to 1000");
    } else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width > 12000 ||
          height > 12000) {
        return Usage("--size takes WIDTHxHEIGHT");
      }
    } else if (arg == "--orientation" && i + 1 < argc) {
      orientation = std::atoi(argv[++i]);
      if (orientation < 1 || orientation > 8) return Usage("--orientation takes 1 to 8");
    } else if (arg == "--pattern") {
      pattern = true;
    } else if (arg.rfind("--", 0) == 0 || !outDir.empty()) {
      return Usage(("unexpected argument " + arg).c_str());
    } else {
      outDir = arg;
    }
  }
  if (outDir.empty()) return Usage("OUTDIR is missing");
  std::error_code ignored;
  std::filesystem::create_directories(outDir, ignored);

  const std::vector<Scene>& scenes = SampleScenes();
  std::vector<VipsImage*> painted(scenes.size(), nullptr);
  for (int i = 0; i < count; ++i) {
    const size_t s = static_cast<size_t>(i) % scenes.size();
    if (painted[s] == nullptr) {
      painted[s] = pattern ? Pattern(width / 4, height / 4) : PaintSmall(scenes[s], width / 4, height / 4);
    }
    VipsImage *large = nullptr, *grain = nullptr, *grainy = nullptr, *photo = nullptr;
    // Enlarged, with the grain of a sensor: what makes a camera's file large.
    vips_resize(painted[s], &large, static_cast<double>(width) / (width / 4), "vscale",
                static_cast<double>(height) / (height / 4), nullptr);
    vips_gaussnoise(&grain, width, height, "sigma", 4.0, "mean", 0.0, "seed", i + 1, nullptr);
    vips_add(large, grain, &grainy, nullptr);
    VipsImage* computed = nullptr;
    vips_cast_uchar(grainy, &computed, nullptr);
    // Computed once, for the photo and its preview.
    if (computed != nullptr) {
      photo = vips_image_copy_memory(computed);
      g_object_unref(computed);
    }
    char name[64];
    std::snprintf(name, sizeof name, "photo-%03d.jpg", i + 1);
    const std::string path = (std::filesystem::path(outDir) / name).string();
    CameraTags tags;
    tags.orientation = orientation;
    VipsImage* stored = photo != nullptr ? StoredAs(photo, orientation) : nullptr;
    std::string error;
    const bool ok = stored != nullptr && WriteCameraJpeg(stored, tags, 92, path, error);
    if (stored != nullptr) g_object_unref(stored);
    for (VipsImage* image : {large, grain, grainy, photo}) {
      if (image != nullptr) g_object_unref(image);
    }
    if (!ok) {
      std::fprintf(stderr, "make_camera_photos: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    std::printf("%s\t%s\n", path.c_str(), scenes[s].title);
  }
  for (VipsImage* image : painted) {
    if (image != nullptr) g_object_unref(image);
  }
  return 0;
}
