/*
 * Samples keyframe tracks at a given time and checks clips for faults. Both samplers ask FindSpan
 * for a key and a weight, then blend that key with its successor. Sampling does not check that the
 * key and value lists match in length; Problem does, so a clip should pass it before being
 * sampled.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/detail/clip_loading.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Index of the key at or before time, and the weight toward the next key.
struct KeySpan {
  size_t index;
  float weight;
};

// Times outside the keys clamp to the first or last key with weight 0. With keys at 0, 0.5 and 1,
// time 0.75 finds next = 2, so the result is index 1 and weight 0.25 / 0.5 = 0.5.
KeySpan FindSpan(const std::vector<float>& times, float time) {
  if (times.size() < 2 || time <= times.front()) return {0, 0};
  if (time >= times.back()) return {times.size() - 1, 0};
  size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
  size_t i = next - 1;
  float span = times[next] - times[i];
  return {i, span > 0 ? (time - times[i]) / span : 0};
}

bool Finite(float v) { return std::isfinite(v); }

std::string TrackProblem(const ClipTrack& t) {
  size_t values = t.property == TrackProperty::Rotation ? t.rotations.size() : t.vectors.size();
  if (t.times.empty()) return "has no keys";
  if (values != t.times.size())
    return "has " + std::to_string(t.times.size()) + " key times for " + std::to_string(values) + " values";
  // Checked before the order, because comparisons with NaN are always false and would make the
  // sort test meaningless. Equal neighbouring times pass.
  if (!std::all_of(t.times.begin(), t.times.end(), Finite)) return "has a key time that is not a number";
  if (!std::is_sorted(t.times.begin(), t.times.end())) return "has keys out of time order";
  return "";
}

}  // namespace

Vector3 ClipTrack::SampleVector(float time) const {
  if (vectors.empty()) return {};
  KeySpan s = FindSpan(times, time);
  // Weight 0 must return here: at the last key, index + 1 would be past the end.
  if (s.weight == 0) return vectors[s.index];
  return Vector3::Lerp(vectors[s.index], vectors[s.index + 1], s.weight);
}

Quaternion ClipTrack::SampleRotation(float time) const {
  if (rotations.empty()) return Quaternion::Identity();
  KeySpan s = FindSpan(times, time);
  if (s.weight == 0) return rotations[s.index];
  return Quaternion::Lerp(rotations[s.index], rotations[s.index + 1], s.weight);
}

std::string AnimationClip::Problem() const {
  if (!Finite(length) || length <= 0) return "length is not positive (" + std::to_string(length) + ")";
  for (size_t i = 0; i < tracks.size(); ++i) {
    std::string p = TrackProblem(tracks[i]);
    if (!p.empty()) return "track " + std::to_string(i) + " (" + tracks[i].path + ") " + p;
  }
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].method.empty()) return "event " + std::to_string(i) + " names no method";
    if (!Finite(events[i].time)) return "event " + std::to_string(i) + " has a time that is not a number";
  }
  return "";
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
  std::string problem;
  std::shared_ptr<AnimationClip> clip = anim::detail::LoadClip(path, problem);
  if (!clip) log::Error("anim: " + problem);
  return clip;
}

}  // namespace engine
