/*
 * Turns the tracks of one or two clips into local transforms on the bones below a root object.
 * Write and Blend first go through BindingFor, which resolves track paths to indices into bones_
 * and captures rest poses; Blend then asks PairingFor which tracks of the two clips meet on the
 * same bone and property. Bindings are looked up by clip alone, not by root, so Clear has to run
 * before a writer is used with a different root.
 */
#include "engine/anim/detail/pose_writer.h"

#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine::anim::detail {

namespace {

// A sampled property value: vector for position and scale, rotation for rotation.
struct Value {
  Vector3 vector;
  Quaternion rotation;
};

Value Sample(const ClipTrack& track, float time) {
  if (track.property == TrackProperty::Rotation) return {{}, track.SampleRotation(time)};
  return {track.SampleVector(time), {}};
}

Value Mix(TrackProperty p, const Value& a, const Value& b, float w) {
  if (p == TrackProperty::Rotation) return {{}, Quaternion::Lerp(a.rotation, b.rotation, w)};
  return {Vector3::Lerp(a.vector, b.vector, w), {}};
}

void Apply(Transform& t, TrackProperty p, const Value& v) {
  switch (p) {
    case TrackProperty::Position:
      t.SetLocalPosition(v.vector);
      break;
    case TrackProperty::Rotation:
      t.SetLocalRotation(v.rotation);
      break;
    case TrackProperty::Scale:
      t.SetLocalScale(v.vector);
      break;
  }
}

}  // namespace

// All three go together: bindings_ holds indices into bones_, and pairing_ holds raw clip pointers
// that stay valid only because bindings_ owns those clips. After this the next lookup takes
// whatever pose a bone then has as its rest pose.
void PoseWriter::Clear() {
  bones_.clear();
  bindings_.clear();
  pairing_ = {};
}

int PoseWriter::BoneFor(SceneObject& root, const std::string& path) {
  SceneObject* object = path.empty() ? &root : root.Find(path);
  if (!object) return -1;
  // Clips that reach the same object share one entry, so the rest pose stays the one captured
  // before this writer first moved the bone.
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].object.Get() == object) return static_cast<int>(i);
  const Transform& t = object->GetTransform();
  bones_.push_back({object, t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
  return static_cast<int>(bones_.size()) - 1;
}

const PoseWriter::Binding& PoseWriter::BindingFor(SceneObject& root,
                                                  const std::shared_ptr<const AnimationClip>& clip) {
  for (const Binding& b : bindings_)
    if (b.clip == clip) return b;
  Binding binding{clip, {}};
  for (const ClipTrack& track : clip->tracks) {
    // A missing bone still gets its -1, which keeps bones parallel to clip->tracks; Write and
    // Blend index both with the same i. The clip's track list must therefore not change once it is
    // bound.
    binding.bones.push_back(BoneFor(root, track.path));
    if (binding.bones.back() < 0)
      log::Warning("anim: \"" + root.Name() + "\" has no bone \"" + track.path + "\" for clip \"" +
                   clip->name + "\"");
  }
  bindings_.push_back(std::move(binding));
  return bindings_.back();
}

const PoseWriter::Pairing& PoseWriter::PairingFor(const AnimationClip& a, const AnimationClip& b) {
  // Only the latest pair is kept, enough for a fade that runs over many frames. Comparing
  // addresses works because both clips are held by bindings_, so neither address can be reused by
  // another clip.
  if (pairing_.a == &a && pairing_.b == &b) return pairing_;
  pairing_ = {&a, &b, std::vector<int>(a.tracks.size(), -1), std::vector<bool>(b.tracks.size(), false)};
  // If a animates Body position and Body rotation and b only Body rotation, partnerOfA becomes
  // {-1, 0} and bPaired {true}. The bPaired test stops a duplicate track in a from claiming the
  // same track of b twice.
  for (size_t i = 0; i < a.tracks.size(); ++i)
    for (size_t j = 0; j < b.tracks.size(); ++j)
      if (!pairing_.bPaired[j] && a.tracks[i].property == b.tracks[j].property &&
          a.tracks[i].path == b.tracks[j].path) {
        pairing_.partnerOfA[i] = static_cast<int>(j);
        pairing_.bPaired[j] = true;
        break;
      }
  return pairing_;
}

void PoseWriter::Write(SceneObject& root, const std::shared_ptr<const AnimationClip>& clip, float time) {
  const Binding& binding = BindingFor(root, clip);
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    if (binding.bones[i] < 0) continue;
    SceneObject* bone = bones_[binding.bones[i]].object.Get();
    if (!bone) continue;
    const ClipTrack& track = clip->tracks[i];
    Apply(bone->GetTransform(), track.property, Sample(track, time));
  }
}

void PoseWriter::Blend(SceneObject& root, const std::shared_ptr<const AnimationClip>& a, float timeA,
                       const std::shared_ptr<const AnimationClip>& b, float timeB, float weight) {
  const std::vector<int>& bonesA = BindingFor(root, a).bones;
  const std::vector<int>& bonesB = BindingFor(root, b).bones;
  const Pairing& pairing = PairingFor(*a, *b);
  // Fills both halves of the Value; Mix reads just the one that fits the property, so the position
  // returned for a rotation track is ignored.
  auto rest = [this](int bone, TrackProperty p) -> Value {
    const Bone& r = bones_[bone];
    return {p == TrackProperty::Scale ? r.restScale : r.restPosition, r.restRotation};
  };
  for (size_t i = 0; i < a->tracks.size(); ++i) {
    SceneObject* bone = bonesA[i] < 0 ? nullptr : bones_[bonesA[i]].object.Get();
    if (!bone) continue;
    const ClipTrack& track = a->tracks[i];
    int j = pairing.partnerOfA[i];
    // Without a partner the bone fades from a's value to its rest pose: x 4 with rest x 0 at
    // weight 0.25 gives 3.
    Value to = j >= 0 ? Sample(b->tracks[j], timeB) : rest(bonesA[i], track.property);
    Apply(bone->GetTransform(), track.property, Mix(track.property, Sample(track, timeA), to, weight));
  }
  for (size_t j = 0; j < b->tracks.size(); ++j) {
    // Paired tracks were written by the first loop; writing them again here would replace the
    // blend of both clips with a blend from the rest pose.
    SceneObject* bone = bonesB[j] < 0 || pairing.bPaired[j] ? nullptr : bones_[bonesB[j]].object.Get();
    if (!bone) continue;
    const ClipTrack& track = b->tracks[j];
    Apply(bone->GetTransform(), track.property,
          Mix(track.property, rest(bonesB[j], track.property), Sample(track, timeB), weight));
  }
}

}  // namespace engine::anim::detail
