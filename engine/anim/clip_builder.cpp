/*
 * Collects tracks and events in one clip through chained calls, then hands out a sorted, checked
 * copy. Each key method appends a track of its own; Swing and Bob compute sine keys with Wave and
 * pass them to Rotation and Position. Nothing is checked while collecting: Build sorts keys and
 * events, then asks the clip whether it has a problem.
 */
#include "engine/anim/clip_builder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Puts a track's keys in time order, keeping equal times in the order given.
void SortKeys(ClipTrack& t) {
  // Sorts indices rather than times, because the values sit in parallel lists that must move
  // along: times 1, 0, 0.5 give the order 1, 2, 0.
  std::vector<size_t> order(t.times.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return t.times[a] < t.times[b]; });
  ClipTrack sorted{t.path, t.property, {}, {}, {}};
  for (size_t i : order) {
    sorted.times.push_back(t.times[i]);
    // A track fills only the value list that suits its property, so the bounds tests skip the
    // empty one.
    if (i < t.vectors.size()) sorted.vectors.push_back(t.vectors[i]);
    if (i < t.rotations.size()) sorted.rotations.push_back(t.rotations[i]);
  }
  t = std::move(sorted);
}

}  // namespace

ClipBuilder::ClipBuilder(std::string name, float lengthSeconds) {
  clip_.name = std::move(name);
  clip_.length = lengthSeconds;
}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  clip_.loop = loop;
  return *this;
}

// The reference points into the track list and holds only until the next track is added.
ClipTrack& ClipBuilder::AddTrack(std::string path, TrackProperty property) {
  clip_.tracks.push_back({std::move(path), property, {}, {}, {}});
  return clip_.tracks.back();
}

ClipBuilder& ClipBuilder::Position(std::string path, const VectorKeys& keys) {
  ClipTrack& t = AddTrack(std::move(path), TrackProperty::Position);
  for (const auto& [time, v] : keys) t.times.push_back(time), t.vectors.push_back(v);
  return *this;
}

ClipBuilder& ClipBuilder::Scale(std::string path, const VectorKeys& keys) {
  ClipTrack& t = AddTrack(std::move(path), TrackProperty::Scale);
  for (const auto& [time, v] : keys) t.times.push_back(time), t.vectors.push_back(v);
  return *this;
}

ClipBuilder& ClipBuilder::Rotation(std::string path, const VectorKeys& eulerKeys) {
  ClipTrack& t = AddTrack(std::move(path), TrackProperty::Rotation);
  for (const auto& [time, euler] : eulerKeys)
    t.times.push_back(time), t.rotations.push_back(Quaternion::Euler(euler));
  return *this;
}

ClipBuilder& ClipBuilder::RotationQuaternions(std::string path, const QuaternionKeys& keys) {
  ClipTrack& t = AddTrack(std::move(path), TrackProperty::Rotation);
  for (const auto& [time, q] : keys) t.times.push_back(time), t.rotations.push_back(q.Normalized());
  return *this;
}

// Gives samples + 1 keys. With length 2, samples 4 and phase 0 the times are 0, 0.5, 1, 1.5 and 2,
// and the sine runs 0, 1, 0, -1, 0. Fewer than 2 samples are raised to 2.
ClipBuilder::VectorKeys ClipBuilder::Wave(Vector3 amplitude, float phase, Vector3 base, int samples) const {
  samples = std::max(samples, 2);
  VectorKeys keys;
  for (int i = 0; i <= samples; ++i) {
    float u = static_cast<float>(i % samples) / samples;  // the closing key repeats the first
    float s = std::sin(kTwoPi * (u + phase));
    keys.emplace_back(clip_.length * i / samples, base + amplitude * s);
  }
  return keys;
}

ClipBuilder& ClipBuilder::Swing(std::string path, Vector3 amplitudeDegrees, float phase, Vector3 baseDegrees,
                                int samples) {
  return Rotation(std::move(path), Wave(amplitudeDegrees, phase, baseDegrees, samples));
}

ClipBuilder& ClipBuilder::Bob(std::string path, Vector3 amplitude, float phase, Vector3 base, int samples) {
  return Position(std::move(path), Wave(amplitude, phase, base, samples));
}

ClipBuilder& ClipBuilder::Event(float time, std::string method, float number, std::string text) {
  clip_.events.push_back({time, std::move(method), number, std::move(text)});
  return *this;
}

// Works on a copy, so the builder keeps its keys as given and can be extended and built again.
std::shared_ptr<AnimationClip> ClipBuilder::Build() const {
  auto clip = std::make_shared<AnimationClip>(clip_);
  for (ClipTrack& t : clip->tracks) SortKeys(t);
  // Events at the same time stay in the order they were added.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (std::string problem = clip->Problem(); !problem.empty()) {
    log::Error("anim: built clip \"" + clip_.name + "\": " + problem);
    return nullptr;
  }
  return clip;
}

}  // namespace engine
