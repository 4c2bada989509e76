// GroundAniBase: the animation trigger queue, and the agent speed that follows the animation.

#include <array>

#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_agent.h"
#include "hunt/ground/ground_ani_base.h"

namespace hunt {
namespace {

constexpr std::array<const char*, 6> kTriggers{"idel", "walk", "run", "die", "attack", "attacked"};
// A trigger the controller never takes (a missing transition, a hit clip without its Pause
// event) must not hold the queue for ever: after this many physics steps the next one goes.
constexpr int kMaxStepsForTrigger = 100;

}  // namespace

void GroundAniBase::SetTrigger(const std::string& name) {
  Triggers.push_back(name);
  const bool walk = name == "walk";
  if (walk || name == "run") {
    if (footStepAudio && footStepSound) {
      footStepAudio->clip = footStepSound;
      footStepAudio->pitch = walk ? 1.0f : 2.0f;
      footStepAudio->Play();
    }
  } else if (footStepAudio) {
    footStepAudio->Stop();
  }
}

float GroundAniBase::SpeedForTrigger(const std::string& trigger) const {
  if (trigger == "run") return fleeSpeed * SpeedFactor();
  if (trigger == "walk") return wanderSpeed * SpeedFactor();
  if (trigger == "idel") return 0;
  return agent_ ? agent_->speed : 0;
}

float GroundAniBase::SpeedInTransition() const {
  const engine::AnimatorTransitionInfo info = animator_->GetAnimatorTransitionInfo();
  const float p = engine::mathf::Clamp01(info.normalizedTime);
  struct Blend {
    const char* name;
    float from, to;
  };
  const Blend blends[] = {
      {"Base Layer.idel -> Base Layer.walk", 0, wanderSpeed},
      {"Base Layer.idel -> Base Layer.run", 0, fleeSpeed},
      {"Base Layer.walk -> Base Layer.run", wanderSpeed, fleeSpeed},
      {"Base Layer.run -> Base Layer.walk", fleeSpeed, wanderSpeed},
      {"Base Layer.walk -> Base Layer.idel", wanderSpeed, 0},
  };
  for (const Blend& b : blends)
    if (info.IsName(b.name)) return (b.from + (b.to - b.from) * p) * SpeedFactor();
  // Any other transition keeps the speed the agent already has (already scaled).
  return agent_ ? agent_->speed : 0;
}

engine::Routine GroundAniBase::TriggerLoop() {
  auto inTransition = [this] { return animator_ && animator_->IsInTransition(); };
  for (;;) {
    if (!Triggers.empty() && !inAttackAni && !inTransition()) {
      if (agent_) agent_->speed = SpeedForTrigger(nowtrigger);
      co_await engine::WaitEndOfFrame{};
      co_await engine::WaitFixedStep{};
      if (animator_)
        for (const char* t : kTriggers) animator_->ResetTrigger(t);
      if (Triggers.empty()) continue;
      const std::string next = Triggers.front();
      Triggers.pop_front();
      if (animator_ && animator_->GetCurrentAnimatorStateInfo().IsName(next)) continue;
      nowtrigger = next;
      if (animator_) animator_->SetTrigger(next);
      const bool hit = next == "attacked";
      for (int step = 0; step < kMaxStepsForTrigger && !(hit ? inAttackAni : inTransition()); ++step)
        co_await engine::WaitFixedStep{};
    } else {
      if (inTransition() && agent_) agent_->speed = SpeedInTransition();
      co_await engine::WaitFixedStep{};
    }
  }
}

}  // namespace hunt
