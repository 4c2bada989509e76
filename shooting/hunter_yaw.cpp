/*
 * Moves a point along the hunter's yaw in the level plane, reading the yaw anew on each call.
 */
#include "shooting/hunter_yaw.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace shooting {
namespace {

float HunterYawRadians() {
  engine::SceneObject* camera = engine::World::Current().Find("SceneCamera");
  if (!camera || camera->ChildCount() == 0) return 0;
  return engine::mathf::Repeat360(camera->Child(0)->GetTransform().EulerAngles().y) * engine::mathf::kDeg2Rad;
}

}  // namespace

engine::Vector3 AheadOfHunter(engine::Vector3 from) {
  // At yaw 90 the sine is 1 and the cosine 0, so the point moves 5 along world right.
  const float a = HunterYawRadians();
  return from + engine::Vector3::Right() * (std::sin(a) * kShotLead) +
         engine::Vector3::Forward() * (std::cos(a) * kShotLead);
}

}  // namespace shooting
