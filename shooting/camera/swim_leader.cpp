/*
 * Turns joystick, keys or gamepad into a steering vector, then moves and turns the leader by it.
 * Each update reads the devices, sorts the vector into an eighth of the compass, hands that eighth
 * to the view and steps the position, with the clamp to the swim box last. The two scene
 * references are looked up at start, and the joystick again on later frames until it exists.
 */
#include "shooting/camera/swim_leader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/time/time.h"
#include "engine/ui/joystick.h"
#include "hunt/spawner/wave_manager.h"

namespace shooting {
namespace {

using engine::input::KeyCode;

// Opposite keys held together cancel to 0, and holding both keys of one side counts once.
float Axis(KeyCode minus, KeyCode minusToo, KeyCode plus, KeyCode plusToo) {
  const bool down = engine::input::GetKey(minus) || engine::input::GetKey(minusToo);
  const bool up = engine::input::GetKey(plus) || engine::input::GetKey(plusToo);
  return static_cast<float>(up) - static_cast<float>(down);
}

engine::Vector2 Keys() {
  engine::Vector2 keys{Axis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D),
                       Axis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W)};
  // Two keys give (1, 1), length 1.41; normalizing makes it about (0.71, 0.71), so a diagonal is
  // no faster than a straight line.
  return keys.SqrMagnitude() > 1 ? keys.Normalized() : keys;
}

}  // namespace

MouseSteering::MouseDirection SwimLeader::DirectionOf(engine::Vector2 steering) {
  using Dir = MouseSteering::MouseDirection;
  // This also guards the caller: past this point the vector has a usable length to face along.
  if (steering.Magnitude() < kDeadZone) return Dir::Null;
  // Eighths of the compass from screen up, clockwise.
  const float bearing = std::atan2(steering.x, steering.y) * 57.29578f;
  // Rounding centres each eighth on its direction. (1, 1) has bearing 45, giving 1, UpRight.
  // (-0.1, 1) has about -5.7, which becomes 354.3 and rounds to 8; the modulo folds that back to
  // 0, Up.
  const int eighth = static_cast<int>(std::lround((bearing < 0 ? bearing + 360 : bearing) / 45)) % 8;
  constexpr Dir kByEighth[] = {Dir::Up,   Dir::UpRight,  Dir::Right, Dir::DownRight,
                               Dir::Down, Dir::DownLeft, Dir::Left,  Dir::UpLeft};
  return kByEighth[eighth];
}

void SwimLeader::Start() {
  engine::World& world = *GetObject().GetWorld();
  if (engine::SceneObject* stick = world.Find("New Joystick"))
    joystick_.Reset(stick->GetComponent<engine::ui::Joystick>());
  if (engine::SceneObject* view = world.Find("PointCamera")) view_.Reset(view->GetComponent<MouseSteering>());
}

engine::Vector2 SwimLeader::ReadSteering() {
  // The HUD that carries the joystick comes after the scene: look again until it is there.
  if (!joystick_)
    if (engine::SceneObject* stick = GetObject().GetWorld()->Find("New Joystick"))
      joystick_.Reset(stick->GetComponent<engine::ui::Joystick>());
  withoutFinger_ = false;
  // A held joystick is returned without a dead zone check; DirectionOf applies it later, so
  // Steering() may be small but not zero while the leader stands still.
  if (joystick_ && joystick_->IsHeld()) return joystick_->Direction();
  engine::Vector2 other = Keys();
  if (other.SqrMagnitude() == 0) other = engine::input::Gamepad().leftStick;
  if (other.Magnitude() < kDeadZone) return {};
  withoutFinger_ = true;
  return other;
}

void SwimLeader::Update() {
  steering_ = ReadSteering();
  const MouseSteering::MouseDirection direction = DirectionOf(steering_);
  if (direction == MouseSteering::MouseDirection::Null) {
    // Clamp even when nobody steers, since the aim controller's swim stop also pushes the leader
    // along.
    KeepInBox();
    return;
  }
  if (view_) view_->Dir = direction;
  engine::Transform& t = GetTransform();
  const engine::Vector3 way{steering_.x, 0, steering_.y};
  t.SetRotation(engine::Quaternion::LookRotation(way));
  // The vector keeps its length, so a half push moves at half speed: 0.5 at joystick speed 4 gives
  // 2 units per second.
  const float speed = joystick_ ? joystick_->speed : 1;
  t.SetPosition(t.Position() + way * (speed * engine::time::Delta()));
  KeepInBox();
}

void SwimLeader::KeepInBox() {
  engine::Transform& t = GetTransform();
  engine::Vector3 p = t.Position();
  if (hunt::WaveManager* stage = hunt::WaveManager::_instance.Get())
    if (stage->scenesize) {
      const engine::Transform& box = stage->scenesize->GetTransform();
      const engine::Vector3 c = box.Position(), s = box.LocalScale();
      // A box centred at 10 with scale 20 allows 0.5 to 19.5. The scale must be at least 1 on x
      // and z, or the lower bound would pass the upper one. Height is left as it is.
      p.x = std::clamp(p.x, c.x - s.x * 0.5f + kBoxMargin, c.x + s.x * 0.5f - kBoxMargin);
      p.z = std::clamp(p.z, c.z - s.z * 0.5f + kBoxMargin, c.z + s.z * 0.5f - kBoxMargin);
    }
  t.SetPosition(p);
}

ENGINE_REGISTER_COMPONENT(SwimLeader);

}  // namespace shooting
