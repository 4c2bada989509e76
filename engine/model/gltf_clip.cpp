// glTF animations as animation clips on the model's node paths.

#include <tiny_gltf.h>

#include <algorithm>

#include "engine/model/detail/gltf_values.h"
#include "engine/model/model.h"

namespace engine::model::detail {

namespace {

// The extras a tool writes next to an animation: loop, length and events.
void ReadExtras(const tinygltf::Value& extras, AnimationClip& clip) {
  // Extras are optional: an entry that is absent or of the wrong type is skipped, and the clip
  // keeps the value it had.
  if (!extras.IsObject()) return;
  if (extras.Has("loop") && extras.Get("loop").IsBool()) clip.loop = extras.Get("loop").Get<bool>();
  // Replaces the length ReadClip took from the last key, so a clip can run on past its final key.
  if (extras.Has("length") && extras.Get("length").IsNumber())
    clip.length = static_cast<float>(extras.Get("length").GetNumberAsDouble());
  if (!extras.Has("events") || !extras.Get("events").IsArray()) return;
  const tinygltf::Value& list = extras.Get("events");
  for (size_t i = 0; i < list.ArrayLen(); ++i) {
    const tinygltf::Value& e = list.Get(static_cast<int>(i));
    if (!e.IsObject()) continue;
    // Fields that are missing or of the wrong type keep the event's defaults; the event is still
    // added.
    AnimationEvent event;
    if (e.Has("time") && e.Get("time").IsNumber()) event.time = static_cast<float>(e.Get("time").GetNumberAsDouble());
    if (e.Has("method") && e.Get("method").IsString()) event.method = e.Get("method").Get<std::string>();
    if (e.Has("float") && e.Get("float").IsNumber()) event.number = static_cast<float>(e.Get("float").GetNumberAsDouble());
    if (e.Has("string") && e.Get("string").IsString()) event.text = e.Get("string").Get<std::string>();
    clip.events.push_back(event);
  }
  // Puts events in time order whatever their order in the file. The stable sort keeps events with
  // equal times in the order they were written.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Key values of a sampler: one per key time (a cubic spline's tangents are dropped).
bool KeyValues(const tinygltf::Model& doc, const tinygltf::AnimationSampler& s, int components, size_t keys,
               std::vector<float>& values, std::string& problem) {
  if (!Floats(doc, s.output, components, values, problem)) return false;
  if (s.interpolation == "CUBICSPLINE") {
    // A cubic spline stores three entries per key: in-tangent, value, out-tangent. Two keys of 3
    // components need 18 floats, and the value of key 1 is floats 12 to 14. Checking the count
    // first keeps the copy below inside the array.
    if (values.size() != keys * 3 * components) return problem = "a cubic spline sampler has the wrong count", false;
    std::vector<float> middle;
    for (size_t k = 0; k < keys; ++k)
      middle.insert(middle.end(), values.begin() + (k * 3 + 1) * components, values.begin() + (k * 3 + 2) * components);
    values = std::move(middle);
  }
  // ReadClip indexes the values by key, so this equality is what keeps its reads in bounds.
  if (values.size() != keys * components) return problem = "a sampler's values do not match its key times", false;
  return true;
}

// A STEP sampler holds each value until the next key: a key of the old value at the new time.
template <class T>
void Steps(std::vector<float>& times, std::vector<T>& values) {
  // Times 0, 1, 2 with values A, B, C become times 0, 1, 1, 2, 2 with A, A, B, B, C. The doubled
  // times make each jump instant even when values are blended between keys; n keys become 2n - 1.
  std::vector<float> t;
  std::vector<T> v;
  for (size_t k = 0; k < times.size(); ++k) {
    if (k > 0) t.push_back(times[k]), v.push_back(values[k - 1]);
    t.push_back(times[k]), v.push_back(values[k]);
  }
  times = std::move(t), values = std::move(v);
}

}  // namespace

// Turns each translation, rotation or scale channel into one track, then settles the length,
// applies the extras and checks the whole clip. Any failure sets problem and returns null, so a
// partly read clip never reaches the caller.
std::shared_ptr<AnimationClip> ReadClip(const tinygltf::Model& doc, const tinygltf::Animation& animation,
                                        const Model& model, std::string& problem) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = animation.name;
  float last = 0;
  for (const tinygltf::AnimationChannel& channel : animation.channels) {
    const std::string& what = channel.target_path;
    if (what != "translation" && what != "rotation" && what != "scale") continue;  // morph weights
    // Both indices come from the document and are used as subscripts below, so they are checked
    // first.
    if (channel.target_node < 0 || channel.target_node >= static_cast<int>(model.nodes.size()) ||
        channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size()))
      return problem = "animation " + animation.name + " has a channel without node or sampler", nullptr;
    const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
    ClipTrack track;
    track.path = model.PathOf(channel.target_node);
    if (!Floats(doc, sampler.input, 1, track.times, problem)) return nullptr;
    // A rotation key is a quaternion of four floats; position and scale have three.
    const int components = what == "rotation" ? 4 : 3;
    std::vector<float> v;
    if (!KeyValues(doc, sampler, components, track.times.size(), v, problem)) return nullptr;
    for (size_t k = 0; k < track.times.size(); ++k) {
      const float* f = &v[k * components];
      // glTF is right-handed and the engine left-handed, so the x axis is mirrored. Positions
      // negate x, rotations keep x and w but negate y and z, and scales stay as they are. A
      // quarter turn about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
      if (what == "rotation")
        track.rotations.push_back(Quaternion{f[0], -f[1], -f[2], f[3]}.Normalized());
      else if (what == "translation")
        track.vectors.push_back({-f[0], f[1], f[2]});
      else
        track.vectors.push_back({f[0], f[1], f[2]});
    }
    track.property = what == "rotation" ? TrackProperty::Rotation
                     : what == "translation" ? TrackProperty::Position
                                              : TrackProperty::Scale;
    // Runs after the values are converted, because times and values must grow together.
    if (sampler.interpolation == "STEP") {
      if (what == "rotation") Steps(track.times, track.rotations);
      else Steps(track.times, track.vectors);
    }
    if (!track.times.empty()) last = std::max(last, track.times.back());
    clip->tracks.push_back(std::move(track));
  }
  clip->length = std::max(last, 1.0f / 30);  // a one-key pose still lasts a frame
  // Comes after the computed length, which the extras may override, and before the check, so that
  // the final length and events are checked too.
  ReadExtras(animation.extras, *clip);
  if (std::string p = clip->Problem(); !p.empty())
    return problem = "animation " + animation.name + ": " + p, nullptr;
  return clip;
}

}  // namespace engine::model::detail
