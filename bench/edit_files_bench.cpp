// The `files` step of `qshost edit --script` naming 1,000 pictures of one
// folder: the step types the folder into the open dialog's name box, then
// the 1,000 names in quotes (about 14,000 characters) key by key, and
// presses Return. Each round runs the built qshost on a script with the step
// and on the same script without it; the step's time is the difference of
// the medians. Goal: under 1 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/run_program.h"

namespace {

namespace fs = std::filesystem;

fs::path g_scratch;
void RemoveScratch() {
  std::error_code ignored;
  if (!g_scratch.empty()) fs::remove_all(g_scratch, ignored);
}

using bench::Median;
using bench::Run;

double g_step = -1, g_whole = -1;

void BM_FilesStep(benchmark::State& state) {
  const int pictures = static_cast<int>(state.range(0));
  g_scratch = fs::temp_directory_path() / ("lumireel-files-bench-" + std::to_string(getpid()));
  fs::remove_all(g_scratch);
  const fs::path folder = g_scratch / "pictures";
  fs::create_directories(folder);
  std::string files = "files";
  for (int i = 1; i <= pictures; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "pic%04d.png", i);
    std::ofstream(folder / name, std::ios::binary) << "\x89PNG\r\n\x1A\n";
    files += " " + (folder / name).string();
  }
  const std::string qshost = std::string(LUMIREEL_BIN_DIR) + "/qshost";
  const std::string project = (g_scratch / "p.qsp").string();
  Run({qshost, "new", project, (folder / "pic0001.png").string()});
  // With the step: the sheet's buffer holds fewer names than that, so the
  // sheet says so in a message box, which OK closes; then Cancel. Without:
  // the open dialog is cancelled instead.
  const fs::path withStep = g_scratch / "with.txt", without = g_scratch / "without.txt";
  std::ofstream(withStep) << "shift-click Add...\n" << files << "\nclick OK\nclick Cancel\n";
  std::ofstream(without) << "shift-click Add...\nclick Cancel\nclick Cancel\n";
  std::vector<double> with, base;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      with.push_back(Run({qshost, "edit", project, "--script", withStep.string()}));
      base.push_back(Run({qshost, "edit", project, "--script", without.string()}));
    }
    g_whole = Median(with);
    g_step = g_whole - Median(base);
    state.SetIterationTime(g_step);
  }
  state.counters["whole_run_s"] = g_whole;
  RemoveScratch();
  g_scratch.clear();
}
BENCHMARK(BM_FilesStep)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  std::atexit(RemoveScratch);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_step >= 0) {
    std::printf("\nqshost edit --script, a files step of 1,000 names (medians of 3 runs):\n");
    std::printf("  the step: %.3f s (goal: under 1), the whole run %.3f s\n", g_step, g_whole);
  }
  return 0;
}
