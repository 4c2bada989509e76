/*
 * Casts a ray from the main camera through the pointer and passes the result to the animals. The
 * first thing hit takes the damage, then the ground animals near the impact are alarmed through
 * the spawner's children. A miss ends the shot before either step, so it alarms nothing.
 */
#include "hunt/stage/test_shot.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "hunt/birds/bird_base.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {

void TestShot::Describe(engine::FieldList<TestShot>& f) {
  f.Field("power", &TestShot::power).Field("alarmRadius", &TestShot::alarmRadius);
}

void TestShot::Update() {
  if (!engine::input::GetKeyDown(engine::input::KeyCode::F) && !engine::input::GetMouseButtonDown(1)) return;
  engine::render::Camera* camera = engine::render::Camera::Main();
  if (!camera) return;
  const engine::Vector2 mouse = engine::input::MousePosition();
  const engine::Ray ray = camera->ScreenPointToRay({mouse.x, mouse.y, 0});
  Fire(ray.origin, ray.direction);
}

bool TestShot::Fire(engine::Vector3 origin, engine::Vector3 direction) {
  engine::RaycastHit hit;
  if (!engine::physics::Raycast(origin, direction, hit, 1000)) return false;
  engine::SceneObject* object = hit.Object();
  // The collider's own name decides the damage, so with power 40 a hit on "head" deals 80 and any
  // other part 40.
  const int damage = object && object->Name() == "head" ? power * 2 : power;
  // The search goes up through the parents because the collider hit may sit on a child of the
  // animal. A bird is looked for only when no ground animal is found.
  GroundAniBase* struck = object ? object->GetComponentInParent<GroundAniBase>() : nullptr;
  if (struck)
    struck->Attacked(damage);
  else if (BirdBase* bird = object ? object->GetComponentInParent<BirdBase>() : nullptr)
    bird->Attacked(damage);
  WaveManager* spawner = WaveManager::_instance.Get();
  // The ray did hit something, so the answer is true even with no spawner to alarm.
  if (!spawner) return true;
  for (engine::SceneObject* child : spawner->GetObject().Children()) {
    auto* animal = child->GetComponent<GroundAniBase>();
    // Birds and fish have no GroundAniBase and are passed over. The struck animal is left out too,
    // having had its Attacked call, as are dead ones still among the children.
    if (!animal || animal == struck || animal->CurrentState() == AnimalState::die) continue;
    if (engine::Vector3::Distance(child->GetTransform().Position(), hit.point) > alarmRadius) continue;
    if (animal->attackRatio() >= 50)
      animal->EnemyRunAttack();
    else
      animal->EnemyFlee();
  }
  return true;
}

ENGINE_REGISTER_COMPONENT(TestShot);

}  // namespace hunt
