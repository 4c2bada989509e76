// One update of an animator: time, transitions, pose, events.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/detail/pose_writer.h"
#include "engine/core/messages.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

// Frame times are floats: fifty frames of 0.02 s add up to a hair under one second. Exit times
// and transition ends allow for that, so a 0.2 s fade at 50 fps takes exactly ten frames.
constexpr double kTimeSlack = 1e-6;

// The sampling time inside the clip for time since the state started.
float ClipTime(const AnimationClip& clip, double time) {
  if (clip.loop) {
    double wrapped = std::fmod(time, static_cast<double>(clip.length));
    return static_cast<float>(wrapped < 0 ? wrapped + clip.length : wrapped);
  }
  return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(clip.length)));
}

// Whether an exit time is reached in this step: a looping state with an exit time below 1
// reaches it once per pass, in the step that passes it; otherwise it is reached from then on.
bool ExitReached(float exitTime, bool loop, double from, double to) {
  if (!loop || exitTime >= 1) return to + kTimeSlack >= exitTime;
  double firstAtOrAfter = std::ceil(from - exitTime - kTimeSlack) + exitTime;
  return firstAtOrAfter < to + kTimeSlack;
}

bool ConditionHolds(const TransitionCondition& c, double v) {
  switch (c.mode) {
    case ConditionMode::If:
      return v != 0;
    case ConditionMode::IfNot:
      return v == 0;
    case ConditionMode::Greater:
      return v > c.threshold;
    case ConditionMode::Less:
      return v < c.threshold;
    case ConditionMode::Equals:
      return v == c.threshold;
    case ConditionMode::NotEquals:
      return v != c.threshold;
  }
  return false;
}

}  // namespace

void Animator::Advance(float gameSeconds) {
  if (!controller_ || current_.state < 0) return;
  const double seconds = static_cast<double>(gameSeconds) * speed;
  StepSpan step = AdvancePlayback(current_, seconds);
  if (transition_ >= 0) {
    step = AdvancePlayback(next_, seconds);
    transitionElapsed_ += seconds;
    if (transitionElapsed_ + kTimeSlack >= controller_->transitions[transition_].duration) {
      current_ = next_;
      transition_ = -1;
    }
  }
  if (transition_ < 0) TryStartTransition(step);
  // A paused animator (time scale 0) leaves its bones to whoever else moves them.
  if (seconds != 0 || transition_ >= 0) poseDirty_ = true;
  if (poseDirty_) WritePose();
  FireEvents();
}

Animator::StepSpan Animator::AdvancePlayback(Playback& playback, double seconds) {
  const double length = ClipLength(playback.state);
  const double from = playback.time;
  playback.time += seconds * StateSpeed(playback.state);
  if (const auto& clip = clips_[playback.state]) CollectEvents(*clip, from, playback.time);
  return {from / length, playback.time / length};
}

void Animator::CollectEvents(const AnimationClip& clip, double from, double to) {
  if (clip.events.empty() || from == to) return;
  const bool forward = to > from;
  // Forward an event fires when its time is in [from, to), backward in (to, from]: a step
  // ending exactly on an event leaves it to the next step.
  auto passed = [&](double t) { return forward ? (from <= t && t < to) : (to < t && t <= from); };
  const double length = clip.length;
  double lastPass = clip.loop ? std::floor(std::max(from, to) / length) : 0;
  double firstPass = clip.loop ? std::floor(std::min(from, to) / length) - 1 : 0;
  firstPass = std::max(firstPass, lastPass - 64);  // a huge step fires at most the last passes
  for (double pass = firstPass; pass <= lastPass; ++pass)
    for (const AnimationEvent& e : clip.events)
      if (passed(pass * length + e.time)) events_.push_back(e);
}

void Animator::TryStartTransition(StepSpan step) {
  const auto& transitions = controller_->transitions;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < transitions.size(); ++i) {
      const AnimatorTransition& t = transitions[i];
      bool fromAny = t.from == AnimatorTransition::kAnyState;
      if (pass == 0 ? !fromAny : t.from != current_.state) continue;
      if (fromAny && !t.canTransitionToSelf && t.to == current_.state) continue;
      if (!Holds(t, step)) continue;
      StartTransition(static_cast<int>(i));
      return;
    }
}

bool Animator::Holds(const AnimatorTransition& t, StepSpan step) const {
  if (t.exitTime) {
    const auto& clip = clips_[current_.state];
    if (!ExitReached(*t.exitTime, clip && clip->loop, step.from, step.to)) return false;
  }
  return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const TransitionCondition& c) {
    return ConditionHolds(c, values_[c.parameter]);
  });
}

void Animator::StartTransition(int index) {
  const AnimatorTransition& t = controller_->transitions[index];
  for (const TransitionCondition& c : t.conditions)
    if (controller_->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
  transition_ = index;
  next_ = {t.to, t.offset * ClipLength(t.to)};
  transitionElapsed_ = 0;
}

void Animator::WritePose() {
  poseDirty_ = false;
  const auto& from = clips_[current_.state];
  const auto& to = transition_ >= 0 ? clips_[next_.state] : nullptr;
  SceneObject& root = GetObject();
  if (from && to) {
    float duration = controller_->transitions[transition_].duration;
    float weight = duration > 0 ? static_cast<float>(std::min(1.0, transitionElapsed_ / duration)) : 1.0f;
    pose_->Blend(root, from, ClipTime(*from, current_.time), to, ClipTime(*to, next_.time), weight);
  } else if (transition_ >= 0) {
    // A fade into or out of a state without a clip: the clip that exists holds the pose.
    if (from) pose_->Write(root, from, ClipTime(*from, current_.time));
    if (to) pose_->Write(root, to, ClipTime(*to, next_.time));
  } else if (from) {
    pose_->Write(root, from, ClipTime(*from, current_.time));
  }
}

void Animator::FireEvents() {
  if (events_.empty()) return;
  // Handlers may advance or reconfigure this animator: fire from a list of our own.
  std::vector<AnimationEvent> firing;
  firing.swap(events_);
  for (const AnimationEvent& e : firing) CallMethod(GetObject(), e.method, e.text, e.number);
  firing.clear();
  if (events_.empty()) events_.swap(firing);
}

}  // namespace engine
