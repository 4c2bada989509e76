#pragma once
// The Animator component: runs a controller's state machine on a scene object and moves the
// bones under it (registered as "Animator"; set-up fields "controller", "override" and "speed"):
//
//   {"type": "Animator", "controller": "Animators/GroundAnimal", "speed": 1}
//   {"type": "Animator", "override": "Animators/SharkSwim"}   (see animator_override.h)
//
// Every frame, in the world's animation phase, the AnimationSystem advances each active and
// enabled animator by the scaled frame time times its speed, so slow motion slows it. A
// disabled animator (or one on an inactive object) does nothing, and keeps its state and
// parameters for when it is enabled again. A copy made by Instantiate starts the original's
// controller afresh, under the original's override when it has one (set in content or by
// SetOverride).
//
// One update of an animator: the current state's time advances by the frame time times the
// state's speed (times its speed parameter). During a transition the destination advances
// too, the pose is the cross-fade of both by the transition's progress, and the current state
// is still the source until the transition's duration has passed; then the destination
// becomes current. With no transition running, the transitions are tried (see
// animator_controller.h); one that holds starts, consuming the triggers it tests. So a
// transition reports being in transition from the update that starts it, also one of zero
// duration, which ends on the next update. Triggers stay set until a transition consumes them
// or ResetTrigger clears them. While no time passes (time scale 0) transitions are still tried
// but, outside a transition, the pose is not written again, so code may hold bones meanwhile.
//
// Events: each event of a playing clip fires once each time its clip time is passed, across
// loop wraps too (a frame ending exactly on an event's time fires it on the next frame, once),
// by calling its method on the components of this animator's object (engine::CallMethod), after
// the update's pose is written. Handlers may call back into the animator; what they change
// shows from the next update.
//
// Only the base layer exists: layer 0 and -1 mean it; other layers are misuse, reported once
// and treated as the base layer. Misuse (an unknown parameter or state, a parameter of
// another type) is reported once per name with an "anim: ..." warning and otherwise ignored.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_override.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class AnimationSystem;
namespace anim::detail {
class PoseWriter;
}

struct AnimatorStateInfo {
  std::string name;          // "idel"; "" when the animator has no controller
  float normalizedTime = 0;  // passes so far: 2.25 is a quarter into the third pass (not wrapped)
  float length = 0;          // seconds one pass takes at the state's speed
  float speed = 0;           // the state's speed times its speed parameter
  bool loop = false;
  // Matches "idel" and "Base Layer.idel".
  bool IsName(std::string_view stateName) const;
};

struct AnimatorTransitionInfo {
  std::string name;          // "Base Layer.idel -> Base Layer.walk"; "" when not in transition
  float normalizedTime = 0;  // progress 0..1 over the duration (1 for a zero duration)
  bool IsName(std::string_view fullName) const { return !name.empty() && name == fullName; }
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Playback speed of the whole animator (1 = normal); multiplies the frame time.
  float speed = 1;

  static void Describe(FieldList<Animator>& f);

  // Starts the controller from its default state with default parameters; null stops the
  // animator (it then does nothing).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // Plays the override's base with its clips replaced. With the base already running, the
  // state, time and parameters are kept.
  void SetOverride(std::shared_ptr<const AnimatorOverride> override);
  const AnimatorController* Controller() const { return controller_.get(); }
  const AnimatorOverride* Override() const { return override_.get(); }

  // ---- parameters ----
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // ---- state ----
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // The destination of the running transition (empty info when none).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer = 0) const;
  // Jumps to the state ("Reload" or "Base Layer.Reload") at a normalised time, ending any
  // transition; the state is current at once, its pose shows from the next update. A looping
  // clip wraps (13.25 plays a quarter in), a one-shot clip holds its end.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);

  // Advances by gameSeconds (times speed) and writes the pose; the AnimationSystem calls it.
  void Advance(float gameSeconds);
  // Forgets which scene objects are the bones, so a changed hierarchy is looked up again.
  void Rebind();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Playback {
    int state = -1;
    double time = 0;  // clip seconds since the state started (not wrapped)
  };
  struct StepSpan {
    double from = 0, to = 0;  // normalised times before and after the step
  };

  // playback (animator_playback.cpp)
  StepSpan AdvancePlayback(Playback& playback, double seconds);
  void CollectEvents(const AnimationClip& clip, double from, double to);
  void TryStartTransition(StepSpan step);
  bool Holds(const AnimatorTransition& t, StepSpan step) const;
  void StartTransition(int index);
  void WritePose();
  void FireEvents();

  // helpers (animator.cpp)
  double ClipLength(int state) const;
  double StateSpeed(int state) const;
  AnimatorStateInfo InfoOf(const Playback& playback) const;
  int Parameter(std::string_view name, ParameterType type) const;
  void CheckLayer(int layer) const;
  void ReportOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;     // also the set-up field "controller"
  std::shared_ptr<const AnimatorOverride> override_;         // also the set-up field "override"
  std::vector<std::shared_ptr<const AnimationClip>> clips_;  // per state, overrides applied
  std::vector<double> values_;                               // per parameter
  Playback current_;
  int transition_ = -1;           // index of the running transition, or -1
  Playback next_;                 // its destination
  double transitionElapsed_ = 0;  // animator seconds since the transition started
  bool poseDirty_ = true;
  std::vector<AnimationEvent> events_;  // collected during an update, fired after the pose
  std::unique_ptr<anim::detail::PoseWriter> pose_;
  mutable std::vector<std::string> reported_;
  AnimationSystem* system_ = nullptr;
  int systemSlot_ = -1;
};

}  // namespace engine
