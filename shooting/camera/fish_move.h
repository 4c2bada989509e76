#pragma once
// FishMove: the underwater stage's view follow, on the hunter's fish ("Prefabs/Weapons/Yu").
//
// At creation it starts the stage music as a loop (BGM2 on an underwater stage, BGM1
// elsewhere) and stops it when disabled. At start it takes the scene object "PointCamera"
// (the camera looking down on the water, with its MouseSteering) as its target. After every
// frame it moves the target toward the fish's position plus an offset led by the steering
// direction, so the view looks a little ahead of where the fish swims:
//
//   direction  offset (x, y, z)   approach          direction  offset (x, y, z)   approach
//   Left       (-0.8, 7, 0)       interpolate 0.11  UpLeft     (-0.8, 7, 1.3)     step 0.11
//   Right      (0.8, 7, 0)        step 0.11         UpRight    (0.8, 7, 1.3)      step 0.11
//   Up         (0, 7, 1.3)        interpolate 0.11  DownLeft   (-0.8, 7, -1.3)    step 0.11
//   Down       (0, 7, -1.3)       step 0.11         DownRight  (0.8, 7, -1.3)     step 0.11
//   Null       (0, 8, 0)          step 0.18
// "interpolate" closes that share of the way a frame, "step" moves at most that far (metres).
//
// Content: {"type": "FishMove"}

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "shooting/camera/mouse_steering.h"

namespace engine::audio {
class AudioSource;
}

namespace shooting {

class FishMove : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;        // "PointCamera", found at start
  engine::Ref<MouseSteering> steering;            // its steering input
  engine::Ref<engine::audio::AudioSource> music;  // the stage music, looping

  struct Follow {
    engine::Vector3 offset;
    float amount;      // metres a frame, or the share of the way for an interpolation
    bool interpolate;  // approach by a share of the way rather than a capped step
  };
  // The offset and approach for a steering direction.
  static Follow FollowFor(MouseSteering::MouseDirection direction);
  // One frame's move of the target from `from` toward the fish at `fish`.
  static engine::Vector3 Approach(engine::Vector3 from, engine::Vector3 fish, const Follow& follow);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace shooting
