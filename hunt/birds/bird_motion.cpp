// A bird's or fish's flight and swim, frame by frame: its speed, the underwater chase, and the
// step of its motion state.

#include <algorithm>

#include "core/game_manager.h"
#include "data/stage_rule.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "hunt/birds/bird_base.h"

namespace hunt {
namespace {

constexpr const char* kHuntersFish = "Yu(Clone)";
constexpr float kSpinFade = 0.95f;      // a dead body's spin kept each frame
constexpr float kLookupSeconds = 0.5f;  // between two looks for a missing hunter's fish

}  // namespace

void BirdBase::Update() {
  const float dt = engine::time::Delta();
  UpdateSpeed(dt);
  if (isfish && data::IsUnderwaterStage(core::GameManager::Instance()->NowLevel())) ChaseHuntersFish(dt);
  switch (staten) {
    case fish_state::swim:
      SwimStep(dt);
      break;
    case fish_state::moveToPlayer:
      ChargeStep(dt);
      break;
    case fish_state::moveOutPlayer:
      FleeStep(dt);
      break;
    case fish_state::die:
      if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetAngularVelocity(body->AngularVelocity() * kSpinFade);
      break;
    default:
      break;
  }
}

void BirdBase::UpdateSpeed(float dt) {
  if (addspeedtime > 0) {
    addspeedtime -= dt;
    SetFlySpeed(kBoost * wanderSpeed);
  } else {
    SetFlySpeed(wanderSpeed);
  }
}

// A bigger fish near the hunter's fish turns on it; any other goes its way. Either way the
// game adds a stroke of its own to the state's motion.
void BirdBase::ChaseHuntersFish(float dt) {
  // Looked up again only once it is gone (eaten and started again, or the stage over), and
  // then twice a second: a search of the whole world by every fish every frame would be most
  // of an underwater frame's cost.
  if (!Player || !Player->ActiveInHierarchy()) {
    lookFor_ -= dt;
    if (lookFor_ > 0) return;
    lookFor_ = kLookupSeconds;
    Player.Reset(GetObject().GetWorld()->Find(kHuntersFish));
  }
  if (!Player) return;
  const engine::Vector3 target = Player->GetTransform().Position();
  if (engine::Vector3::Distance(GetTransform().Position(), target) < static_cast<float>(zhuijijuli)) {
    auto* control = Player->GetComponent<core::CameraControlBase>();
    if (control && control->_level < Level) {
      engine::Transform& t = GetTransform();
      const engine::Vector3 to = target - t.Position();
      if (to.SqrMagnitude() > 0) {
        const engine::Quaternion wanted = engine::Quaternion::LookRotation(to);
        const float left = engine::Quaternion::Angle(t.Rotation(), wanted);
        if (left > 0)
          t.SetRotation(
              engine::Quaternion::Slerp(t.Rotation(), wanted, std::min(1.0f, dt * per_second_rotate / left)));
      }
    } else {
      SwimStep(dt);
    }
  }
  MoveForward(dt);
}

void BirdBase::SwimStep(float dt) {
  TurnToward(nextv3, kSwimTurn);
  MoveForward(dt);
  if (engine::Vector3::Distance(GetTransform().Position(), nextv3) < kArrival) nextv3 = RandomPointInBox();
}

void BirdBase::ChargeStep(float dt) {
  PlaySwimSound();
  engine::SceneObject* hunter = HunterObject();
  if (!hunter) return;
  TurnToward(hunter->GetTransform().Position(), kChaseTurn);
  MoveForward(dt);
  if (holdrunmessage &&
      engine::Vector3::Distance(GetTransform().Position(), hunter->GetTransform().Position()) < kAttackReach)
    StartRoutine(Attack());
  SetTrigger("hited");
  addspeedtime = 1;
}

void BirdBase::FleeStep(float dt) {
  if (scene) {
    const engine::Transform& box = scene->GetTransform();
    if (GetTransform().Position().z > box.Position().z + 0.5f * box.LocalScale().z) {
      staten = fish_state::swim;
      nextv3 = RandomPointInBox();
      return;
    }
  }
  engine::SceneObject* hunter = HunterObject();
  if (!hunter) return;
  const engine::Vector3 away = GetTransform().Position() - hunter->GetTransform().Position();
  TurnToward(GetTransform().Position() + away, kChaseTurn);
  MoveForward(dt);
}

// The pointer (an empty child) looks at the target; the bird turns a share of the way to it.
void BirdBase::TurnToward(engine::Vector3 target, float share) {
  if (!pointer_) return;
  engine::Transform& aid = pointer_->GetTransform();
  if ((target - aid.Position()).SqrMagnitude() == 0) return;
  aid.LookAt(target);
  engine::Transform& t = GetTransform();
  t.SetRotation(engine::Quaternion::Lerp(t.Rotation(), aid.Rotation(), share));
}

void BirdBase::MoveForward(float dt) {
  engine::Transform& t = GetTransform();
  t.SetPosition(t.Position() + t.Forward() * (swimspeed * dt));
}

// The hunter: the game controller's aim control, on the gun at the shooting point.
engine::SceneObject* BirdBase::HunterObject() const {
  core::CameraControlBase* control = core::GameManager::Instance()->cameraControl.Get();
  return control ? &control->GetObject() : nullptr;
}

}  // namespace hunt
