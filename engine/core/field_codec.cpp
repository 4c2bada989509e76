/*
 * Holds the codec parts that need no template: warnings and path lookup for LoadContext, and the
 * checked reading of number lists and curves.
 */
#include "engine/core/field_codec.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void LoadContext::Problem(std::string_view expected) const {
  log::Warning(source + ": " + key + ": expected " + std::string(expected) + "; keeping the default");
}

// A root that is still null is logged like a missing path.
SceneObject* LoadContext::Resolve(std::string_view path) const {
  SceneObject* found = root ? (path.empty() || path == "." ? root : root->Find(path)) : nullptr;
  if (!found) log::Warning(source + ": " + key + ": no object at reference path \"" + std::string(path) + "\"");
  return found;
}

bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, LoadContext& ctx, const char* expected) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
    ctx.Problem(expected);
    return false;
  }
  // All elements are checked before any is written, so a bad list leaves out untouched. A list
  // shorter than maxCount leaves the remaining floats as the caller set them.
  for (const Json& v : j)
    if (!v.is_number()) return ctx.Problem(expected), false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return true;
}

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx) {
  const char* expected = "a curve [[time, value, inTangent, outTangent], ...]";
  if (!j.is_array()) return ctx.Problem(expected), false;
  std::vector<Keyframe> keys;
  for (const Json& k : j) {
    // Tangents default to zero: [0.5, 1] becomes {0.5, 1, 0, 0}.
    float v[4] = {0, 0, 0, 0};
    if (!ReadFloats(k, v, 2, 4, ctx, expected)) return false;
    keys.push_back({v[0], v[1], v[2], v[3]});
  }
  // Assigned only after every key has been read, so one bad key keeps the whole old curve.
  out = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace engine
