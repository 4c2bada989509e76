// The weapon's own per-frame cost on a real land stage: the aim ray cast 1000 m through the
// stage's terrain, trees, rocks and animals, and the targeting that follows it (the HUD's
// target texts, the health bar). Measured as WeaponScript::Update with the scope down, aimed
// at the nearest animal, so every frame takes the targeting path.

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/primitive_colliders.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/stage_start.h"
#include "shooting/weapon/weapon_script.h"

namespace {

// Turns the gun's camera toward the nearest ground animal's body.
void AimAtNearestAnimal(shooting::WeaponScript& weapon) {
  engine::Transform& eye = weapon.gunCamera->GetTransform();
  float nearest = std::numeric_limits<float>::max();
  engine::Vector3 aim = eye.Position() + eye.Forward();
  for (engine::SceneObject* animal : hunt::WaveManager::_instance->GetObject().Children()) {
    auto* body = animal->GetComponent<engine::CapsuleCollider>();
    if (!body) continue;
    const engine::Vector3 centre = body->GetTransform().TransformPoint(body->center);
    const float d = (centre - eye.Position()).Magnitude();
    if (d < nearest) {
      nearest = d;
      aim = centre;
    }
  }
  eye.LookAt(aim);
}

void BM_WeaponAimAndTargeting(benchmark::State& state) {
  engine::log::SetEchoToStderr(false);
  engine::random::Seed(1);
  auto world = std::make_unique<engine::World>();
  if (!world->LoadScene("Main")) return state.SkipWithError("no first scene");
  hunt::StageOptions options;
  options.stage = 1;
  if (!hunt::StartStageFromCommandLine(*world, options)) return state.SkipWithError("stage did not start");
  for (int i = 0; i < 100; ++i) world->Step(0.02f);  // the gun is up, the animals under way
  auto* weapon = dynamic_cast<shooting::WeaponScript*>(core::GameManager::Instance()->nowWeapon.Get());
  if (!weapon) return state.SkipWithError("no weapon");
  AimAtNearestAnimal(*weapon);
  for (auto _ : state) weapon->Update();
  state.counters["on_animal"] = core::GameManager::Instance()->targetEnemyInfo ? 1 : 0;
}
BENCHMARK(BM_WeaponAimAndTargeting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
