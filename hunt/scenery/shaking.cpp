/*
 * Walks six values toward random targets and rebuilds scale and angles from the pose saved in
 * Start, not from the previous frame, so the wobble cannot accumulate.
 */
#include "hunt/scenery/shaking.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/math/random.h"
#include "engine/time/time.h"

namespace hunt {

bool Shaking::Drift(float& value, float target, float step) {
  if (value < target) {
    value = std::min(target, value + step);
  } else {
    value = std::max(target, value - step);
  }
  return value == target;
}

void Shaking::Start() {
  startScale_ = GetTransform().LocalScale();
  startAngles_ = GetTransform().LocalEulerAngles();
  for (float& target : targets_) target = engine::random::RangeFloat(kLow, kHigh);
}

void Shaking::Update() {
  const float step = kDrift * engine::time::Delta();
  for (size_t i = 0; i < lerpdata.size(); ++i)
    if (Drift(lerpdata[i], targets_[i], step)) targets_[i] = engine::random::RangeFloat(kLow, kHigh);
  engine::Transform& t = GetTransform();
  t.SetLocalScale({startScale_.x * lerpdata[0], startScale_.y * lerpdata[1], startScale_.z * lerpdata[2]});
  // Values of 0.8 to 1.2 become offsets of -20 to 20 degrees.
  t.SetLocalEulerAngles(startAngles_ +
                        engine::Vector3{lerpdata[3] - 1, lerpdata[4] - 1, lerpdata[5] - 1} * 100);
}

ENGINE_REGISTER_COMPONENT(Shaking);

}  // namespace hunt
