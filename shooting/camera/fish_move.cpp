/*
 * Carries the view camera along above the fish and runs the stage music. Start finds the camera
 * object and its steering; in LateUpdate the steering direction goes through FollowFor, which
 * yields an offset and an approach, and Approach turns these into the camera's next position. Both
 * helpers are static and keep no state, so a frame's move depends only on the two positions and
 * the direction.
 */
#include "shooting/camera/fish_move.h"

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace shooting {
namespace {

using Dir = MouseSteering::MouseDirection;

constexpr float kHeight = 7;      // metres above the fish while steering
constexpr float kRestHeight = 8;  // and with no steering
constexpr float kSide = 0.8f;     // metres the view leads sideways
constexpr float kAhead = 1.3f;    // and up or down the screen
constexpr float kFollow = 0.11f;
constexpr float kRestFollow = 0.18f;

}  // namespace

FishMove::Follow FishMove::FollowFor(MouseSteering::MouseDirection direction) {
  switch (direction) {
    case Dir::Left:
      return {{-kSide, kHeight, 0}, kFollow, true};
    case Dir::Right:
      return {{kSide, kHeight, 0}, kFollow, false};
    case Dir::Up:
      return {{0, kHeight, kAhead}, kFollow, true};
    case Dir::Down:
      return {{0, kHeight, -kAhead}, kFollow, false};
    case Dir::UpLeft:
      return {{-kSide, kHeight, kAhead}, kFollow, false};
    case Dir::UpRight:
      return {{kSide, kHeight, kAhead}, kFollow, false};
    case Dir::DownLeft:
      return {{-kSide, kHeight, -kAhead}, kFollow, false};
    case Dir::DownRight:
      return {{kSide, kHeight, -kAhead}, kFollow, false};
    case Dir::Null:
      // No steering leaves the switch for the resting follow below: higher, centred and with the
      // larger step of 0.18.
      break;
  }
  return {{0, kRestHeight, 0}, kRestFollow, false};
}

engine::Vector3 FishMove::Approach(engine::Vector3 from, engine::Vector3 fish, const Follow& follow) {
  const engine::Vector3 goal = fish + follow.offset;
  // With the goal 2 m away and amount 0.11, this closes 0.22 m and the step below 0.11 m; at 0.5 m
  // it is 0.055 against 0.11. The step arrives exactly, while the share leaves a remainder.
  if (follow.interpolate) return engine::Vector3::Lerp(from, goal, follow.amount);
  return engine::Vector3::MoveTowards(from, goal, follow.amount);
}

void FishMove::Awake() {
  const bool underwater = core::GameManager::Instance()->IsUnderwaterStage();
  music.Reset(core::AudioManager::Instance()->PlaySound_(
      underwater ? core::AudioType::BGM2 : core::AudioType::BGM1, 1));
  if (music) music->loop = true;
}

void FishMove::Start() {
  target.Reset(GetObject().GetWorld()->Find("PointCamera"));
  if (target) steering.Reset(target->GetComponent<MouseSteering>());
}

void FishMove::OnDisable() {
  if (music) music->GetObject().SetActive(false);
}

void FishMove::LateUpdate() {
  if (!target) return;
  // Without a steering component the view takes the resting follow.
  const Dir direction = steering ? steering->Dir : Dir::Null;
  engine::Transform& view = target->GetTransform();
  view.SetPosition(Approach(view.Position(), GetTransform().Position(), FollowFor(direction)));
}

ENGINE_REGISTER_COMPONENT(FishMove);

}  // namespace shooting
