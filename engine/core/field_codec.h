#pragma once
// How each kind of set-up field is read from content JSON and re-pointed in copies.
//
// JSON forms:
//   numbers, booleans, strings            as themselves (enums as integers)
//   Vector2/3/4, Color                     [x, y(, z(, w))] / [r, g, b(, a)]
//   Quaternion                             Euler degrees [x, y, z]
//   AnimationCurve                         [[time, value(, inTangent, outTangent)], ...]
//   std::vector<T>                         [ ... ]
//   Ref<SceneObject> / Ref<SomeComponent>  {"ref": "path/from/root"} ("" or "." is the root), or null
//   std::shared_ptr<Asset>                 "Resource/Path" or {"asset": "Resource/Path"}, where
//                                          Asset has static std::shared_ptr<Asset> Load(std::string_view)
//   records                                {"field": value, ...} for structs with a static
//                                          Describe(RecordFields<S>&)
// A value of the wrong type keeps the field's default and logs the file, key and expectation.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/math/curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

using Json = nlohmann::ordered_json;
class SceneObject;
// The object itself (T = SceneObject) or its first component of type T; defined in scene_object.h.
template <class T>
T* FindOnObject(SceneObject& object);

// State while building objects from a file: where we are (for messages) and the
// references still to resolve once the whole hierarchy exists.
struct LoadContext {
  std::string source;  // file or resource path
  std::string key;     // object path and field, e.g. "Arms/GunCamera: Camera.fieldOfView"
  SceneObject* root = nullptr;
  std::vector<std::function<void(LoadContext&)>> deferred;

  void Problem(std::string_view expected) const;
  // Resolves a path from the root; logs and returns null when nothing is there.
  SceneObject* Resolve(std::string_view path) const;
};

// Original -> copy, for every scene object and component of a copied hierarchy.
struct RemapTable {
  std::unordered_map<const Object*, Object*> map;
  Object* Lookup(const Object* original) const {
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
  }
};

template <class T, class Enable = void>
struct FieldCodec;

// ---- scalars ----
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) return ctx.Problem("a number"), false;
    if constexpr (std::is_integral_v<T>) {
      if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != static_cast<double>(static_cast<long long>(d))) return ctx.Problem("a whole number"), false;
        out = static_cast<T>(d);
        return true;
      }
    }
    out = j.get<T>();
    return true;
  }
};

template <>
struct FieldCodec<bool> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, bool& out, LoadContext& ctx) {
    if (j.is_boolean()) return out = j.get<bool>(), true;
    if (j.is_number_integer()) return out = j.get<int>() != 0, true;
    return ctx.Problem("true or false"), false;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, T& out, LoadContext& ctx) {
    if (!j.is_number_integer()) return ctx.Problem("an integer (enum value)"), false;
    out = static_cast<T>(j.get<int>());
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Problem("a string"), false;
    out = j.get<std::string>();
    return true;
  }
};

bool ReadFloats(const Json& j, float* out, int minCount, int maxCount, LoadContext& ctx, const char* expected);

template <>
struct FieldCodec<Vector2> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, Vector2& out, LoadContext& ctx) {
    float v[2] = {out.x, out.y};
    if (!ReadFloats(j, v, 2, 2, ctx, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
  }
};

template <>
struct FieldCodec<Vector3> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, Vector3& out, LoadContext& ctx) {
    float v[3] = {out.x, out.y, out.z};
    if (!ReadFloats(j, v, 2, 3, ctx, "[x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
};

template <>
struct FieldCodec<Vector4> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, Vector4& out, LoadContext& ctx) {
    float v[4] = {out.x, out.y, out.z, out.w};
    if (!ReadFloats(j, v, 4, 4, ctx, "[x, y, z, w]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, Color& out, LoadContext& ctx) {
    float v[4] = {out.r, out.g, out.b, 1.0f};
    if (!ReadFloats(j, v, 3, 4, ctx, "[r, g, b, a]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
};

template <>
struct FieldCodec<Quaternion> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, Quaternion& out, LoadContext& ctx) {
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, v, 3, 3, ctx, "Euler degrees [x, y, z]")) return false;
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
  }
};

template <>
struct FieldCodec<AnimationCurve> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, AnimationCurve& out, LoadContext& ctx);
};

// ---- containers ----
template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr bool kHasReferences = FieldCodec<T>::kHasReferences;
  static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Problem("a list"), false;
    out.clear();
    out.resize(j.size());
    std::string base = ctx.key;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.key = base + "[" + std::to_string(i) + "]";
      FieldCodec<T>::Read(j[i], out[i], ctx);
    }
    ctx.key = base;
    return true;
  }
  static void Remap(std::vector<T>& v, const RemapTable& t) {
    if constexpr (FieldCodec<T>::kHasReferences)
      for (T& e : v) FieldCodec<T>::Remap(e, t);
  }
};

// ---- references within a hierarchy ----
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kHasReferences = true;
  static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) return out.Reset(), true;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
      return ctx.Problem("a reference {\"ref\": \"path\"}"), false;
    std::string path = j["ref"].get<std::string>();
    Ref<T>* field = &out;
    std::string key = ctx.key;
    ctx.deferred.push_back([field, path, key](LoadContext& c) {
      c.key = key;
      SceneObject* target = c.Resolve(path);
      if (!target) return;
      T* resolved = ResolveOn(*target);
      if (!resolved) c.Problem("an object at \"" + path + "\" with the referenced component");
      field->Reset(resolved);
    });
    return true;
  }
  static void Remap(Ref<T>& ref, const RemapTable& t) {
    Object* anchor = ref.Anchor();
    if (!anchor) return;
    if (Object* copy = t.Lookup(anchor)) ref.Reset(dynamic_cast<T*>(copy));
  }
  static T* ResolveOn(SceneObject& target) { return FindOnObject<T>(target); }
};

// ---- assets ----
template <class T>
concept LoadableAsset = requires(std::string_view p) {
  { T::Load(p) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <LoadableAsset T>
struct FieldCodec<std::shared_ptr<T>> {
  static constexpr bool kHasReferences = false;
  static bool Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
    if (j.is_null()) return out.reset(), true;
    const Json* path = &j;
    if (j.is_object() && j.contains("asset")) path = &j["asset"];
    if (!path->is_string()) return ctx.Problem("an asset path"), false;
    out = T::Load(path->get<std::string>());
    if (!out) ctx.Problem("an existing asset \"" + path->get<std::string>() + "\"");
    return true;
  }
};

// ---- records ----
template <class S>
class RecordFields {
 public:
  struct Entry {
    std::string name;
    std::function<bool(S&, const Json&, LoadContext&)> read;
    std::function<void(S&, const RemapTable&)> remap;
  };
  template <class V>
  RecordFields& Field(std::string name, V S::*member) {
    Entry e;
    e.name = std::move(name);
    e.read = [member](S& s, const Json& j, LoadContext& ctx) { return FieldCodec<V>::Read(j, s.*member, ctx); };
    if constexpr (FieldCodec<V>::kHasReferences)
      e.remap = [member](S& s, const RemapTable& t) { FieldCodec<V>::Remap(s.*member, t); };
    entries.push_back(std::move(e));
    return *this;
  }
  std::vector<Entry> entries;
};

template <class S>
concept DescribedRecord = requires(RecordFields<S>& f) { S::Describe(f); } && !std::is_base_of_v<Object, S>;

template <DescribedRecord S>
struct FieldCodec<S> {
  static const RecordFields<S>& Fields() {
    static const RecordFields<S> fields = [] {
      RecordFields<S> f;
      S::Describe(f);
      return f;
    }();
    return fields;
  }
  static constexpr bool kHasReferences = true;  // conservatively: remapping a record is cheap
  static bool Read(const Json& j, S& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Problem("a record {\"field\": value}"), false;
    std::string base = ctx.key;
    for (const auto& e : Fields().entries) {
      auto it = j.find(e.name);
      if (it == j.end()) continue;
      ctx.key = base + "." + e.name;
      e.read(out, *it, ctx);
    }
    ctx.key = base;
    return true;
  }
  static void Remap(S& s, const RemapTable& t) {
    for (const auto& e : Fields().entries)
      if (e.remap) e.remap(s, t);
  }
};

}  // namespace engine
