// Site-structure parsing throughput from 1 KB to 16 MB: one pass over the
// text, so bytes per second must stay flat as the text grows. pugixml parses
// the same texts as a reference figure; the summary prints, per size, our
// throughput as a share of pugixml's (goal: at least a quarter; medians of
// five runs, each size by both readers in turn) and what a
// parsed document holds per byte of the UTF-8 text (goal: at most 8) and per
// byte of the UTF-16 text the reader is given.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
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

// Bytes the heap hands out at this moment, small blocks and mapped ones.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// What a document parsed from `text` holds, its copy of the text included, in
// bytes. Measured in a child process, before any benchmark runs: the
// reader's pools are then as a new process has them, so that no storage a
// released tree left ready for the next one is counted as free.
double HeldByADocument(const CString& text) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const size_t before = HeapInUse();
    auto* document = new CXmlDocument;
    document->Parse(text);
    const double held = static_cast<double>(HeapInUse() - before);
    const bool written = write(pipeEnds[1], &held, sizeof held) == static_cast<ssize_t>(sizeof held);
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  double held = -1;
  if (child < 0 || read(pipeEnds[0], &held, sizeof held) != static_cast<ssize_t>(sizeof held)) held = -1;
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return held;
}

// What a document of each size holds, measured before any benchmark runs.
std::map<int64_t, double> g_heldBySize;

void BM_CXmlDocumentParse(benchmark::State& state) {
  const std::string& utf8 = SiteStructure(static_cast<size_t>(state.range(0)));
  const CString text = CString::FromUtf8(utf8);
  // Per byte of the UTF-8 text, and of the UTF-16 text the reader is given.
  const double held = g_heldBySize[state.range(0)];
  if (held < 0) state.SkipWithError("the child process measuring what a document holds failed");
  state.counters["held_per_byte"] = held / static_cast<double>(utf8.size());
  state.counters["held_per_utf16_byte"] = held / (2.0 * text.GetLength());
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

}  // namespace

namespace {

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
      const auto held = run.counters.find("held_per_byte");
      if (held != run.counters.end()) figures[size]["held"] = held->second;
      const auto held16 = run.counters.find("held_per_utf16_byte");
      if (held16 != run.counters.end()) figures[size]["held16"] = held16->second;
    }
  }
  std::map<long, std::map<std::string, double>> figures;
};

}  // namespace

int main(int argc, char** argv) {
  // Each size parsed by both readers in turn, five times each: a machine
  // that slows for a while slows both, and the medians pass over the moments.
  for (long size = 1 << 10; size <= 16 << 20; size *= 4) {
    g_heldBySize[size] = HeldByADocument(CString::FromUtf8(SiteStructure(static_cast<size_t>(size))));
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
  std::printf("\nsite-structure reader against pugixml:\n");
  for (auto& [size, f] : reporter.figures) {
    if (!f.count("BM_CXmlDocumentParse") || !f.count("BM_PugiXmlParse")) continue;
    std::printf("  %9ld bytes: %7.1f MB/s, pugixml %7.1f MB/s, share %.3f (goal: at least 0.25); "
                "held %.1f per UTF-8 byte (goal: at most 8), %.1f per UTF-16 byte\n",
                size, f["BM_CXmlDocumentParse"] / 1e6, f["BM_PugiXmlParse"] / 1e6,
                f["BM_CXmlDocumentParse"] / f["BM_PugiXmlParse"], f["held"], f["held16"]);
  }
  return 0;
}
