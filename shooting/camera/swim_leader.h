#pragma once
// SwimLeader: how the underwater stage's leader object "Yuyaogan" moves, the object the
// hunter's fish follows (CameraControl). The player steers it with the on-screen joystick
// "New Joystick" (a drag from inside the stick's base), the arrow keys or WASD, or a
// gamepad's left stick; the joystick wins while it is held, then the keys, then the pad.
//
// While steered the leader turns to face the way it is steered (screen up is world +z, as
// the view looks straight down) and moves that way at the joystick's speed, which the aim
// control ramps up while the player keeps swimming; "PointCamera"'s steering direction is set
// to the eighth of the compass steered toward, so the view leads the fish. The leader stays
// within the stage's swim box (WaveManager.scenesize) seen from above.
//
// Content: {"type": "SwimLeader"}

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "shooting/camera/mouse_steering.h"

namespace engine::ui {
class Joystick;
}

namespace shooting {

class SwimLeader : public engine::Behaviour {
 public:
  static constexpr float kDeadZone = 0.2f;   // stick or joystick travel that counts as steering
  static constexpr float kBoxMargin = 0.5f;  // metres inside the swim box

  // The direction steered this frame (x right, y up the screen), length up to 1; zero when
  // nobody steers.
  engine::Vector2 Steering() const { return steering_; }
  // The keys or the pad steer (the joystick is read through the finger, as a drag).
  bool SteeredWithoutFinger() const { return withoutFinger_; }

  // The eighth of the compass of a steering direction; Null for none.
  static MouseSteering::MouseDirection DirectionOf(engine::Vector2 steering);

  void Start() override;
  void Update() override;

 private:
  engine::Vector2 ReadSteering();
  void KeepInBox();

  engine::Ref<engine::ui::Joystick> joystick_;
  engine::Ref<MouseSteering> view_;
  engine::Vector2 steering_{};
  bool withoutFinger_ = false;
};

}  // namespace shooting
