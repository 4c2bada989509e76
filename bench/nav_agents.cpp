// Navigation: mesh build for a stage-sized ground, and agents walking per frame.
// Run: build/bench/bench_nav_agents (a Release build).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"

using namespace engine;

namespace {

// A 300 m ground of rolling 10 m quads with 300 rocks, like the largest land stage.
NavGeometry StageGround() {
  // Builds 30 x 30 = 900 quads, from -150 to 150 on both axes. Neighbouring quads take their
  // shared corners from the same h(x, z), so the surface has no cracks. The corners run so that
  // the cross product of the first two edges points up.
  NavGeometry g;
  const float half = 150, step = 10;
  // Heights stay within 1.5 m of zero.
  auto h = [](float x, float z) { return 1.5f * std::sin(x * 0.03f) * std::cos(z * 0.025f); };
  for (float x = -half; x < half; x += step)
    for (float z = -half; z < half; z += step)
      g.AddQuad({x, h(x, z), z}, {x, h(x, z + step), z + step}, {x + step, h(x + step, z + step), z + step},
                {x + step, h(x + step, z), z}, true);
  // A fixed seed puts the same rocks in the same places on each run, so figures can be compared.
  // Adding or reordering draws below changes the whole layout.
  random::Generator rng(3);
  for (int i = 0; i < 300; ++i) {
    // Kept 10 m from the edge: with sizes of at most 4, no rock reaches past 144 of the 150 m.
    float x = rng.RangeFloat(-140, 140), z = rng.RangeFloat(-140, 140);
    g.AddBox({x, h(x, z) + 1, z}, {rng.RangeFloat(1, 4), 3, rng.RangeFloat(1, 4)}, false);
  }
  return g;
}

void BM_BuildStageNavMesh(benchmark::State& state) {
  NavGeometry g = StageGround();
  for (auto _ : state) benchmark::DoNotOptimize(BuildNavMesh(g, {}, "bench"));
}
BENCHMARK(BM_BuildStageNavMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadBakedStageNavMesh(benchmark::State& state) {
  // Built and saved once before the loop, so reading the mesh back from its bytes is all that is
  // timed.
  auto bytes = BuildNavMesh(StageGround(), {}, "bench")->Save();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Load(bytes));
}
BENCHMARK(BM_LoadBakedStageNavMesh)->Unit(benchmark::kMillisecond);

class GroundGeometry : public Component, public NavGeometrySource {
 public:
  NavGeometry geometry;
  // Hands out a copy and keeps its own, so another rebuild would find the same ground.
  void CollectNavGeometry(NavGeometry& out) const override { out = geometry; }
};

void BM_SixtyAgentsPerFrame(benchmark::State& state) {
  log::SetEchoToStderr(false);
  World world;
  // The ground has to be in the world before Rebuild, which gathers it, and the mesh has to exist
  // before agents are given destinations.
  world.CreateObject("ground")->AddComponent<GroundGeometry>()->geometry = StageGround();
  auto& nav = world.GetSystem<NavigationSystem>();
  nav.Rebuild();
  random::Generator rng(5);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 60; ++i) {
    SceneObject* o = world.CreateObject("agent");
    o->GetTransform().SetPosition({rng.RangeFloat(-100, 100), 0, rng.RangeFloat(-100, 100)});
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    a->speed = 6;
    // At this rate the full speed of 6 is reached in 0.006 s, less than a frame, so agents walk at
    // full pace almost from the start.
    a->acceleration = 1000;
    a->stoppingDistance = 2;
    agents.push_back(a);
  }
  // Gives a new random goal to each agent with under 2 m left, so the crowd keeps walking instead
  // of standing at its goals. The first call relies on an agent without a destination reporting
  // less than that.
  auto retarget = [&] {
    for (NavMeshAgent* a : agents)
      if (a->RemainingDistance() < 2) a->SetDestination({rng.RangeFloat(-120, 120), 0, rng.RangeFloat(-120, 120)});
  };
  retarget();
  // A whole frame: with nothing else in the world, it is the agents' cost.
  for (auto _ : state) {
    world.Step(0.02f);
    // Choosing goals is left out of the time, including whatever SetDestination does at once; path
    // work left to the next step is counted.
    state.PauseTiming();
    retarget();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SixtyAgentsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
