// make_samples: paints the sample photographs and their thumbnails that the
// demo site and the browser fixtures use, so the repository holds no binary
// pictures and needs no download.
//
//   make_samples OUTDIR [--count N] [--size WxH] [--thumb WxH]
//
// Writes OUTDIR/<name>.png and OUTDIR/<name>-thumb.png for the first N scenes
// and prints one line per picture: image path, tab, thumbnail path, tab, title.
#include "tools/raster.h"
#include "tools/scene.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kUsage = "usage: make_samples OUTDIR [--count N] [--size WxH] [--thumb WxH]\n";

// Returns 2 so that main can pass it on as the exit status; failures to create or write files give
// 1 instead.
int Usage(const char* message) {
  std::fprintf(stderr, "make_samples: %s\n", message);
  std::fprintf(stderr, "%s", kUsage);
  return 2;
}

int Help() {
  std::printf("%s", kUsage);
  std::printf("Paints the demo's sample pictures and their thumbnails into OUTDIR as PNG.\n"
              "  --count N    how many of the scenes (default: all)\n"
              "  --size WxH   the pictures' size (default 1200x750, at most 8000x8000)\n"
              "  --thumb WxH  the thumbnails' size (default 240x150)\n");
  return 0;
}

// Accepts two whole numbers from 1 to 8000 around an x, and leaves width and height alone unless
// both pass.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  // The first number must end exactly at the x: "1200x750" stops at index 4, where the x is, while
  // "1200 x750" stops at the space and is refused.
  if (end != text.c_str() + x) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0') return false;
  // Also catches a missing number, which strtol reads as 0 ("x750", "1200x"), and an overflowing
  // one, which it clamps to the limits of long.
  if (w < 1 || h < 1 || w > 8000 || h > 8000) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  int count = static_cast<int>(SampleScenes().size());
  int width = 1200, height = 750, thumbWidth = 240, thumbHeight = 150;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that stands last without its value matches none of the value branches and ends up
    // as an unexpected argument.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") return Help();
    if (arg == "--count" && hasValue) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // The upper bound keeps the scene index in the painting loop within the list.
      if (*end != '\0' || n < 1 || n > static_cast<long>(SampleScenes().size())) {
        return Usage("--count takes a number from 1 to the number of scenes");
      }
      count = static_cast<int>(n);
    } else if (arg == "--size" && hasValue) {
      if (!ParseSize(argv[++i], width, height)) return Usage("--size takes WIDTHxHEIGHT");
    } else if (arg == "--thumb" && hasValue) {
      if (!ParseSize(argv[++i], thumbWidth, thumbHeight)) return Usage("--thumb takes WIDTHxHEIGHT");
    } else if (arg.starts_with("--") || !outDir.empty()) {
      return Usage(("unexpected argument " + arg).c_str());
    } else {
      outDir = arg;
    }
  }
  if (outDir.empty()) return Usage("no output folder given");
  // Checked after the loop because the options may come in any order. The defaults count too:
  // --size 200x100 alone is refused, as the thumbnail would still be 240x150.
  if (thumbWidth > width || thumbHeight > height) return Usage("the thumbnail must not be larger than the picture");

  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  // A folder that already exists is no error, so a second run can write into the same place.
  if (error) {
    std::fprintf(stderr, "make_samples: cannot create %s: %s\n", outDir.c_str(), error.message().c_str());
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    const Scene& scene = SampleScenes()[i];
    Raster picture(width, height);
    PaintScene(scene, picture);
    const std::string image = outDir + "/" + scene.name + ".png";
    const std::string thumb = outDir + "/" + scene.name + "-thumb.png";
    // Both files are attempted before either result is looked at, since the list is built first.
    // An empty string means success. The thumbnail is scaled from the painted picture, not painted
    // again.
    for (const std::string& failure : {picture.WritePng(image), picture.Downscaled(thumbWidth, thumbHeight).WritePng(thumb)}) {
      if (!failure.empty()) {
        std::fprintf(stderr, "make_samples: cannot write %s\n", failure.c_str());
        return 1;
      }
    }
    // Printed once both files are written, so a run that stops early has listed just the finished
    // pairs.
    std::printf("%s\t%s\t%s\n", image.c_str(), thumb.c_str(), scene.title);
  }
  return 0;
}
