/*
 * Moves values over time through two closures per tween: capture reads the start value once, apply
 * writes the value for an eased progress. The factories at the end build these closures and hand
 * the tween to the current world's TweenSystem. In the tween phase the system advances each tween,
 * which waits out its delay, captures, applies and calls its callbacks. Killing only sets a flag;
 * the list is purged at the end of that phase, so callbacks may kill or add tweens during the
 * walk.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/guarded_call.h"
#include "engine/core/scene_object.h"

namespace engine {

Tween::Tween(float duration, const Object* target, std::function<void()> capture, std::function<void(float)> apply)
    : duration_(duration),
      target_(target),
      hasTarget_(target != nullptr),
      capture_(std::move(capture)),
      apply_(std::move(apply)) {
  if (target) targetToken_ = target->LifeToken();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !completed_) {
    // A tween killed during its delay has no start value yet, and apply needs one.
    if (!captured_ && capture_) capture_(), captured_ = true;
    if (apply_ && !(hasTarget_ && targetToken_.expired())) apply_(EaseValue(ease_, 1));
    // Set before the callback, so that a Kill(true) made inside it does not run it a second time.
    completed_ = true;
    if (onComplete_) onComplete_();
  }
  killed_ = true;
}

// Leaves captured_ set, so the replay begins from the first start value and not from where the
// target is now. A killed tween stays dead, so replaying after completion needs
// SetAutoKill(false).
void Tween::Restart() {
  if (killed_) return;
  elapsed_ = 0;
  completed_ = false;
  paused_ = false;
  started_ = false;
}

void Tween::ApplyAt(float t) {
  // With a duration of 2, t = 3.5 gives loop 1 and local 0.75, which Yoyo turns into 0.25. A zero
  // duration has no loops to count and shows the end value.
  int loop = duration_ > 0 ? static_cast<int>(std::floor(t / duration_)) : 0;
  float local = duration_ > 0 ? (t - loop * duration_) / duration_ : 1;
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = 1 - local;
  apply_(EaseValue(ease_, local));
}

bool Tween::Advance(float scaledDelta, float unscaledDelta) {
  if (killed_) return false;
  if (hasTarget_ && targetToken_.expired()) return false;  // target gone: drop quietly
  // Paused and completed tweens stay in the list, so that Play or Restart can pick them up again.
  if (paused_ || completed_) return true;
  elapsed_ += unscaled_ ? unscaledDelta : scaledDelta;
  if (elapsed_ < delay_) return true;
  if (!started_) {
    started_ = true;
    if (!captured_ && capture_) capture_(), captured_ = true;
  }
  // Time beyond the delay is not lost: a delay of 0.3 and an elapsed 0.35 start the play at 0.05.
  float played = elapsed_ - delay_;
  // A negative count never reaches its total, and 0 counts as one loop.
  float total = loops_ < 0 ? INFINITY : duration_ * std::max(1, loops_);
  // Frame times summed in float fall a hair short of round durations: allow for it.
  if (played >= total - 1e-5f) {
    // End exactly on the last loop's end value (a yoyo with an even count ends at the start).
    int last = std::max(1, loops_) - 1;
    float endLocal = (loopType_ == LoopType::Yoyo && last % 2 == 1) ? 0.0f : 1.0f;
    // ApplyAt would not do here: at played = 1 with duration 1 it computes loop 1, local 0, which
    // is the start value.
    apply_(EaseValue(ease_, endLocal));
    if (onUpdate_) onUpdate_();
    completed_ = true;
    if (onComplete_) onComplete_();
    if (autoKill_) killed_ = true;
    // Also false when one of the callbacks killed the tween.
    return !killed_;
  }
  ApplyAt(played);
  if (onUpdate_) onUpdate_();
  return !killed_;
}

TweenPtr TweenSystem::Add(TweenPtr tween) {
  tweens_.push_back(tween);
  return tween;
}

void TweenSystem::KillTweensOf(const Object* target, bool complete) {
  // Null would otherwise match every tween that has no target.
  if (!target) return;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Completion callbacks may add tweens and reallocate the vector, so the walk uses an index and
    // its own reference.
    TweenPtr t = tweens_[i];
    if (t->Target() == target) t->Kill(complete);
  }
}

void TweenSystem::OnPhase(Phase phase) {
  if (phase != Phase::Tweens || tweens_.empty()) return;
  const FrameTime& time = world_.Time();
  size_t n = tweens_.size();  // tweens made by callbacks start next frame
  for (size_t i = 0; i < n; ++i) {
    TweenPtr t = tweens_[i];
    const bool finished = GuardedCall(t->Target(), "a tween's callback", [&] {
      // Advance returns false for a lost target without marking the tween; Kill sets the flag that
      // the purge looks for, and runs no callback.
      if (!t->Advance(time.delta, time.unscaledDelta)) t->Kill();
    });
    if (!finished) t->Kill();
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
}

namespace tween {

TweenPtr Add(const Object* target, float duration, std::function<void()> capture, std::function<void(float)> apply) {
  // Without a target of its own, a tween belongs to the code that made it: its getter and
  // setter are that code's, and they must not run once it is gone.
  if (!target) target = RunningOwner();
  return World::Current().GetSystem<TweenSystem>().Add(
      std::make_shared<Tween>(duration, target, std::move(capture), std::move(apply)));
}

namespace {

// Tweens on a transform target its scene object, so destroying the object drops them.
const Object* TargetOf(Transform& t) { return &t.Object(); }

// Blends the whole vector when axis is negative, else only component 0, 1 or 2. The other
// components are read afresh at each step, so separate X and Y tweens can run together on one
// transform. From x = 2 to 10, progress 0.25 gives 4.
TweenPtr VectorTween(Transform& t, float duration, Vector3 (Transform::*get)() const,
                     void (Transform::*set)(Vector3), Vector3 end, int axis) {
  // Shared by both closures: capture fills it when the delay is over, apply reads it from then on.
  auto start = std::make_shared<Vector3>();
  Transform* tr = &t;
  return Add(
      TargetOf(t), duration, [tr, start, get] { *start = (tr->*get)(); },
      [tr, start, end, set, get, axis](float e) {
        Vector3 v = axis < 0 ? *start + (end - *start) * e : (tr->*get)();
        if (axis == 0) v.x = start->x + (end.x - start->x) * e;
        if (axis == 1) v.y = start->y + (end.y - start->y) * e;
        if (axis == 2) v.z = start->z + (end.z - start->z) * e;
        (tr->*set)(v);
      });
}

TweenPtr RotationTween(Transform& t, float duration, bool local, Vector3 endEuler) {
  auto start = std::make_shared<Quaternion>();
  // The angles become an orientation here, so a turn of 360 degrees is the same end as no turn.
  Quaternion end = Quaternion::Euler(endEuler);
  Transform* tr = &t;
  return Add(
      TargetOf(t), duration, [tr, start, local] { *start = local ? tr->LocalRotation() : tr->Rotation(); },
      [tr, start, end, local](float e) {
        Quaternion q = Quaternion::Slerp(*start, end, e);
        if (local) tr->SetLocalRotation(q);
        else tr->SetRotation(q);
      });
}

}  // namespace

TweenPtr Move(Transform& t, Vector3 end, float d) { return VectorTween(t, d, &Transform::Position, &Transform::SetPosition, end, -1); }
TweenPtr LocalMove(Transform& t, Vector3 end, float d) {
  return VectorTween(t, d, &Transform::LocalPosition, &Transform::SetLocalPosition, end, -1);
}
TweenPtr LocalMoveX(Transform& t, float end, float d) {
  // The zeros are fillers: with axis 0 only end.x is used.
  return VectorTween(t, d, &Transform::LocalPosition, &Transform::SetLocalPosition, {end, 0, 0}, 0);
}
TweenPtr LocalMoveY(Transform& t, float end, float d) {
  return VectorTween(t, d, &Transform::LocalPosition, &Transform::SetLocalPosition, {0, end, 0}, 1);
}
TweenPtr LocalMoveZ(Transform& t, float end, float d) {
  return VectorTween(t, d, &Transform::LocalPosition, &Transform::SetLocalPosition, {0, 0, end}, 2);
}
TweenPtr MoveX(Transform& t, float end, float d) { return VectorTween(t, d, &Transform::Position, &Transform::SetPosition, {end, 0, 0}, 0); }
TweenPtr MoveY(Transform& t, float end, float d) { return VectorTween(t, d, &Transform::Position, &Transform::SetPosition, {0, end, 0}, 1); }
TweenPtr Rotate(Transform& t, Vector3 endEuler, float d) { return RotationTween(t, d, false, endEuler); }
TweenPtr LocalRotate(Transform& t, Vector3 endEuler, float d) { return RotationTween(t, d, true, endEuler); }
TweenPtr Scale(Transform& t, Vector3 end, float d) {
  return VectorTween(t, d, &Transform::LocalScale, &Transform::SetLocalScale, end, -1);
}
TweenPtr Scale(Transform& t, float end, float d) { return Scale(t, Vector3::One() * end, d); }

void KillTweensOf(const Object* target, bool complete) {
  // Without a TweenSystem there is nothing to end, and the call does nothing.
  if (auto* s = World::Current().FindSystem<TweenSystem>()) s->KillTweensOf(target, complete);
}

}  // namespace tween
}  // namespace engine
