// Typing into an edit box one key at a time, as a person (or a script's
// `type` and `files` steps) does: each key goes through the queue, the box
// inserts it, tells its parent, scrolls to the caret and paints. Goal: a key
// costs the same whatever the text already holds, so typing 14,000
// characters costs at most 2 times as much per character as typing 1,000.
#include <benchmark/benchmark.h>

#include <platform/platform.h>
#include <platform/automation/automation.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A file dialog's name box after a folder of pictures was chosen:
// "pic0001.png" "pic0002.png" ... (14 characters a name).
std::u16string NamesText(int characters) {
  std::u16string text;
  for (int i = 1; static_cast<int>(text.size()) < characters; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "\"pic%04d.png\" ", i);
    for (const char* c = name; *c != 0; ++c) text += static_cast<char16_t>(*c);
  }
  text.resize(static_cast<size_t>(characters));
  return text;
}

// A top-level window holding one edit box as wide as the open dialog's.
struct Box {
  HWND top = nullptr;
  HWND edit = nullptr;
  Box() {
    top = CreateWindowExW(0, u"Static", u"typing", WS_POPUP | WS_VISIBLE, 40, 40, 420, 80, nullptr, nullptr, nullptr,
                          nullptr);
    edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 380, 22, top,
                           nullptr, nullptr, nullptr);
    qs::automation::Click(edit);
  }
  ~Box() { DestroyWindow(top); }
};

std::map<int, double> g_perCharacter;  // microseconds, by length typed

void BM_TypeIntoEditBox(benchmark::State& state) {
  const int characters = static_cast<int>(state.range(0));
  const std::u16string text = NamesText(characters);
  Box box;
  double seconds = 0;
  for (auto _ : state) {
    SetWindowTextW(box.edit, u"");
    qs::automation::PumpUntilIdle();
    const auto start = std::chrono::steady_clock::now();
    qs::automation::Type(text.c_str());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(took);
    seconds += took;
  }
  if (GetWindowTextLengthW(box.edit) != characters) state.SkipWithError("the box did not take every key");
  const double perCharacter = seconds / (static_cast<double>(state.iterations()) * characters) * 1e6;
  state.counters["us_per_char"] = perCharacter;
  g_perCharacter[characters] = perCharacter;
}
BENCHMARK(BM_TypeIntoEditBox)->Arg(1000)->Arg(14000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_perCharacter.count(1000) && g_perCharacter.count(14000) && g_perCharacter[1000] > 0) {
    std::printf("\ntyping into an edit box, one key at a time:\n");
    for (const auto& [length, us] : g_perCharacter) std::printf("  %6d characters: %.1f us per character\n", length, us);
    std::printf("  per character at 14,000 / at 1,000: %.2f (goal: at most 2)\n",
                g_perCharacter[14000] / g_perCharacter[1000]);
  }
  return 0;
}
