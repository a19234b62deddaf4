// The picture step on camera photos (make_camera_photos: 4032 x 3024 JPEGs
// of about 3 MB with GPS, camera and owner tags) in a slideshow 480 px wide,
// so each is prepared 960 px wide. Side by side in one run, in interleaved
// rounds with the medians printed: `qshost publish` of 6 and of 120 photos
// against `vipsthumbnail` (libvips' own tool) doing the same scaling at the
// same quality, one file after another, on the same photos. Also the bytes
// before and after and the peak memory of publishing (its largest resident
// set). Goals: publish time at most 1.0 times vipsthumbnail's; per picture
// flat from 6 to 120 photos within 1.3 times; site pictures at most 8 % of
// the original bytes; peak memory at most 300 MB for 120 photos.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/run_program.h"
#include "extension/image_record.h"
#include "host/host_paths.h"
#include "host/project_document.h"
#include "host/slideshow_record.h"

namespace {

namespace fs = std::filesystem;
using bench::Median;
using bench::RunMeasured;

fs::path g_scratch;
void RemoveScratch() {
  std::error_code ignored;
  if (!g_scratch.empty()) fs::remove_all(g_scratch, ignored);
}

long long FolderBytes(const fs::path& folder) {
  long long bytes = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) bytes += static_cast<long long>(entry.file_size());
  }
  return bytes;
}

// Six photos made once; larger sets repeat them under other names.
fs::path Photos(const fs::path& scratch, int count) {
  const fs::path six = scratch / "camera";
  if (!fs::exists(six / "photo-006.jpg")) {
    RunMeasured({std::string(LUMIREEL_BIN_DIR) + "/make_camera_photos", six.string(), "--count", "6"});
  }
  const fs::path folder = scratch / ("photos-" + std::to_string(count));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    char from[32], to[32];
    std::snprintf(from, sizeof from, "photo-%03d.jpg", i % 6 + 1);
    std::snprintf(to, sizeof to, "photo-%03d.jpg", i + 1);
    fs::copy_file(six / from, folder / to);
  }
  return folder;
}

std::string Project(const fs::path& photos) {
  SlideshowRecord record;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(photos)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    ImageRecord r;
    r.file = ToModulePath(file.string());
    r.title = CString::FromUtf8(file.stem().string());
    record.images.push_back(r.Join());
  }
  record.interval = 0;
  ProjectDocument document;
  document.objects.push_back(ProjectObject{"Lumireel1", RECT{0, 0, 480, 360}, record.ToBytes()});
  const std::string project = (photos.parent_path() / (photos.filename().string() + ".qsp")).string();
  document.Save(project);
  return project;
}

struct Figures {
  double publish = 0, thumbnail = 0;
  long long before = 0, after = 0, thumbnailBytes = 0;
  long peakKb = 0;
};
std::map<int, Figures> g_figures;

void BM_CameraPhotos(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int rounds = count >= 100 ? 3 : 7;
  const fs::path photos = Photos(g_scratch, count);
  const std::string project = Project(photos);
  const std::string qshost = std::string(LUMIREEL_BIN_DIR) + "/qshost";
  const fs::path site = g_scratch / "site", thumbs = g_scratch / "thumbs";
  std::vector<std::string> thumbnail = {"vipsthumbnail", "--size", "960x10000000", "-o",
                                        (thumbs / "%s.jpg[Q=82,interlace,optimize_coding,strip]").string()};
  for (const auto& entry : fs::directory_iterator(photos)) thumbnail.push_back(entry.path().string());
  std::vector<double> publish, reference;
  Figures& f = g_figures[count];
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      // In turns, so that neither always runs on a warmer machine.
      for (int turn = 0; turn < 2; ++turn) {
        if ((round + turn) % 2 == 0) {
          fs::remove_all(site);
          const bench::ProgramRun run = RunMeasured({qshost, "-q", "publish", project, "--out", site.string()});
          publish.push_back(run.seconds);
          f.peakKb = std::max(f.peakKb, run.peakKb);
        } else {
          fs::remove_all(thumbs);
          fs::create_directories(thumbs);
          reference.push_back(RunMeasured(thumbnail).seconds);
        }
      }
    }
    state.SetIterationTime(Median(publish));
  }
  f.publish = Median(publish);
  f.thumbnail = Median(reference);
  f.before = FolderBytes(photos);
  f.after = FolderBytes(site / "images");
  f.thumbnailBytes = FolderBytes(thumbs);
  state.counters["vipsthumbnail_s"] = f.thumbnail;
  state.counters["publish_per_vipsthumbnail"] = f.publish / f.thumbnail;
  state.counters["bytes_after_share"] = static_cast<double>(f.after) / f.before;
  state.counters["peak_MB"] = f.peakKb / 1024.0;
}
BENCHMARK(BM_CameraPhotos)->Arg(6)->Arg(120)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  g_scratch = fs::temp_directory_path() / ("lumireel-picture-bench-" + std::to_string(getpid()));
  fs::create_directories(g_scratch);
  std::atexit(RemoveScratch);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_figures.count(6) && g_figures.count(120)) {
    std::printf("\ncamera photos (4032 x 3024 JPEG) in a 480 px slideshow, medians of interleaved rounds, %u cores:\n",
                std::max(1u, std::thread::hardware_concurrency()));
    for (const auto& [count, f] : g_figures) {
      std::printf("  %3d photos: publish %.3f s, vipsthumbnail one after another %.3f s, ratio %.2f (goal: at most 1.0);"
                  " %.1f ms per photo\n",
                  count, f.publish, f.thumbnail, f.publish / f.thumbnail, f.publish / count * 1e3);
      std::printf("              bytes %.2f MB -> %.2f MB, %.1f %% (goal: at most 8 %%; vipsthumbnail's %.2f MB);"
                  " peak memory %.0f MB\n",
                  f.before / 1e6, f.after / 1e6, 100.0 * f.after / f.before, f.thumbnailBytes / 1e6, f.peakKb / 1024.0);
    }
    const Figures& small = g_figures[6];
    const Figures& large = g_figures[120];
    std::printf("  per photo at 120 / at 6: %.2f (goal: at most 1.3)\n", (large.publish / 120) / (small.publish / 6));
    std::printf("  peak memory publishing 120 photos: %.0f MB (goal: at most 300 MB)\n", large.peakKb / 1024.0);
  }
  return 0;
}
