// Site-structure parsing throughput from 1 KB to 16 MB: one pass over the
// text, so bytes per second must stay flat as the text grows. pugixml parses
// the same texts as a reference figure; the summary prints, per size, our
// throughput as a share of pugixml's (goal: at least a quarter; the median
// of rounds that alternate the two readers) and the reader's peak
// memory per byte of the UTF-8 text (goal: at most 8) and per byte of the
// UTF-16 text the reader is given.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "publish/xml_document.h"

namespace {

// A site of nested pages with attributes, text and comments, cut at a page
// boundary once it reaches the size; about `bytes` long.
const std::string& SiteStructure(size_t bytes) {
  static std::map<size_t, std::string> cache;
  std::string& text = cache[bytes];
  if (!text.empty()) return text;
  text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!-- site structure -->\r\n<site name=\"Holiday\">\r\n";
  const std::string close = "</site>\r\n";
  for (int page = 0; text.size() + close.size() < bytes; ++page) {
    const std::string n = std::to_string(page);
    text += "  <page title=\"Page " + n + "\" url=\"page" + n + ".html\" folder=\"sub/" + n + "\">\r\n";
    text += "    <description>The text of page " + n + "</description>\r\n";
    text += "    <child url=\"page" + n + "a.html\"/><child url=\"page" + n + "b.html\"/>\r\n";
    text += "  </page>\r\n";
  }
  text += close;
  return text;
}

// The program's operator new and delete, through which every block of our
// reader comes (pugixml takes its own from malloc). While `g_counting` is set
// (only in the measuring child process, below) they keep count of the bytes
// in use and of the most there were, as the heap hands them out.
bool g_counting = false;
size_t g_inUse = 0;
size_t g_peak = 0;

void* Allocate(size_t bytes) {
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw std::bad_alloc();
  if (g_counting) {
    g_inUse += malloc_usable_size(block);
    if (g_inUse > g_peak) g_peak = g_inUse;
  }
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  if (g_counting) g_inUse -= std::min(g_inUse, malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(size_t bytes) { return Allocate(bytes); }
void* operator new[](size_t bytes) { return Allocate(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return Allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }
void operator delete[](void* block, size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace {

// The most memory the reader takes while it parses `text` into a new
// document, its copy of the text and every passing buffer included, in bytes:
// counted from just before the document is made to the end of the parse.
// Measured in a child process, before any benchmark runs: the reader's pools
// are then as a new process has them, so that no storage a released tree
// left ready for the next one is counted as free.
double PeakOfAParse(const CString& text) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    g_inUse = 0;
    g_peak = 0;
    g_counting = true;
    auto* document = new CXmlDocument;
    document->Parse(text);
    g_counting = false;
    const double peak = static_cast<double>(g_peak);
    const bool written = write(pipeEnds[1], &peak, sizeof peak) == static_cast<ssize_t>(sizeof peak);
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  double peak = -1;
  if (child < 0 || read(pipeEnds[0], &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) peak = -1;
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return peak;
}

// The reader's peak memory at each size, measured before any benchmark runs.
std::map<int64_t, double> g_peakBySize;

void BM_CXmlDocumentParse(benchmark::State& state) {
  const std::string& utf8 = SiteStructure(static_cast<size_t>(state.range(0)));
  const CString text = CString::FromUtf8(utf8);
  // Per byte of the UTF-8 text, and of the UTF-16 text the reader is given.
  const double peak = g_peakBySize[state.range(0)];
  if (peak < 0) state.SkipWithError("the child process measuring the reader's peak memory failed");
  state.counters["peak_per_byte"] = peak / static_cast<double>(utf8.size());
  state.counters["peak_per_utf16_byte"] = peak / (2.0 * text.GetLength());
  // A new document each time, like the reference below: every iteration
  // builds and releases one whole tree.
  for (auto _ : state) {
    CXmlDocument document;
    benchmark::DoNotOptimize(document.Parse(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}

void BM_PugiXmlParse(benchmark::State& state) {
  const std::string& utf8 = SiteStructure(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(utf8.data(), utf8.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}

// Seconds one call of `parse` takes, timed over as many calls as fill about
// `span` seconds (one at least).
template <typename Parse>
double SecondsPerParse(Parse parse, double span) {
  using Clock = std::chrono::steady_clock;
  int calls = 0;
  const Clock::time_point start = Clock::now();
  double elapsed = 0;
  do {
    parse();
    ++calls;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < span);
  return elapsed / calls;
}

struct Share {
  double ours;     // bytes per second, median of the rounds
  double pugixml;  // the same
  double median;   // of the rounds' shares
  double lowest;
  double highest;
};

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Our throughput as a share of pugixml's, both readers timed in alternation:
// each round parses the text with one, then the other, for about 50 ms each,
// so that whatever else the machine does at that moment slows both.
Share InterleavedShare(size_t bytes) {
  constexpr int kRounds = 15;
  constexpr double kSpan = 0.05;
  const std::string& utf8 = SiteStructure(bytes);
  const CString text = CString::FromUtf8(utf8);
  const auto ours = [&text] {
    CXmlDocument document;
    benchmark::DoNotOptimize(document.Parse(text));
  };
  const auto reference = [&utf8] {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(utf8.data(), utf8.size()));
  };
  std::vector<double> oursRates, pugixmlRates, shares;
  for (int round = 0; round < kRounds; ++round) {
    const double a = static_cast<double>(utf8.size()) / SecondsPerParse(ours, kSpan);
    const double b = static_cast<double>(utf8.size()) / SecondsPerParse(reference, kSpan);
    oursRates.push_back(a);
    pugixmlRates.push_back(b);
    shares.push_back(a / b);
  }
  return {MedianOf(oursRates), MedianOf(pugixmlRates), MedianOf(shares),
          *std::min_element(shares.begin(), shares.end()), *std::max_element(shares.begin(), shares.end())};
}

// The console report, and the figures it saw for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // The medians of the repetitions.
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;
      const std::string& args = run.run_name.args;
      const std::string what = name;
      const long size = std::stol(args);
      const auto rate = run.counters.find("bytes_per_second");
      if (rate != run.counters.end()) figures[size][what] = rate->second;
      const auto peak = run.counters.find("peak_per_byte");
      if (peak != run.counters.end()) figures[size]["peak"] = peak->second;
      const auto peak16 = run.counters.find("peak_per_utf16_byte");
      if (peak16 != run.counters.end()) figures[size]["peak16"] = peak16->second;
    }
  }
  std::map<long, std::map<std::string, double>> figures;
};

}  // namespace

int main(int argc, char** argv) {
  // Each reader's own figures for the console: each size by both readers in
  // turn, five runs each. The summary's shares come from the alternating
  // rounds further down.
  for (long size = 1 << 10; size <= 16 << 20; size *= 4) {
    g_peakBySize[size] = PeakOfAParse(CString::FromUtf8(SiteStructure(static_cast<size_t>(size))));
    for (auto [name, function] : {std::pair{"BM_CXmlDocumentParse", &BM_CXmlDocumentParse},
                                  std::pair{"BM_PugiXmlParse", &BM_PugiXmlParse}}) {
      benchmark::RegisterBenchmark(name, function)
          ->Arg(size)
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The summary's shares come from rounds that alternate the two readers
  // (the runs above give each reader's own figures, one reader after the
  // other), for the sizes those runs included.
  std::printf("\nsite-structure reader against pugixml (throughput: medians of 15 alternating rounds):\n");
  for (auto& [size, f] : reporter.figures) {
    if (!f.count("BM_CXmlDocumentParse") || !f.count("BM_PugiXmlParse")) continue;
    const Share share = InterleavedShare(static_cast<size_t>(size));
    std::printf("  %9ld bytes: %6.1f MB/s, pugixml %7.1f MB/s, share %.3f (rounds %.3f to %.3f; goal: at least 0.25); "
                "peak memory %.1f per UTF-8 byte (goal: at most 8), %.1f per UTF-16 byte\n",
                size, share.ours / 1e6, share.pugixml / 1e6, share.median, share.lowest, share.highest, f["peak"],
                f["peak16"]);
  }
  return 0;
}
