#pragma once
// Clips made in code, for content tools that generate walk cycles, wing beats, tail swims and
// gun raise, recoil and reload moves:
//
//   std::shared_ptr<AnimationClip> walk = ClipBuilder("walk", 1.0f).Loop()
//       .Swing("Body/LegFL", {25, 0, 0})          // a sine swing, one period per pass
//       .Swing("Body/LegFR", {25, 0, 0}, 0.5f)    // half a period later
//       .Rotation("Body/Neck", {{0, {5, 0, 0}}, {0.5f, {-5, 0, 0}}, {1, {5, 0, 0}}})
//       .Event(0.5f, "FootStep")
//       .Build();
//   file << walk->ToJson().dump(1);               // a tool writes it as generated content
//
// Times are clip seconds; keys may be given in any order. Rotations are Euler degrees
// (engine order Z, X, Y) or quaternions; neighbouring keys turn the shorter way.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

class ClipBuilder {
 public:
  using VectorKeys = std::vector<std::pair<float, Vector3>>;
  using QuaternionKeys = std::vector<std::pair<float, Quaternion>>;

  ClipBuilder(std::string name, float lengthSeconds);

  ClipBuilder& Loop(bool loop = true);
  ClipBuilder& Position(std::string path, const VectorKeys& keys);
  ClipBuilder& Rotation(std::string path, const VectorKeys& eulerKeys);
  ClipBuilder& RotationQuaternions(std::string path, const QuaternionKeys& keys);
  ClipBuilder& Scale(std::string path, const VectorKeys& keys);
  // A sine motion over one pass: base + amplitude * sin(2 pi (t / length + phase)), sampled
  // at samples keys plus a closing key equal to the first, so a looping clip joins smoothly.
  ClipBuilder& Swing(std::string path, Vector3 amplitudeDegrees, float phase = 0, Vector3 baseDegrees = {},
                     int samples = 12);
  ClipBuilder& Bob(std::string path, Vector3 amplitude, float phase = 0, Vector3 base = {}, int samples = 12);
  ClipBuilder& Event(float time, std::string method, float number = 0, std::string text = {});

  // The clip; null, with an "anim: ..." error line naming it, when malformed (a track without
  // keys, a length that is not positive).
  std::shared_ptr<AnimationClip> Build() const;

 private:
  VectorKeys Wave(Vector3 amplitude, float phase, Vector3 base, int samples) const;
  ClipTrack& AddTrack(std::string path, TrackProperty property);
  AnimationClip clip_;
};

}  // namespace engine
