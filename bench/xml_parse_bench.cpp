// Site-structure parsing throughput from 1 KB to 16 MB: one pass over the
// text, so bytes per second must stay flat as the text grows. pugixml parses
// the same texts as a reference figure.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <map>
#include <string>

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

void BM_CXmlDocumentParse(benchmark::State& state) {
  const std::string& utf8 = SiteStructure(static_cast<size_t>(state.range(0)));
  const CString text = CString::FromUtf8(utf8);
  // A new document each time, like the reference below: every iteration
  // builds and releases one whole tree.
  for (auto _ : state) {
    CXmlDocument document;
    benchmark::DoNotOptimize(document.Parse(text));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(BM_CXmlDocumentParse)->RangeMultiplier(4)->Range(1 << 10, 16 << 20)->Unit(benchmark::kMillisecond);

void BM_PugiXmlParse(benchmark::State& state) {
  const std::string& utf8 = SiteStructure(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(utf8.data(), utf8.size()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(BM_PugiXmlParse)->RangeMultiplier(4)->Range(1 << 10, 16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
