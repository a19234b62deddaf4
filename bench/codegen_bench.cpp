// Page code generation per image: the markup grows with the image list and
// must cost the same per image at 10 and at 100,000 images; the style sheet
// reads only the count.
#include <benchmark/benchmark.h>

#include <memory>

#include "extension/extension.h"

namespace {

// The records are "picture|thumbnail|title|description". The index is padded to six digits, so the
// paths keep one length at every size measured here, while titles count from 1: i = 0 gives
// photo000000.jpg and "Slide number 1".
std::unique_ptr<CQuillsiteExtension> SlideshowWith(int images) {
  std::unique_ptr<CQuillsiteExtension> ext(new CQuillsiteExtension);
  CStringArray table;
  table.Add(u"jpg|images");
  table.Add(u"png|thumbs");
  table.Add(u"gif|anim");
  ext->SetPublishFolders(table);
  ext->SetSharedFolder(u"../shared/");
  for (int i = 0; i < images; ++i) {
    CString record;
    record.Format(u"C:\\Users\\designer\\Pictures\\holiday\\photo%06d.jpg|"
                  u"C:\\Users\\designer\\Pictures\\holiday\\thumbs\\photo%06d.png|Slide number %d|A description",
                  i, i, i + 1);
    ext->m_arrImages.Add(record);
  }
  return ext;
}

// Called after the timed loop, when iterations() holds the final count. The rate is inverted to
// give seconds per image: 200 iterations of 10 images in 0.004 s are 500,000 images a second,
// shown as 2 us.
void PerImage(benchmark::State& state, int images) {
  state.SetItemsProcessed(state.iterations() * images);
  state.counters["time_per_image"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * images,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GetHtml(benchmark::State& state) {
  const int images = static_cast<int>(state.range(0));
  auto ext = SlideshowWith(images);
  size_t length = 0;
  for (auto _ : state) {
    CString html = ext->GetHtml(nullptr);
    length = static_cast<size_t>(html.GetLength());
    benchmark::DoNotOptimize(html);
  }
  PerImage(state, images);
  // Uses the last page's length; markup that does not depend on the images is shared among them,
  // so it weighs most at 10.
  state.counters["chars_per_image"] = static_cast<double>(length) / images;
}
BENCHMARK(BM_GetHtml)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_GetCSS(benchmark::State& state) {
  const int images = static_cast<int>(state.range(0));
  auto ext = SlideshowWith(images);
  for (auto _ : state) {
    CString css = ext->GetCSS();
    benchmark::DoNotOptimize(css);
  }
  // A constant cost per call shows here as a time per image that falls a hundredfold from 10 to
  // 1,000 images.
  PerImage(state, images);
}
BENCHMARK(BM_GetCSS)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
