// The hunt's own cost: a frame of the busiest land stage and of the busiest underwater stage
// without rendering, and loading a land stage's scene up to its first frame with every animal
// placed (the navigation mesh from its baked cache after the first load). Set up as
// `hunter --headless` runs: no drawing, and sound that is followed but not mixed.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/game_manager.h"
#include "data/my_data.h"
#include "data/stage_rule.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/stage_start.h"

namespace {

// The first land (or underwater) stage with the most animals (the endless list tops out at
// 15 a stage; under water four times that, and the small extras).
int BusiestStage(bool underwater) {
  data::MyData::InitMyData();
  int best = 0;
  for (int stage = 1; stage <= 400; ++stage) {
    if (data::IsUnderwaterStage(stage) != underwater) continue;
    if (!best || data::MyData::GetSceneDataByID(stage).count > data::MyData::GetSceneDataByID(best).count)
      best = stage;
  }
  return best;
}
int BusiestLandStage() { return BusiestStage(false); }

std::unique_ptr<engine::World> StartStage(int stage) {
  engine::audio::AudioSystem::SetDefaultOutput(engine::audio::AudioOutput::Silent);
  auto world = std::make_unique<engine::World>();
  hunt::StageOptions options;
  options.stage = stage;
  if (!hunt::StartStageFromCommandLine(*world, options)) return nullptr;
  return world;
}

void BM_BusiestLandStageFrame(benchmark::State& state) {
  engine::log::SetEchoToStderr(false);
  engine::random::Seed(1);
  const int stage = BusiestLandStage();
  auto world = StartStage(stage);
  if (!world) return state.SkipWithError("stage did not start");
  // Every animal placed, ground animals and birds (the spawner's children also hold its ground
  // centre and shooting points).
  int animals = 0;
  if (auto* spawner = hunt::WaveManager::_instance.Get()) animals = static_cast<int>(spawner->GetAllEnemy().size());
  for (int i = 0; i < 100; ++i) world->Step(0.02f);  // everyone under way
  for (auto _ : state) world->Step(0.02f);
  state.counters["stage"] = stage;
  state.counters["animals"] = animals;
}
BENCHMARK(BM_BusiestLandStageFrame)->Unit(benchmark::kMicrosecond);

// Every fish of the stage swimming, and checking each frame whether to chase the hunter's
// fish, with the game on (stage select turns it on 2.5 s in). No fish eats or is eaten while
// it is measured, so the stage stays as busy as it starts and is neither won nor lost.
void BM_BusiestUnderwaterStageFrame(benchmark::State& state) {
  engine::log::SetEchoToStderr(false);
  engine::random::Seed(1);
  const int stage = BusiestStage(true);
  auto world = StartStage(stage);
  if (!world || !hunt::WaveManager::_instance) return state.SkipWithError("stage did not start");
  for (int i = 0; i < 160; ++i) world->Step(0.02f);
  hunt::WaveManager& spawner = *hunt::WaveManager::_instance;
  spawner.StartFishGame();
  for (hunt::IEnemyInfo* info : spawner.GetAllEnemy())
    if (auto* fish = dynamic_cast<hunt::BirdBase*>(info)) fish->isWudi = true;
  for (auto _ : state) world->Step(0.02f);
  state.counters["stage"] = stage;
  state.counters["fish"] = static_cast<double>(spawner.GetAllEnemy().size());
  state.counters["counted"] = spawner.count;
  state.counters["hunting"] = world->Find("Yu(Clone)") != nullptr;
}
BENCHMARK(BM_BusiestUnderwaterStageFrame)->Unit(benchmark::kMicrosecond);

void BM_LandStageLoadToFirstFrame(benchmark::State& state) {
  engine::log::SetEchoToStderr(false);
  const int stage = BusiestLandStage();
  StartStage(stage);  // bakes the navigation mesh into its cache
  for (auto _ : state) {
    engine::random::Seed(2);
    auto world = StartStage(stage);
    if (!world) return state.SkipWithError("stage did not start");
    world->Step(0.02f);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LandStageLoadToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
