// Frame time of a land stage as the player sees it: each land scene at 1280x720, offscreen, with
// the hunter at the shooting point, the stage's animals under way and the battle HUD up; the
// GPU's work is finished within each frame (glFinish), so on Mesa's llvmpipe the figure is
// the rasteriser's real cost. Reports fps, draw calls, triangles drawn (and into the shadow
// map), the core count, and the CPU time all the process's threads spent per frame
// (cpuMsPerFrame): on a machine shared with other work the fps falls with the share of the
// cores the benchmark gets, while that figure stays what a frame costs.
//
//   taskset -c 0-7 build/bench/bench_land_stage_frame
//
// BM_LandStageFrame/N      stage N's scene, the normal view
// BM_LandStageScopeFrame/N the same with the rifle's scope held up (its camera drawing in place
//                          of the gun camera's, which it covers)

#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/window/window.h"
#include "hunt/stage/stage_start.h"

namespace {

std::unique_ptr<engine::World> StartDrawnStage(int stage) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto world = std::make_unique<engine::World>();
  auto window = engine::window::Window::Open(
      {.width = 1280, .height = 720, .offscreen = true, .rememberSettings = false, .vsync = false});
  if (!window) return nullptr;
  auto& render = world->GetSystem<engine::render::RenderSystem>();
  render.AttachWindow(std::move(window));
  render.SetFinishEachFrame(true);
  // As the game starts: the first scene (the menu and the managers), then stage select's Play.
  if (!world->LoadScene("Main")) return nullptr;
  world->Step(0.02f);
  hunt::StageOptions options;
  options.stage = stage;
  if (!hunt::StartStageFromCommandLine(*world, options)) return nullptr;
  for (int i = 0; i < 200; ++i) world->Step(0.02f);  // past "Ready, Go", everyone under way
  // The menu's weapon displays (an offer left open on a first run) are no part of the hunt.
  if (engine::SceneObject* showroom = world->Find("WeaponShowroom")) showroom->SetActive(false);
  return world;
}

// The cores this process may run on (taskset narrows them), not the machine's.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return static_cast<int>(std::thread::hardware_concurrency());
  return CPU_COUNT(&set);
}

bool ScopeUp(engine::World& world) {
  for (auto* camera : world.FindObjectsOfType<engine::render::Camera>(true))
    if (camera->GetObject().Name() == "SRCamera") return camera->GetObject().ActiveInHierarchy();
  return false;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunFrames(benchmark::State& state, bool scope) {
  engine::log::SetEchoToStderr(false);
  engine::random::Seed(5);
  auto world = StartDrawnStage(static_cast<int>(state.range(0)));
  if (!world) return state.SkipWithError("no offscreen GL context, or the stage did not start");
  if (scope) {
    // The player's way up: the finger held at the screen's middle raises the rifle's scope.
    world->GetSystem<engine::input::InputSystem>().Feed(
        engine::input::InputEvent::Mouse(engine::input::MouseButton::Left, true, 640, 360));
    for (int i = 0; i < 50; ++i) world->Step(0.02f);
    if (!ScopeUp(*world)) return state.SkipWithError("the stage's weapon raised no scope");
  }
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) world->Step(0.02f);
  const double cpuSeconds = ProcessCpuSeconds() - cpuBefore;
  const auto& stats = world->GetSystem<engine::render::RenderSystem>().Stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cores"] = UsableCores();
  state.counters["cpuMsPerFrame"] = cpuSeconds * 1000 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["cameras"] = stats.cameras;
  state.counters["draws"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["shadowTriangles"] = static_cast<double>(stats.shadowTriangles);
}

void BM_LandStageFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_LandStageScopeFrame(benchmark::State& state) { RunFrames(state, true); }
// Stages 1, 11 and 21 play the forest, the savanna and the snowy mountains.
BENCHMARK(BM_LandStageFrame)->Arg(1)->Arg(11)->Arg(21)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LandStageScopeFrame)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
