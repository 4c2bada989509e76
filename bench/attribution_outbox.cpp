// The attribution outbox's costs: tracking one event on the main thread (its file is written by
// a thread of its own), and loading a large outbox at start. Targets: well under a millisecond
// per event; a 100,000-event outbox of the older form in under a second.
#include "sdk/platform/attribution_outbox.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/platform/json.h"

namespace {

using Quarto::platform::AttributionOutbox;
using Quarto::platform::OutboxEvent;

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(dir, error);
  }
  std::filesystem::path dir;
};

void BM_TrackOneEvent(benchmark::State& state) {
  BenchFolder folder;
  AttributionOutbox outbox(folder.dir, 1000);
  for (auto _ : state)
    outbox.Add("tok_stage_end", {{"id", "12"}, {"time", "95"}, {"result", "3"}}, 1700000000);
  outbox.Flush();
}
BENCHMARK(BM_TrackOneEvent)->Unit(benchmark::kMicrosecond);

// Today's older form, a JSON array of `events` events, loaded into an outbox of 1000.
void BM_LoadOlderOutbox(benchmark::State& state) {
  BenchFolder folder;
  std::string text = "[";
  for (int64_t i = 1; i <= state.range(0); ++i) {
    OutboxEvent e{static_cast<uint64_t>(i), "tok_ad", {{"id", "RV"}, {"type", "1"}}, 1700000000};
    text += (i > 1 ? "," : "") + engine::platform::json::Dump(AttributionOutbox::ToJson(e));
  }
  text += "]";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(folder.dir / "outbox.journal");
    (void)engine::platform::WriteFileAtomically(folder.dir / "outbox.json", text);
    state.ResumeTiming();
    AttributionOutbox outbox(folder.dir, 1000);
    benchmark::DoNotOptimize(outbox.Size());
  }
}
BENCHMARK(BM_LoadOlderOutbox)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
