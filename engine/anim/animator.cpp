/*
 * Holds the set-up, parameters and state queries of an animator. SetController fills two lists
 * parallel to the controller's, one clip per state and one value per parameter, and every later
 * lookup indexes into them. SetOverride swaps clips in place, and Play writes the playback
 * position that the info getters read. Enabling and disabling the component joins it to or removes
 * it from the world's AnimationSystem.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/detail/pose_writer.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

const char* ParameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "float";
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  return !name.empty() && (stateName == name || stateName == FullStateName(name));
}

Animator::Animator() : pose_(std::make_unique<anim::detail::PoseWriter>()) {}

Animator::~Animator() {
  // The system holds a raw pointer, which must not outlive the animator.
  if (system_) system_->Remove(*this);
}

void Animator::Describe(FieldList<Animator>& f) {
  f.Field("controller", &Animator::controller_).Field("override", &Animator::override_);
  f.Field("speed", &Animator::speed);
}

// A fresh animator (read from content or copied) starts its controller, under its override.
void Animator::Awake() {
  // A state chosen before Awake, by SetController or Play, is kept instead of being restarted.
  if (current_.state >= 0) return;
  // The local pointer keeps the override alive, because SetController clears override_ before
  // SetOverride stores it again.
  if (std::shared_ptr<const AnimatorOverride> override = override_) {
    SetController(override->Base());
    SetOverride(std::move(override));
  } else if (controller_) {
    SetController(controller_);
  }
}

void Animator::OnEnable() {
  if (World* world = GetObject().GetWorld()) world->GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  if (system_) system_->Remove(*this);
}

// ---------------------------------------------------------------- controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  override_.reset();
  clips_.clear();
  values_.clear();
  if (controller_) {
    for (const AnimatorState& s : controller_->states) clips_.push_back(s.clip);
    for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
  }
  // The default state starts at time 0. State -1 marks an animator with nothing to play, and
  // InfoOf answers it with empty info.
  current_ = {controller_ ? controller_->defaultState : -1, 0};
  transition_ = -1;
  Rebind();
}

void Animator::SetOverride(std::shared_ptr<const AnimatorOverride> override) {
  if (!override) return SetController(nullptr);
  // SetController resets state, time and parameters, so it runs only when the base differs.
  if (override->Base() != controller_) SetController(override->Base());
  if (!controller_) return;
  // Playback time is kept in clip seconds, so a replacement of another length shifts the
  // normalised time: 0.5 s into a 1 s clip reads 0.5, and with a 2 s clip it reads 0.25.
  for (size_t i = 0; i < controller_->states.size(); ++i)
    clips_[i] = override->ClipFor(controller_->states[i]);
  override_ = std::move(override);
  Rebind();
}

void Animator::Rebind() {
  // Marking the pose dirty along with clearing the bindings requests a new write even if no time
  // passes.
  pose_->Clear();
  poseDirty_ = true;
}

// ---------------------------------------------------------------- parameters

int Animator::Parameter(std::string_view name, ParameterType type) const {
  // Without a controller the result is -1 with no warning; setters then do nothing and getters
  // return false or 0.
  if (!controller_) return -1;
  int index = controller_->FindParameter(name);
  if (index < 0) {
    ReportOnce("parameter " + std::string(name), "has no parameter \"" + std::string(name) + "\"");
  } else if (controller_->parameters[index].type != type) {
    ReportOnce("parameter " + std::string(name), "parameter \"" + std::string(name) + "\" is a " +
                                                     ParameterTypeName(controller_->parameters[index].type) +
                                                     ", not a " + ParameterTypeName(type));
    // A parameter of the wrong type is treated like a missing one, so a float setter cannot change
    // a trigger's value.
    index = -1;
  }
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values_[i] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, ParameterType::Bool); i >= 0) values_[i] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, ParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, ParameterType::Float); i >= 0) values_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, ParameterType::Float);
  return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, ParameterType::Int); i >= 0) values_[i] = value;
}

int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

// ---------------------------------------------------------------- state

double Animator::ClipLength(int state) const {
  // A state without a clip counts as one second long, which gives the normalised time a divisor.
  const auto& clip = clips_[state];
  return clip ? clip->length : 1.0;
}

double Animator::StateSpeed(int state) const {
  const AnimatorState& s = controller_->states[state];
  // A negative speedParameter means there is none, and the factor is 1. Speed 2 with a parameter
  // value of 0.5 gives 1.
  return s.speed * (s.speedParameter >= 0 ? values_[s.speedParameter] : 1.0);
}

// For a 2 s clip at speed 0.5 with 3 s of clip time played, normalizedTime is 3 / 2 = 1.5 and
// length is 2 / 0.5 = 4 seconds.
AnimatorStateInfo Animator::InfoOf(const Playback& playback) const {
  if (!controller_ || playback.state < 0) return {};
  double length = ClipLength(playback.state);
  double stateSpeed = StateSpeed(playback.state);
  AnimatorStateInfo info;
  info.name = controller_->states[playback.state].name;
  info.normalizedTime = static_cast<float>(playback.time / length);
  // Speed 0 would divide by zero, so the plain clip length is reported; the absolute value keeps
  // the length positive for reversed states.
  info.length = static_cast<float>(stateSpeed != 0 ? length / std::abs(stateSpeed) : length);
  info.speed = static_cast<float>(stateSpeed);
  info.loop = clips_[playback.state] && clips_[playback.state]->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  CheckLayer(layer);
  return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  CheckLayer(layer);
  // transition_ decides, not next_, because Play ends a transition without clearing next_.
  return transition_ >= 0 ? InfoOf(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  CheckLayer(layer);
  return transition_ >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  CheckLayer(layer);
  if (transition_ < 0) return {};
  float duration = controller_->transitions[transition_].duration;
  AnimatorTransitionInfo info;
  info.name = FullStateName(controller_->states[current_.state].name) + " -> " +
              FullStateName(controller_->states[next_.state].name);
  // With 0.1 s elapsed of a 0.4 s duration this gives 0.25. The cap at 1 covers an elapsed time
  // beyond the duration.
  info.normalizedTime =
      duration > 0 ? static_cast<float>(std::min(1.0, transitionElapsed_ / duration)) : 1.0f;
  return info;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  CheckLayer(layer);
  if (!controller_)
    return ReportOnce("play", "cannot play \"" + std::string(state) + "\" without a controller");
  int index = controller_->FindState(state);
  if (index < 0)
    return ReportOnce("state " + std::string(state), "has no state \"" + std::string(state) + "\"");
  // An infinite or NaN start would make the playback time unusable from then on, so it becomes 0.
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  // Converts passes to clip seconds: 0.5 in a 2 s clip starts at 1 s. The time is not wrapped
  // here.
  current_ = {index, normalizedTime * ClipLength(index)};
  transition_ = -1;
  poseDirty_ = true;
}

// ---------------------------------------------------------------- reports

void Animator::CheckLayer(int layer) const {
  if (layer != 0 && layer != -1)
    ReportOnce("layer", "has only the base layer (asked for layer " + std::to_string(layer) + ")");
}

// Keys already reported stay in reported_ even when the controller changes, so a warning is not
// repeated under the new one. A missing parameter and one of the wrong type share a key by name,
// so only the first of the two is logged. The list is mutable because const getters report too.
void Animator::ReportOnce(const std::string& key, const std::string& message) const {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  std::string source = controller_ ? " (" + controller_->source + ")" : "";
  log::Warning("anim: animator \"" + Name() + "\" " + message + source);
}

}  // namespace engine
