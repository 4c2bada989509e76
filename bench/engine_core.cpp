// Frame costs of the engine core: updates, routines, instantiation and tweens.
// Run: build/bench/bench_engine_core (a Release build).
#include <benchmark/benchmark.h>

#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

// The empty body leaves the engine's own cost of reaching each Update as the thing measured.
class Empty : public Behaviour {
 public:
  void Update() override {}
};

class Waiter : public Behaviour {
 public:
  Routine Loop() {
    // Slightly under ten frames of 0.02 s: nine frames give 0.18 s, too little, and ten give 0.20
    // s. Waiting for exactly 0.2 could slip to an eleventh frame through float rounding and break
    // the even ten-frame cycle.
    for (;;) co_await WaitSeconds{0.199f};
  }
};

void BM_TenThousandEmptyUpdates(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10000; ++i) world.CreateObject("o")->AddComponent<Empty>();
  // An untimed frame first, so that one-off work of the objects' first frame stays out of the
  // figure.
  world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
}
BENCHMARK(BM_TenThousandEmptyUpdates)->Unit(benchmark::kMillisecond);

void BM_HundredThousandRoutinesTenPercentResuming(benchmark::State& state) {
  World world;
  std::vector<Waiter*> hosts;
  for (int i = 0; i < 1000; ++i) hosts.push_back(world.CreateObject("w")->AddComponent<Waiter>());
  // Ten waves a frame apart: each frame one wave (10 %) wakes and waits again.
  for (int wave = 0; wave < 10; ++wave) {
    // Each of the 1,000 hosts gets 10 routines per wave, so 100 each after ten waves and 100,000
    // in all. A routine is started on the same host whose member it is.
    for (int i = 0; i < 10000; ++i) hosts[i % hosts.size()]->StartRoutine(hosts[i % hosts.size()]->Loop());
    // This step sets the waves one frame apart; without it all the routines would wake together
    // every tenth frame.
    world.Step(0.02f);
  }
  for (auto _ : state) world.Step(0.02f);
  // Should read 100,000; a lower figure means routines ended and the timing covers less than the
  // name says.
  state.counters["routines"] = static_cast<double>(world.Routines().Count());
}
BENCHMARK(BM_HundredThousandRoutinesTenPercentResuming)->Unit(benchmark::kMillisecond);

Json TwoHundredObjectTemplate() {
  Json root = {{"name", "Big"}, {"components", Json::array()}, {"children", Json::array()}};
  for (int i = 0; i < 19; ++i) {
    Json branch = {{"name", "Branch" + std::to_string(i)}, {"position", {i, 0, 0}}, {"children", Json::array()}};
    for (int j = 0; j < 10; ++j)
      branch["children"].push_back({{"name", "Leaf" + std::to_string(j)}, {"scale", 0.5}});
    root["children"].push_back(branch);
  }
  return root;  // 1 + 19 * (1 + 10) = 210 objects
}

void BM_InstantiateTwoHundredObjectTemplate(benchmark::State& state) {
  World world;
  // Parsing the JSON into a template happens once, untimed; the loop measures copying alone.
  auto proto = ObjectBuilder::BuildTemplate(world, TwoHundredObjectTemplate(), "bench");
  int made = 0;
  for (auto _ : state) {
    SceneObject* copy = world.Instantiate(*proto);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    world.Destroy(copy);
    // Steps the world after each 64th copy, outside the timing, so destroyed copies are not left
    // to gather without a frame in between: at most 64 * 210 = 13,440 objects.
    if (++made % 64 == 0) world.Step(0.02f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTwoHundredObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_TenThousandTweens(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10000; ++i) {
    SceneObject* o = world.CreateObject("t");
    // One run lasts 1 s, or 50 frames; endless back-and-forth loops keep all the tweens active
    // however many frames are measured.
    tween::LocalMoveX(o->GetTransform(), 10, 1.0f)->SetLoops(-1, LoopType::Yoyo);
  }
  world.Step(0.02f);
  for (auto _ : state) world.Step(0.02f);
}
BENCHMARK(BM_TenThousandTweens)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
