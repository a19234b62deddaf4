// Publishing (--pictures original: the copying alone; bench/picture_bench.cpp
// measures the picture step) at 1,000, 10,000 and 100,000 images against `cp -r` of the same
// files, measured side by side in one run: each round publishes the project
// with the built qshost and copies its picture folder with cp, in turns, from
// a flushed disk; the medians are printed with their ratio. Goals: the cost
// per image flat within 1.5 times from 1,000 to 100,000 images, and at
// 100,000 within 2 times cp -r.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/run_program.h"

#include "extension/image_record.h"
#include "host/host_paths.h"
#include "host/project_document.h"
#include "host/slideshow_record.h"

namespace {

namespace fs = std::filesystem;

// A project of `images` records, each with a picture (16 KB) and a thumbnail
// (2 KB), in a scratch folder of its own.
struct Site {
  fs::path dir;
  fs::path pictures;
  std::string project;
};

// The scratch folder in use, removed however the run ends.
fs::path g_scratch;
void RemoveScratch() {
  std::error_code ignored;
  if (!g_scratch.empty()) fs::remove_all(g_scratch, ignored);
}

Site MakeSite(int images) {
  Site site;
  site.dir = fs::temp_directory_path() / ("lumireel-publish-bench-" + std::to_string(getpid()) + "-" + std::to_string(images));
  g_scratch = site.dir;
  site.pictures = site.dir / "pictures";
  site.project = (site.dir / "p.qsp").string();
  fs::remove_all(site.dir);
  fs::create_directories(site.pictures);
  // Bytes that begin as a JPEG and a PNG do: publishing checks the signature.
  std::string picture(16 * 1024, '\0'), thumbnail(2 * 1024, '\0');
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 131 + 7);
  for (size_t i = 0; i < thumbnail.size(); ++i) thumbnail[i] = static_cast<char>(i * 61 + 3);
  picture.replace(0, 4, "\xFF\xD8\xFF\xE0");
  thumbnail.replace(0, 8, "\x89PNG\r\n\x1A\n");
  SlideshowRecord record;
  for (int i = 0; i < images; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "p%06d", i);
    const fs::path image = site.pictures / (std::string(name) + ".jpg");
    const fs::path thumb = site.pictures / (std::string(name) + "-t.png");
    std::ofstream(image, std::ios::binary) << picture;
    std::ofstream(thumb, std::ios::binary) << thumbnail;
    ImageRecord r;
    r.file = ToModulePath(image.string());
    r.thumbnail = ToModulePath(thumb.string());
    r.title = CString::FromUtf8("Picture " + std::to_string(i + 1));
    record.images.push_back(r.Join());
  }
  ProjectDocument document;
  document.objects.push_back(ProjectObject{"Lumireel1", RECT{0, 0, 480, 360}, record.ToBytes()});
  document.Save(site.project);
  return site;
}

using bench::Median;
using bench::Run;

struct Figures {
  double publish = 0, copy = 0;
};
std::map<int, Figures> g_figures;

void BM_PublishAgainstCopy(benchmark::State& state) {
  const int images = static_cast<int>(state.range(0));
  const int rounds = images >= 100000 ? 3 : images >= 10000 ? 5 : 9;
  const Site site = MakeSite(images);
  const std::string qshost = std::string(LUMIREEL_BIN_DIR) + "/qshost";
  const fs::path published = site.dir / "site", copied = site.dir / "copy";
  std::vector<double> publish, copy;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      // In turns, each from a disk with nothing left to write.
      for (int turn = 0; turn < 2; ++turn) {
        const bool publishing = (round + turn) % 2 == 0;
        fs::remove_all(publishing ? published : copied);
        sync();
        if (publishing) {
          publish.push_back(Run({qshost, "publish", site.project, "--out", published.string(), "--pictures", "original"}));
        } else {
          copy.push_back(Run({"/bin/cp", "-r", site.pictures.string(), copied.string()}));
        }
      }
    }
    state.SetIterationTime(Median(publish));
  }
  Figures& f = g_figures[images];
  f.publish = Median(publish);
  f.copy = Median(copy);
  state.counters["cp_s"] = f.copy;
  state.counters["publish_per_cp"] = f.publish / f.copy;
  state.counters["us_per_image"] = f.publish / images * 1e6;
  RemoveScratch();
  g_scratch.clear();
}
BENCHMARK(BM_PublishAgainstCopy)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  std::atexit(RemoveScratch);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_figures.count(1000) && g_figures.count(100000)) {
    const Figures& small = g_figures[1000];
    const Figures& large = g_figures[100000];
    std::printf("\npublish, medians of interleaved rounds against cp -r of the same files:\n");
    for (const auto& [images, f] : g_figures) {
      std::printf("  %6d images: publish %.3f s, cp -r %.3f s, ratio %.2f (goal at 100,000: at most 2), %.1f us per image\n",
                  images, f.publish, f.copy, f.publish / f.copy, f.publish / images * 1e6);
    }
    std::printf("  cost per image at 100,000 / at 1,000: %.2f (goal: at most 1.5)\n",
                (large.publish / 100000) / (small.publish / 1000));
  }
  return 0;
}
