// 100 four-legged animals animating per frame (target: under 0.3 ms per frame).
//
//   build-rel/bench/bench_anim_update
//
// Each animal has 12 bones moved by a procedural walk or run cycle (12 tracks) with a
// footstep event per pass. "Playing" keeps every animal in one state; "Fading" makes them
// switch between walk and run at exit times, so about 40 % of them cross-fade at any frame.
#include <benchmark/benchmark.h>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_builder.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

constexpr int kAnimals = 100;
const char* const kLegs[] = {"Body/LegFL", "Body/LegFR", "Body/LegBL", "Body/LegBR"};

class Footsteps : public Behaviour {
 public:
  int steps = 0;
  static void Describe(FieldList<Footsteps>& f) { f.Method("FootStep", &Footsteps::FootStep); }
  void FootStep() { ++steps; }
};

std::shared_ptr<AnimationClip> Cycle(const char* name, float length, float swing) {
  ClipBuilder b(name, length);
  b.Loop().Bob("Body", {0, 0.05f, 0}, 0, {0, 1, 0});
  b.Swing("Body/Neck", {4, 0, 0}).Swing("Body/Neck/Head", {3, 0, 0}).Swing("Body/Tail", {0, 10, 0});
  for (int i = 0; i < 4; ++i) {
    float phase = (i == 0 || i == 3) ? 0 : 0.5f;
    b.Swing(std::string(kLegs[i]), {swing, 0, 0}, phase)
        .Swing(std::string(kLegs[i]) + "/Lower", {swing / 2, 0, 0}, phase + 0.1f);
  }
  b.Event(length / 2, "FootStep");
  return b.Build();
}

std::shared_ptr<AnimatorController> Controller(bool fading) {
  auto c = std::make_shared<AnimatorController>();
  c->source = "bench";
  c->states = {{"walk", "walk", Cycle("walk", 1, 25), 1, -1}, {"run", "run", Cycle("run", 1, 40), 1, -1}};
  if (fading) {
    AnimatorTransition toRun{0, 1, {}, 0.6f, 0.4f, 0, false};
    AnimatorTransition toWalk{1, 0, {}, 0.6f, 0.4f, 0, false};
    c->transitions = {toRun, toWalk};
  }
  return c;
}

SceneObject* Animal(World& world, int index) {
  SceneObject* root = world.CreateObject("animal" + std::to_string(index));
  auto child = [&](SceneObject* parent, const char* name) {
    SceneObject* o = world.CreateObject(name);
    o->SetParent(parent, false);
    return o;
  };
  SceneObject* body = child(root, "Body");
  child(child(body, "Neck"), "Head");
  child(body, "Tail");
  for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) child(child(body, leg), "Lower");
  root->AddComponent<Footsteps>();
  return root;
}

void RunAnimals(benchmark::State& state, bool fading) {
  World world;
  auto controller = Controller(fading);
  for (int i = 0; i < kAnimals; ++i) {
    Animator* a = Animal(world, i)->AddComponent<Animator>();
    a->SetController(controller);
    a->Play("walk", 0, static_cast<float>(i) / kAnimals);  // animals out of step
  }
  AnimationSystem& system = world.GetSystem<AnimationSystem>();
  world.Step(0.02f);
  for (auto _ : state) system.OnPhase(Phase::Animation);
  state.counters["animators"] = static_cast<double>(system.Count());
}

void BM_AnimatorsPlaying(benchmark::State& state) { RunAnimals(state, false); }
void BM_AnimatorsFading(benchmark::State& state) { RunAnimals(state, true); }

BENCHMARK(BM_AnimatorsPlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorsFading)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
