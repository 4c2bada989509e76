#pragma once
// Value tweens: a value moved from where it is to an end value over a duration, eased.
//
//   tween::LocalMoveZ(gunCamera, 0, 0.3f)->OnComplete([this] { ready = true; });
//   tween::Scale(content, Vector3::One(), 0.2f)->SetEase(Ease::OutBack);
//   tween::To<float>([&] { return fill; }, [&](float v) { fill = v; }, 1, 1.0f, &bar);
//
// A tween starts from the value its target has when its delay has passed. It runs in game
// time (stretched by the time scale) unless made unscaled. The default ease is OutQuad.
// Tweens are owned by the world's TweenSystem; the returned TweenPtr may be kept to kill,
// pause or restart one. A tween on a target that has been destroyed is dropped without
// touching it; KillTweensOf(target) ends all tweens of a target. A tween made without a
// target (tween::To with none) takes the running owner as its target: the component whose
// callback, routine or tween callback made it (see guarded_call.h), so it ends with it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  // count -1 loops forever; a loop count of 1 plays once.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart) { loops_ = count; loopType_ = type; return *this; }
  // Runs on unscaled (real) frame time.
  Tween& SetUnscaled(bool unscaled = true) { unscaled_ = unscaled; return *this; }
  // Kept after completion so that it can be restarted.
  Tween& SetAutoKill(bool autoKill) { autoKill_ = autoKill; return *this; }
  Tween& OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
  Tween& OnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); return *this; }

  // Ends the tween where it is; with complete, first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  // Plays again from the start value captured at the first start, after the delay.
  void Restart();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
  bool IsComplete() const { return completed_; }
  float Duration() const { return duration_; }
  const Object* Target() const { return target_; }

  // ---- for the tween factories ----
  Tween(float duration, const Object* target, std::function<void()> capture, std::function<void(float)> apply);
  // Advances by the frame's time; false when the tween is to be dropped.
  bool Advance(float scaledDelta, float unscaledDelta);

 private:
  void ApplyAt(float elapsedInPlay);
  float duration_;
  const Object* target_;
  std::weak_ptr<void> targetToken_;
  bool hasTarget_;
  std::function<void()> capture_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_, onUpdate_;
  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;
  float delay_ = 0;
  int loops_ = 1;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool paused_ = false;
  bool started_ = false;
  bool captured_ = false;
  bool completed_ = false;
  bool killed_ = false;
  float elapsed_ = 0;  // since creation or restart, delay included
};

using TweenPtr = std::shared_ptr<Tween>;

// The world's tweens, advanced in the frame's tween phase.
class TweenSystem : public System {
 public:
  explicit TweenSystem(World& world) : world_(world) {}
  TweenPtr Add(TweenPtr tween);
  void KillTweensOf(const Object* target, bool complete = false);
  size_t Count() const { return tweens_.size(); }
  void OnPhase(Phase phase) override;

 private:
  World& world_;
  std::vector<TweenPtr> tweens_;
};

namespace tween {

TweenPtr Add(const Object* target, float duration, std::function<void()> capture, std::function<void(float)> apply);

// A generic value tween (float, Vector2, Vector3, Color) from getter() to end.
template <class T>
TweenPtr To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
            const Object* target = nullptr) {
  auto start = std::make_shared<T>();
  return Add(
      target, duration, [getter, start] { *start = getter(); },
      [setter, start, end](float e) { setter(*start + (end - *start) * e); });
}

TweenPtr Move(Transform& t, Vector3 end, float duration);
TweenPtr LocalMove(Transform& t, Vector3 end, float duration);
TweenPtr LocalMoveX(Transform& t, float end, float duration);
TweenPtr LocalMoveY(Transform& t, float end, float duration);
TweenPtr LocalMoveZ(Transform& t, float end, float duration);
TweenPtr MoveX(Transform& t, float end, float duration);
TweenPtr MoveY(Transform& t, float end, float duration);
// Turns the shortest way to the Euler angles.
TweenPtr Rotate(Transform& t, Vector3 endEuler, float duration);
TweenPtr LocalRotate(Transform& t, Vector3 endEuler, float duration);
TweenPtr Scale(Transform& t, Vector3 end, float duration);
TweenPtr Scale(Transform& t, float end, float duration);

void KillTweensOf(const Object* target, bool complete = false);

}  // namespace tween
}  // namespace engine
