#pragma once
// Writes sampled clips onto the bones under an animated object.
//
// Bones are found by path the first time a clip is written and remembered per clip (a bone
// destroyed later is skipped); a path with no object is reported once per clip. Each bone's
// local placement at that first lookup is its rest pose, which a cross-fade blends toward
// for properties only one of the two clips animates. Properties no playing clip animates are
// left as they are.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {
class SceneObject;
struct AnimationClip;
}  // namespace engine

namespace engine::anim::detail {

class PoseWriter {
 public:
  void Clear();
  // The clip's pose at time (clip seconds, already wrapped or clamped into the clip).
  void Write(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip, float time);
  // The cross-fade from a (at timeA) to b (at timeB); weight 0 is a, 1 is b.
  void Blend(SceneObject& root, const std::shared_ptr<const AnimationClip>& a, float timeA,
             const std::shared_ptr<const AnimationClip>& b, float timeB, float weight);

 private:
  struct Bone {
    Ref<SceneObject> object;
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale;
  };
  struct Binding {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> bones;  // per track: index into bones_, -1 when missing
  };
  // For a cross-fade: per track of a, the track of b on the same bone and property (or -1),
  // and per track of b whether a has one.
  struct Pairing {
    const AnimationClip* a = nullptr;
    const AnimationClip* b = nullptr;
    std::vector<int> partnerOfA;
    std::vector<bool> bPaired;
  };

  const Binding& BindingFor(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip);
  int BoneFor(SceneObject& root, const std::string& path);
  const Pairing& PairingFor(const AnimationClip& a, const AnimationClip& b);

  std::vector<Bone> bones_;
  std::deque<Binding> bindings_;  // a deque: references stay valid as bindings are added
  Pairing pairing_;
};

}  // namespace engine::anim::detail
