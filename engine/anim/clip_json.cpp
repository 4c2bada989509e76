// The JSON form of clips: reading (with the first fault named), writing, and loading by path.
#include <optional>

#include "engine/anim/animation_clip.h"
#include "engine/anim/detail/asset_cache.h"
#include "engine/anim/detail/clip_loading.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Thrown inside the reader only, caught at its boundary and turned into the problem text.
struct Malformed {
  // Reads on from the clip's name, which ParseClip puts in front, as in "track 2 is not an
  // object".
  std::string what;
};

// "Animations/Deer/walk" gives "walk"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Also catches absent fields: callers pass a null value for those, which is not a number. Checking
// first lets the message say where the fault is.
float ReadNumber(const Json& j, const std::string& what) {
  if (!j.is_number()) throw Malformed{what + " is not a number"};
  return j.get<float>();
}

// Takes a list of any size, even an empty one; the caller judges the count.
std::vector<float> ReadNumbers(const Json& j, const std::string& what) {
  if (!j.is_array()) throw Malformed{what + " is not a list of numbers"};
  std::vector<float> out;
  for (const Json& v : j) out.push_back(ReadNumber(v, what));
  return out;
}

// The match is exact and case-sensitive. These names must stay the same as those in PropertyName,
// or clips written by ToJson could not be read back.
std::optional<TrackProperty> PropertyNamed(const std::string& name) {
  if (name == "position") return TrackProperty::Position;
  if (name == "rotation") return TrackProperty::Rotation;
  if (name == "scale") return TrackProperty::Scale;
  return std::nullopt;
}

const char* PropertyName(TrackProperty p) {
  switch (p) {
    case TrackProperty::Position:
      return "position";
    case TrackProperty::Rotation:
      return "rotation";
    case TrackProperty::Scale:
      return "scale";
  }
  return "position";
}

// Three numbers are Euler angles for a rotation and a vector otherwise; four are a quaternion in
// x, y, z, w order and fit only a rotation. So [0.5, [0, 90, 0]] in a rotation track is a turn
// given in angles at 0.5 s. Each key that passes adds one time and one value, which keeps the
// lists parallel; a throw part way abandons the whole clip, so no uneven track gets out.
void ReadKey(const Json& key, ClipTrack& track, const std::string& where) {
  if (!key.is_array() || key.size() != 2) throw Malformed{where + " is not [time, value]"};
  track.times.push_back(ReadNumber(key[0], where + " time"));
  std::vector<float> v = ReadNumbers(key[1], where + " value");
  bool rotation = track.property == TrackProperty::Rotation;
  if (v.size() == 3 && rotation)
    track.rotations.push_back(Quaternion::Euler(v[0], v[1], v[2]));
  else if (v.size() == 4 && rotation)
    track.rotations.push_back(Quaternion{v[0], v[1], v[2], v[3]}.Normalized());
  else if (v.size() == 3)
    track.vectors.push_back({v[0], v[1], v[2]});
  else
    throw Malformed{where + " value has " + std::to_string(v.size()) + " numbers"};
}

ClipTrack ReadTrack(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Malformed{where + " is not an object"};
  ClipTrack track;
  // A missing path reads as empty, while one of another type makes the JSON library throw, which
  // ParseClip also catches.
  track.path = j.value("path", "");
  std::optional<TrackProperty> property = PropertyNamed(j.value("property", ""));
  if (!property) throw Malformed{where + " has no property position, rotation or scale"};
  track.property = *property;
  // Missing keys become a null value, so they fail the list test below with the same message as an
  // empty list.
  const Json& keys = j.contains("keys") ? j["keys"] : Json();
  if (!keys.is_array() || keys.empty()) throw Malformed{where + " (" + track.path + ") has no keys"};
  for (size_t k = 0; k < keys.size(); ++k) ReadKey(keys[k], track, where + " key " + std::to_string(k));
  return track;
}

AnimationEvent ReadEvent(const Json& j, const std::string& where) {
  if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
    throw Malformed{where + " names no method"};
  AnimationEvent e;
  e.method = j["method"].get<std::string>();
  // The time is required, since a missing one arrives as null and is refused; "float" and "string"
  // may be left out.
  e.time = ReadNumber(j.contains("time") ? j["time"] : Json(), where + " time");
  if (j.contains("float")) e.number = ReadNumber(j["float"], where + " float");
  if (j.contains("string")) {
    if (!j["string"].is_string()) throw Malformed{where + " string is not a string"};
    e.text = j["string"].get<std::string>();
  }
  return e;
}

AnimationClip ReadClip(const Json& j, std::string_view source) {
  if (!j.is_object()) throw Malformed{"is not a JSON object"};
  AnimationClip clip;
  // A name that is missing or not a string falls back to the end of the source path instead of
  // failing the clip.
  clip.name =
      j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : LastSegment(source);
  clip.loop = j.value("loop", false);
  const Json& tracks = j.contains("tracks") ? j["tracks"] : Json::array();
  if (!tracks.is_array()) throw Malformed{"tracks is not a list"};
  // Supplies the length when the file gives none: tracks whose last keys are at 0.8 and 1.2 make a
  // clip of 1.2 s. ReadTrack refuses a track without keys, so each one has a last time to read.
  float lastKey = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    clip.tracks.push_back(ReadTrack(tracks[i], "track " + std::to_string(i)));
    lastKey = std::max(lastKey, clip.tracks.back().times.back());
  }
  // A single pose (every key at 0) still plays for one frame.
  clip.length = j.contains("length") ? ReadNumber(j["length"], "length") : std::max(lastKey, 1.0f / 60);
  const Json& events = j.contains("events") ? j["events"] : Json::array();
  if (!events.is_array()) throw Malformed{"events is not a list"};
  for (size_t i = 0; i < events.size(); ++i)
    clip.events.push_back(ReadEvent(events[i], "event " + std::to_string(i)));
  // Events may be listed in any order; those at the same time keep their file order.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

Json VectorJson(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

namespace anim::detail {

// The boundary that Malformed does not cross. On failure it fills problem and returns null,
// leaving the logging to the caller; on success problem is untouched. The second catch is for type
// errors thrown by the JSON library itself, such as a "loop" that is not a boolean.
std::shared_ptr<AnimationClip> ParseClip(const Json& json, std::string_view source, std::string& problem) {
  try {
    auto clip = std::make_shared<AnimationClip>(ReadClip(json, source));
    // Faults that only show in the finished clip are thrown too, so they get the same prefix as
    // reading faults.
    if (std::string p = clip->Problem(); !p.empty()) throw Malformed{p};
    return clip;
  } catch (const Malformed& m) {
    problem = "clip \"" + std::string(source) + "\": " + m.what;
  } catch (const Json::exception& e) {
    problem = "clip \"" + std::string(source) + "\": " + e.what();
  }
  return nullptr;
}

namespace {
// Being a local static, the reader is constructed on first use, so it can be set during static
// initialisation of another source file.
EmbeddedClipSource& EmbeddedSource() {
  static EmbeddedClipSource source;
  return source;
}
}  // namespace

void SetEmbeddedClipSource(EmbeddedClipSource source) { EmbeddedSource() = std::move(source); }

namespace {

// A clip file may stand for a clip kept elsewhere ({"clip": "Models/Fish/Salmon#swim"}), so
// content that names its clips by paths of its own can use a model's. Chains are followed a
// few links deep; a loop of them is refused.
constexpr int kMaxStandInLinks = 4;

std::shared_ptr<AnimationClip> LoadStandIn(const Json& target, std::string_view p, std::string& problem) {
  static int links = 0;
  if (!target.is_string()) {
    problem = "clip \"" + std::string(p) + "\": \"clip\" is not a path";
    return nullptr;
  }
  if (links >= kMaxStandInLinks) {
    problem = "clip \"" + std::string(p) + "\": stands for clips more than " +
              std::to_string(kMaxStandInLinks) + " links deep";
    return nullptr;
  }
  ++links;
  std::shared_ptr<AnimationClip> clip = LoadClip(target.get<std::string>(), problem);
  --links;
  return clip;
}

}  // namespace

std::shared_ptr<AnimationClip> LoadClip(std::string_view path, std::string& problem) {
  static AssetCache<AnimationClip> cache;
  return cache.Get(path, [&problem](std::string_view p) -> std::shared_ptr<AnimationClip> {
    // The path is split at the first '#': "Models/Fish/Salmon#swim" asks the embedded reader for
    // "swim" in "Models/Fish/Salmon", and no clip file is read here.
    if (size_t hash = p.find('#'); hash != std::string_view::npos) {
      if (!EmbeddedSource()) {
        problem = "no reader for clips inside assets (" + std::string(p) + ")";
        return nullptr;
      }
      return EmbeddedSource()(p.substr(0, hash), p.substr(hash + 1), problem);
    }
    std::optional<std::string> text = resources::LoadText(p);
    if (!text) {
      problem = "no animation clip \"" + std::string(p) + "\"";
      return nullptr;
    }
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
      problem = "clip \"" + std::string(p) + "\" is not valid JSON";
      return nullptr;
    }
    // Must come before ParseClip, which does not know "clip" and would read the file as a clip
    // without tracks. Other fields beside "clip" are ignored.
    if (json.is_object() && json.contains("clip")) return LoadStandIn(json["clip"], p, problem);
    return ParseClip(json, p, problem);
  });
}

}  // namespace anim::detail

// The source serves both as the clip's label in the error line and as the fallback for its name.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string_view source) {
  std::string problem;
  std::shared_ptr<AnimationClip> clip = anim::detail::ParseClip(json, source, problem);
  if (!clip) log::Error("anim: " + problem);
  return clip;
}

Json AnimationClip::ToJson() const {
  Json tracksJson = Json::array();
  for (const ClipTrack& t : tracks) {
    Json keys = Json::array();
    for (size_t k = 0; k < t.times.size(); ++k) {
      // Rotations are written as four numbers in the order ReadKey expects, so they are read back
      // as quaternions without passing through Euler angles.
      Json value = t.property == TrackProperty::Rotation
                       ? Json::array({t.rotations[k].x, t.rotations[k].y, t.rotations[k].z, t.rotations[k].w})
                       : VectorJson(t.vectors[k]);
      keys.push_back(Json::array({t.times[k], value}));
    }
    tracksJson.push_back({{"path", t.path}, {"property", PropertyName(t.property)}, {"keys", keys}});
  }
  Json eventsJson = Json::array();
  for (const AnimationEvent& e : events) {
    Json ej = {{"time", e.time}, {"method", e.method}};
    // Zero numbers and empty texts are left out, which ReadEvent accepts.
    if (e.number != 0) ej["float"] = e.number;
    if (!e.text.empty()) ej["string"] = e.text;
    eventsJson.push_back(ej);
  }
  // Length is written even when it equals the last key's time, so reading back does not have to
  // derive it. The ordered JSON type keeps the fields in this order.
  return {{"name", name}, {"length", length}, {"loop", loop}, {"tracks", tracksJson}, {"events", eventsJson}};
}

}  // namespace engine
