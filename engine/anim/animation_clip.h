#pragma once
// Animation clips: keyframe tracks that move bones, and events that call methods at set times.
//
// A bone is a scene object under the animated object, named by its path from it
// ("Body/Neck/Head"; "" is the animated object itself). A track animates one property of
// one bone (local position, local rotation or local scale) by keys interpolated linearly;
// rotations interpolate along the shorter arc, so keys more than 180 degrees apart need a key
// between them. Before the first key a track holds the first value, after the last the last.
//
// Clip files (content/Animations/<name>.json, loaded by resource path "Animations/<name>"):
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "Body/Neck", "property": "rotation",        // position | rotation | scale
//                "keys": [[0, [0, 0, 0]], [0.5, [10, 0, 0]]]}],      // [seconds, value]
//    "events": [{"time": 0.5, "method": "Pause"},                    // optional "float" / "string"
//               {"time": 0.2, "method": "PlayWeaponFireAudio", "float": 0.8}]}
// Rotation values are Euler degrees [x, y, z] or a quaternion [x, y, z, w]. "length" defaults
// to the last key's time; "name" defaults to the last segment of the resource path (the name
// an override controller replaces, see animator_override.h). Times are clip seconds.
// Clips of models are loaded the same way by "<model path>#<animation name>"
// ("Models/Animals/Deer#walk", see engine/model/model.h).
//
// A malformed clip (a track without keys, keys out of time order, a value of the wrong size,
// a length that is not positive) is refused whole, with one "anim: ..." error line naming the
// asset and the fault.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

enum class TrackProperty { Position, Rotation, Scale };

struct ClipTrack {
  std::string path;  // bone path from the animated object
  TrackProperty property = TrackProperty::Position;
  std::vector<float> times;           // ascending clip seconds, one per key
  std::vector<Vector3> vectors;       // position or scale keys
  std::vector<Quaternion> rotations;  // rotation keys

  Vector3 SampleVector(float time) const;
  Quaternion SampleRotation(float time) const;
};

struct AnimationEvent {
  float time = 0;  // clip seconds
  std::string method;
  float number = 0;  // the optional float argument
  std::string text;  // the optional string argument
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds of one pass, > 0
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order

  // The clip at a resource path ("Animations/Deer/walk"), shared while in use. Null, with an
  // error line, when the file is missing or malformed. A clip file {"clip": "<path>"} stands
  // for the clip at that path ("Models/Fish/Salmon#swim", a model's own).
  static std::shared_ptr<AnimationClip> Load(std::string_view path);
  // Reads a clip from its JSON form; source names it in error lines. Null when malformed.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::ordered_json& json, std::string_view source);
  // The JSON form FromJson reads (content tools write generated clips with it).
  nlohmann::ordered_json ToJson() const;

  // What is wrong with the clip ("track 2 (Body/Neck): keys out of time order"), or "".
  std::string Problem() const;
};

}  // namespace engine
