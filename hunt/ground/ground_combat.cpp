// GroundAniBase: hits and their reaction, nearby shots, the attack on the hunter, dying and
// leaving the stage.

#include "core/game_manager.h"
#include "data/my_data.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/tween/tween.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/ground/ground_rules.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {
namespace {

constexpr float kReactionDelay = 0.2f;  // hits within this are decided together
constexpr float kSinkDepth = 3;
constexpr float kSinkSeconds = 4;

}  // namespace

// ---- hits ----

void GroundAniBase::Attacked(int power) {
  // An animal that is attacking or dying takes no more damage.
  if (_state == AnimalState::attacking || _state == AnimalState::die) return;
  SetCurrentHp(_currentHp - power);
  // Damage is booked before this test: with 50 health points, two hits of 30 within the delay
  // leave -10, yet only the first starts a reaction.
  if (startAttackedIE) return;
  startAttackedIE = true;
  StartRoutine(HitReaction());
}

engine::Routine GroundAniBase::HitReaction() {
  co_await engine::WaitSeconds{kReactionDelay};
  // Brings a result such as -10 up to 0, so the bar does not keep a negative fraction.
  if (_currentHp < 0) SetCurrentHp(0);
  if (_currentHp > 0) {
    // The first change gives the hit trigger and sound; the second follows at once and sets the
    // state the animal goes on in, chosen from its remaining health.
    ChangeState(AnimalState::attacked);
    ChangeState(ground_rules::ReactionAfterHit(_currentHp, _maxHp, _atkHp, _fleeHp));
  } else {
    ChangeState(AnimalState::die);
  }
  startAttackedIE = false;
}

void GroundAniBase::EnemyFlee() {
  // Only a wandering animal is startled; one that is already charging, fleeing or standing still
  // is left as it is.
  if (_state != AnimalState::wander) return;
  ChangeState(ground_rules::ReactionToNearbyShot(_currentHp, _maxHp, _atkHp, _fleeHp));
}

void GroundAniBase::EnemyRunAttack() {
  if (_state != AnimalState::wander) return;
  ChangeState(AnimalState::runtoattack);
}

// ---- the attack ----

void GroundAniBase::CancelCharge() {
  // The flag pairs each cancel with an earlier runtoattack message, so a call with no charge
  // counted does nothing.
  if (!holdrunmessage) return;
  SendToGame("cancelruntoattack");
  holdrunmessage = false;
}

void GroundAniBase::SetColliders(bool enabled) {
  if (bodyCollider_) bodyCollider_->SetEnabled(enabled);
  if (headCollider_) headCollider_->SetEnabled(enabled);
}

engine::Routine GroundAniBase::AttackHunter() {
  CancelCharge();
  if (attackSound) PlayOther(attackSound);
  if (!notHaveAttackAni) SetTrigger("attack");
  SetColliders(false);
  StopNav();
  engine::log::Info("log act attacked : " + GetObject().Name() + "    " +
                    std::to_string(GetObject().SiblingIndex()));
  engine::SceneObject* self = &GetObject();
  // With no attack clip there is no length to read, so 0.2 s takes its place in both the message
  // and the wait.
  if (notHaveAttackAni || !animator_) {
    core::GameManager::Instance()->SendMyMessage("attack", self, 0.2f);
    co_await engine::WaitSeconds{0.2f};
  } else {
    // The trigger passes through a queue, so the animator needs a little time before its current
    // state can be the attack whose length is sent.
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitFixedStep{};
    core::GameManager::Instance()->SendMyMessage("attack", self,
                                                 animator_->GetCurrentAnimatorStateInfo().length);
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    // Read afresh, since the animator may have changed state during the two frames.
    co_await engine::WaitSeconds{animator_->GetCurrentAnimatorStateInfo().length};
  }
  // Calling an empty std::function would throw.
  if (attackEvent) attackEvent();
}

// ---- dying ----

engine::Routine GroundAniBase::Dying() {
  CancelCharge();
  SetColliders(false);
  if (deathSound) PlayOther(deathSound);
  // A companion pays half its kind's value on death, whatever its size (money() scales by size).
  const int full = Kind() ? Kind()->money : 0;
  // A full value of 75 pays 37, the half point being cut off.
  const int value = isSmall ? static_cast<int>(full * 0.5) : full;
  core::GameManager* game = core::GameManager::Instance();
  // Paid before the first wait, so the payment does not depend on the death animation running to
  // its end.
  game->SetNowScore(game->NowScore() + value);
  if (WaveManager* spawner = WaveManager::_instance.Get())
    if (spawner->OnDeathEvent) spawner->OnDeathEvent(value);
  SetTrigger("die");
  // Gives the animator a second to enter the death clip; the length read afterwards is waited for
  // on top of it.
  co_await engine::WaitSeconds{1};
  if (bloodUI) bloodUI->GetObject().SetActive(false);
  co_await engine::WaitSeconds{animator_ ? animator_->GetCurrentAnimatorStateInfo().length : 0};
  engine::Transform& t = GetTransform();
  // From height 10 the body sinks to 7 within 4 s. ChangeState has already turned the agent off,
  // so it does not steer against the tween.
  engine::tween::MoveY(t, t.Position().y - kSinkDepth, kSinkSeconds);
}

// ---- leaving the stage ----

void GroundAniBase::DisableSelf() {
  // OnReachPoint reads this flag when it judges a charge that arrives later.
  act = false;
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
}

}  // namespace hunt
