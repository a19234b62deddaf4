// Reading a `key` step's name with N modifiers ("Ctrl+Ctrl+...+A") from 1,000
// to 1,000,000 of them: each modifier is looked at once, so the time per
// modifier must stay flat as N grows (a parser that copied the rest of the
// name at each "+" would grow with N). The summary prints, per N, the
// nanoseconds per modifier.
#include <benchmark/benchmark.h>

#include "host/edit_script.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

std::map<int64_t, double> g_perModifier;

std::string KeyName(int64_t modifiers) {
  std::string name;
  for (int64_t i = 0; i < modifiers; ++i) name += "Ctrl+";
  return name + "A";
}

void BM_KeyNameModifiers(benchmark::State& state) {
  const std::string name = KeyName(state.range(0));
  unsigned key = 0, modifiers = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseKeyName(name, key, modifiers));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeyNameModifiers)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void BM_ScriptWithKeyStep(benchmark::State& state) {
  const std::string script = "key " + KeyName(state.range(0)) + "\n";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseEditScript(script, "s.txt"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScriptWithKeyStep)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

class Summary : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.benchmark_name().rfind("BM_KeyNameModifiers/", 0) != 0 || run.iterations == 0) continue;
      const int64_t n = std::stoll(run.benchmark_name().substr(run.benchmark_name().find('/') + 1));
      g_perModifier[n] = run.GetAdjustedRealTime() * 1e6 / static_cast<double>(n);  // ms to ns per modifier
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Summary reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nkey names: nanoseconds per modifier (flat when linear)\n");
  for (const auto& [n, ns] : g_perModifier) std::printf("  %8lld modifiers: %.2f ns\n", static_cast<long long>(n), ns);
  benchmark::Shutdown();
  return 0;
}
