#include "shooting/hunter_yaw.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace shooting {

float HunterYawRadians() {
  engine::SceneObject* camera = engine::World::Current().Find("SceneCamera");
  if (!camera || camera->ChildCount() == 0) return 0;
  float degrees = std::fmod(camera->Child(0)->GetTransform().EulerAngles().y, 360.0f);
  if (degrees < 0) degrees += 360;
  return degrees * engine::mathf::kDeg2Rad;
}

engine::Vector3 AheadOfHunter(engine::Vector3 from) {
  const float a = HunterYawRadians();
  return from + engine::Vector3::Right() * (std::sin(a) * kShotLead) +
         engine::Vector3::Forward() * (std::cos(a) * kShotLead);
}

}  // namespace shooting
