// Frame time of the reference scene (content/scenes/Reference.json) at 1280x720, offscreen: a
// 200 m heightfield, 300 statically batched trees and rocks, 15 deer of the game's model
// walking (bodies of about 3000 triangles, skinned on the CPU), fog, a world camera and a gun
// camera with a full-screen scan-line effect, and a HUD of about 100 widgets. Reports fps,
// draw calls and the core count.
//
// BM_ReferenceSceneFrame          the scene as the game loads it
// BM_ReferenceSceneFrameUnbatched the same with its scenery drawn object by object
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/static_batch.h"
#include "engine/window/window.h"

namespace {

using namespace engine;
using namespace engine::render;

struct ReferenceScene {
  World world;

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
    world.Step(0.02f);
    return true;
  }
};

void RunFrames(benchmark::State& state, bool batched) {
  ReferenceScene scene;
  if (!scene.Build(batched)) {
    state.SkipWithError("no offscreen GL context or no reference scene");
    return;
  }
  for (auto _ : state) scene.world.Step(0.02f);  // the deer's animators walk them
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
