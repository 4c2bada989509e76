// Our ray cast against a stage-sized world versus raw Bullet rayTest on the very same
// Bullet world, in the same run. Prints both throughputs and their ratio (target >= 0.8)
// for each kind of ray: /0 straight down (spawn points), /1 level aim rays of 1000 m.
//
//   bench_physics_raycast [--benchmark_repetitions=5]

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/detail/simulation.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/terrain_collider.h"

using namespace engine;

namespace {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  float length;
};

// A 300 m rolling heightfield, 200 animals, rocks and trees on it, and a mix of the rays the
// game casts: straight down for spawn points and level aim rays of up to 1000 m.
struct Stage {
  World world;
  std::vector<Ray> rays[2];  // [0] down, [1] aim

  Stage() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-145, 145), unit(0, 1);
    SceneObject* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({-150, 0, -150});
    auto* terrain = ground->AddComponent<TerrainCollider>();
    terrain->size = {300, 6, 300};
    terrain->resolution = 301;
    terrain->heights.resize(301 * 301);
    for (int j = 0; j < 301; ++j)
      for (int i = 0; i < 301; ++i)
        terrain->heights[j * 301 + i] = 0.5f + 0.5f * std::sin(i * 0.05f) * std::cos(j * 0.07f);
    for (int k = 0; k < 200; ++k) {
      SceneObject* o = world.CreateObject("Thing" + std::to_string(k));
      o->GetTransform().SetPosition({across(random), 3, across(random)});
      o->GetTransform().SetRotation(Quaternion::Euler(0, unit(random) * 360, 0));
      if (k % 3 == 0) {
        o->AddComponent<BoxCollider>()->size = {2, 3, 2};
      } else if (k % 3 == 1) {
        o->AddComponent<SphereCollider>()->radius = 0.8f;
      } else {
        auto* c = o->AddComponent<CapsuleCollider>();
        c->height = 2.5f;
        c->direction = CapsuleCollider::Axis::Z;
      }
    }
    world.GetSystem<PhysicsWorld>().SyncTransforms();
    for (int k = 0; k < 1024; ++k) {
      rays[0].push_back({{across(random), 2000, across(random)}, Vector3::Down(), 10000});
      float yaw = unit(random) * 2 * 3.14159265f;
      rays[1].push_back({{across(random), 4, across(random)}, {std::sin(yaw), -0.01f, std::cos(yaw)}, 1000});
    }
  }
};

Stage& TheStage() {
  static Stage stage;
  return stage;
}

void BM_OurRaycast(benchmark::State& state) {
  const std::vector<Ray>& rays = TheStage().rays[state.range(0)];
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 1023];
    RaycastHit hit;
    hits += physics::Raycast(r.origin, r.direction, hit, r.length);
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / state.iterations();
}

void BM_RawBulletRayTest(benchmark::State& state) {
  Stage& stage = TheStage();
  const std::vector<Ray>& rays = stage.rays[state.range(0)];
  btDiscreteDynamicsWorld& bullet = stage.world.GetSystem<PhysicsWorld>().Detail().world;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 1023];
    btVector3 from = physics::detail::ToBt(r.origin);
    btVector3 to = physics::detail::ToBt(r.origin + r.direction.Normalized() * r.length);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    bullet.rayTest(from, to, result);
    hits += result.hasHit();
    benchmark::DoNotOptimize(result.m_hitPointWorld);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hit_share"] = static_cast<double>(hits) / state.iterations();
}
// Interleaved, so that a change of machine load hits both sides alike.
BENCHMARK(BM_OurRaycast)->Arg(0);
BENCHMARK(BM_RawBulletRayTest)->Arg(0);
BENCHMARK(BM_OurRaycast)->Arg(1);
BENCHMARK(BM_RawBulletRayTest)->Arg(1);

// Keeps each benchmark's time per ray (the median when repeated) so that main can print
// the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> secondsPerRay;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      bool single = run.run_type == Run::RT_Iteration && run.iterations > 0;
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median)
        secondsPerRay[run.run_name.str()] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* kind : {"/0", "/1"}) {
    auto ours = reporter.secondsPerRay.find(std::string("BM_OurRaycast") + kind);
    auto raw = reporter.secondsPerRay.find(std::string("BM_RawBulletRayTest") + kind);
    if (ours == reporter.secondsPerRay.end() || raw == reporter.secondsPerRay.end()) continue;
    std::printf("%s rays: ours %.0f rays/s, raw Bullet %.0f rays/s, ratio %.2f (target >= 0.80)\n",
                kind[1] == '0' ? "down" : "aim", 1 / ours->second, 1 / raw->second,
                raw->second / ours->second);
  }
  benchmark::Shutdown();
  return 0;
}
