#include "host/picture_step.h"

#include "host/named_file.h"
#include "host/picture_library.h"

#include <vips/vips.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

namespace {

struct Task {
  size_t index = 0;  // in the jobs
  PictureHeader header;
  long long memory = 0;
};

// What decoding and scaling one picture holds at its peak: the whole decoded
// picture where the format decodes it whole, else a band of rows; the scaled
// picture (turning it needs all of it); and the library's own buffers.
long long WorkingMemory(const PictureHeader& header, int neededWidth) {
  const long long perPixel = std::max(header.bytesPerPixel, 1);
  const long long frame = 1LL * header.width * header.height;
  const long long decoding = header.decodedWhole ? frame * perPixel : 1LL * header.width * perPixel * 256;
  const int upright = std::max(header.UprightWidth(), 1);
  const double scale = neededWidth > 0 && neededWidth < upright ? static_cast<double>(neededWidth) / upright : 1.0;
  const long long scaled = static_cast<long long>(frame * scale * scale) * perPixel * 2;
  return decoding + scaled + (8LL << 20);
}

}  // namespace

std::vector<PictureReport> PreparePictures(const std::vector<PictureJob>& jobs, const PictureEncoding& encoding,
                                           const PictureProgress& progress) {
  std::vector<std::optional<PictureReport>> reports(jobs.size());
  std::vector<Task> tasks;
  for (size_t i = 0; i < jobs.size(); ++i) {
    std::string problem;
    const std::optional<PictureHeader> header = ReadPictureHeader(jobs[i].siteFile, problem);
    PictureReport report{jobs[i], {}};
    if (!header) {
      if (problem.empty()) continue;  // SVG and other files stay as copied
      report.prepared.problem = problem;
      reports[i] = report;
      continue;
    }
    if (const std::string tooLarge = PictureSizeProblem(*header); !tooLarge.empty()) {
      report.prepared.problem = tooLarge;
      reports[i] = report;
      continue;
    }
    reports[i] = report;
    tasks.push_back(Task{i, *header, WorkingMemory(*header, jobs[i].neededWidth)});
  }

  const size_t total = std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.has_value(); });
  size_t done = total - tasks.size();
  if (progress && done > 0) progress(done, total);

  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int workers = static_cast<int>(std::min<size_t>(static_cast<size_t>(cores), tasks.size()));

  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0;
  long long memoryInUse = 0;
  int running = 0;
  std::vector<size_t> failed;
  auto work = [&] {
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] {
        return next >= tasks.size() || running == 0 || memoryInUse + tasks[next].memory <= kPictureMemoryBudget;
      });
      if (next >= tasks.size()) break;
      const Task& task = tasks[next++];
      memoryInUse += task.memory;
      ++running;
      lock.unlock();

      PictureReport& report = *reports[task.index];
      report.prepared = PreparePicture(report.job.siteFile, task.header, report.job.neededWidth, encoding);

      lock.lock();
      memoryInUse -= task.memory;
      --running;
      if (report.prepared.outcome == PreparedPicture::Outcome::kFailed) failed.push_back(task.index);
      ++done;
      if (progress) progress(done, total);
      lock.unlock();
      changed.notify_all();
    }
    vips_thread_shutdown();
  };
  // Each thread would otherwise get a heap of its own (glibc makes up to
  // eight per core), each keeping what its pictures freed: two shared heaps
  // keep peak memory near what the pictures at work hold, at no cost in time.
  if (workers > 1) mallopt(M_ARENA_MAX, 2);
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i) threads.emplace_back(work);
  for (std::thread& thread : threads) thread.join();

  // The library's messages are shared by its threads: a failed picture is
  // tried again on its own, so that its reason is its own.
  std::sort(failed.begin(), failed.end());
  for (size_t index : failed) {
    const auto task = std::find_if(tasks.begin(), tasks.end(), [&](const Task& t) { return t.index == index; });
    TakePictureLibraryError();
    PictureReport& report = *reports[index];
    report.prepared = PreparePicture(report.job.siteFile, task->header, report.job.neededWidth, encoding);
  }
  // This thread's buffers from the retries (none when the library never started).
  if (!failed.empty()) vips_thread_shutdown();

  std::vector<PictureReport> result;
  for (auto& report : reports) {
    if (report) result.push_back(std::move(*report));
  }
  return result;
}

std::vector<RefusedSource> PicturesRefusedForPreparing(const std::vector<PlannedCopy>& plan,
                                                       const CheckedSources& sources) {
  std::vector<RefusedSource> refused;
  std::unordered_set<std::string> seen;
  for (const PlannedCopy& copy : plan) {
    if (!seen.insert(copy.source).second) continue;
    // Missing files are told about by the copy, files of other kinds by the signature check.
    const NamedFile* file = sources.Source(copy.source);
    if (file == nullptr || !file->ok()) continue;
    const NamedFile::Use use = file->Open();
    std::string problem = use.Why();
    const std::optional<PictureHeader> header = use.ok() ? ReadPictureHeaderFrom(use.fd(), problem) : std::nullopt;
    if (header) problem = PictureSizeProblem(*header);
    if (problem.empty()) continue;
    refused.push_back(RefusedSource{copy.source, "cannot prepare the picture: " + problem, copy.objectId});
  }
  return refused;
}

std::string FormatBytes(long long bytes) {
  char text[64];
  if (bytes < 1000) {
    std::snprintf(text, sizeof text, "%lld byte%s", bytes, bytes == 1 ? "" : "s");
  } else if (bytes < 1000 * 1000) {
    std::snprintf(text, sizeof text, "%.1f kB", bytes / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f MB", bytes / 1e6);
  }
  return text;
}

std::string DescribePreparedPicture(const PreparedPicture& picture) {
  std::string text = FormatBytes(picture.bytesBefore) + " -> " + FormatBytes(picture.bytesAfter) + ", " +
                     std::to_string(picture.width) + " x " + std::to_string(picture.height);
  std::vector<const char*> what;
  if (picture.scaled) what.push_back("scaled down");
  if (picture.turned) what.push_back("turned upright");
  if (picture.tagsRemoved) what.push_back("tags removed");
  for (size_t i = 0; i < what.size(); ++i) text += std::string(i == 0 ? " (" : ", ") + what[i];
  if (!what.empty()) text += ")";
  return text;
}

std::string SummarizePictures(const std::vector<PictureReport>& reports) {
  size_t prepared = 0, asCopied = 0;
  long long before = 0, after = 0;
  for (const PictureReport& report : reports) {
    if (report.prepared.outcome == PreparedPicture::Outcome::kFailed) continue;
    ++(report.prepared.outcome == PreparedPicture::Outcome::kPrepared ? prepared : asCopied);
    before += report.prepared.bytesBefore;
    after += report.prepared.bytesAfter;
  }
  std::string text = std::to_string(prepared) + " picture" + (prepared == 1 ? "" : "s") + " prepared for the web";
  if (asCopied > 0) text += ", " + std::to_string(asCopied) + " left as copied";
  text += " (" + FormatBytes(before) + " before, " + FormatBytes(after) + " after";
  if (before > 0) {
    char share[32];
    std::snprintf(share, sizeof share, ", %.1f %%", 100.0 * after / before);
    text += share;
  }
  return text + ")";
}
