// Frame time of the reference scene (content/scenes/Reference.json) at 1280x720, offscreen: a
// 200 m heightfield, 300 statically batched trees and rocks, 15 skinned deer of about 2000
// triangles walking, fog, a world camera and a gun camera with a full-screen scan-line
// effect, and a HUD of about 100 widgets. Reports fps, draw calls and the core count.
//
// BM_ReferenceSceneFrame          the scene as the game loads it
// BM_ReferenceSceneFrameUnbatched the same with its scenery drawn object by object
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/static_batch.h"
#include "engine/window/window.h"

namespace {

using namespace engine;
using namespace engine::render;

struct ReferenceScene {
  World world;
  std::vector<SceneObject*> legs;

  bool Build(bool batched) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = window::Window::Open(
        {.width = 1280, .height = 720, .offscreen = true, .rememberSettings = false, .vsync = false});
    if (!window) return false;
    world.GetSystem<RenderSystem>().AttachWindow(std::move(window));
    if (!world.LoadScene("Reference")) return false;
    if (!batched)
      if (SceneObject* scenery = world.Find("Scenery"))
        scenery->GetComponent<StaticBatchRoot>()->SetEnabled(false);
    for (SkinnedMeshRenderer* body : world.FindObjectsOfType<SkinnedMeshRenderer>())
      for (SceneObject* bone : body->GetObject().Children())
        if (bone->Name().starts_with("Leg")) legs.push_back(bone);
    world.Step(0.02f);
    return true;
  }

  void Walk(float t) {
    for (size_t i = 0; i < legs.size(); ++i)
      legs[i]->GetTransform().SetLocalEulerAngles({25 * std::sin(t * 6 + static_cast<float>(i)), 0, 0});
  }
};

void RunFrames(benchmark::State& state, bool batched) {
  ReferenceScene scene;
  if (!scene.Build(batched)) {
    state.SkipWithError("no offscreen GL context or no reference scene");
    return;
  }
  float t = 0;
  for (auto _ : state) {
    scene.Walk(t += 0.02f);
    scene.world.Step(0.02f);
  }
  const RenderSystem& rs = scene.world.GetSystem<RenderSystem>();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cores"] = std::thread::hardware_concurrency();
  state.counters["draws"] = rs.Stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(rs.Stats().triangles);
}

void BM_ReferenceSceneFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_ReferenceSceneFrameUnbatched(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_ReferenceSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ReferenceSceneFrameUnbatched)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
