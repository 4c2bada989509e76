#pragma once
// Component types known by name, with their set-up fields and their named methods.
//
// A component declares its set-up fields once, in a static Describe function; the same
// declaration serves loading from content files, copying on Instantiate, and tests:
//
//   class Lamp : public Behaviour {
//    public:
//     float intensity = 1;                 // the member initialiser is the default
//     Ref<SceneObject> bulb;               // {"ref": "Bulb"}: path from the template's root
//     static void Describe(FieldList<Lamp>& f) {
//       f.Field("intensity", &Lamp::intensity);
//       f.Field("bulb", &Lamp::bulb);
//       f.Method("Toggle", &Lamp::Toggle);  // callable by name: UI bindings, messages
//     }
//   };
//   ENGINE_REGISTER_COMPONENT(Lamp);       // in lamp.cpp
//
// Named methods take no argument, a string, a float (animation events), an int or a bool
// (widget events, see engine/ui/method_call.h).

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/field_codec.h"

namespace engine {

class Component;

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const Json&, LoadContext&)> read;  // false: wrong type, default kept
  std::function<void(Component& dst, const Component& src)> copy;
  std::function<void(Component&, const RemapTable&)> remap;
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&, std::string_view arg, float number)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

template <class C>
class FieldList {
 public:
  explicit FieldList(TypeInfo& info) : info_(info) {}

  template <class V>
  FieldList& Field(std::string name, V C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
      return FieldCodec<V>::Read(j, static_cast<C&>(c).*member, ctx);
    };
    f.copy = [member](Component& dst, const Component& src) {
      static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
    };
    if constexpr (FieldCodec<V>::kHasReferences) {
      f.remap = [member](Component& c, const RemapTable& t) {
        FieldCodec<V>::Remap(static_cast<C&>(c).*member, t);
      };
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  FieldList& Method(std::string name, void (C::*method)()) {
    return AddMethod(std::move(name),
                     [method](Component& c, std::string_view, float) { (static_cast<C&>(c).*method)(); });
  }
  FieldList& Method(std::string name, void (C::*method)(std::string_view)) {
    return AddMethod(std::move(name),
                     [method](Component& c, std::string_view s, float) { (static_cast<C&>(c).*method)(s); });
  }
  FieldList& Method(std::string name, void (C::*method)(const std::string&)) {
    return AddMethod(std::move(name), [method](Component& c, std::string_view s, float) {
      (static_cast<C&>(c).*method)(std::string(s));
    });
  }
  FieldList& Method(std::string name, void (C::*method)(float)) {
    return AddMethod(std::move(name),
                     [method](Component& c, std::string_view, float x) { (static_cast<C&>(c).*method)(x); });
  }
  // Whole numbers (a dropdown's index) round the number; switches (a toggle) take it as != 0.
  FieldList& Method(std::string name, void (C::*method)(int)) {
    return AddMethod(std::move(name), [method](Component& c, std::string_view, float x) {
      (static_cast<C&>(c).*method)(static_cast<int>(std::lround(x)));
    });
  }
  FieldList& Method(std::string name, void (C::*method)(bool)) {
    return AddMethod(std::move(name),
                     [method](Component& c, std::string_view, float x) { (static_cast<C&>(c).*method)(x != 0); });
  }

 private:
  FieldList& AddMethod(std::string name, std::function<void(Component&, std::string_view, float)> call) {
    info_.methods.push_back({std::move(name), std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
concept Describable = requires(FieldList<T>& f) {
  T::Describe(f);
};

// The C++ name of a type, demangled ("hunt::GroundAniBase").
std::string ReadableTypeName(const std::type_info& type);

struct TypeRegistry {
  // Registers T under name (idempotent); returns its entry.
  template <class T>
  static const TypeInfo& Register(std::string_view name);
  // The entry for T, registering it under its C++ name if it was never registered.
  template <class T>
  static const TypeInfo& Of();
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  // Makes a component of the entry's type, tagged with the entry.
  static std::unique_ptr<Component> Create(const TypeInfo& info);

 private:
  static TypeInfo& Add(std::string_view name, std::type_index type);
};

template <class T>
const TypeInfo& TypeRegistry::Register(std::string_view name) {
  if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) return *existing;
  TypeInfo& info = Add(name, std::type_index(typeid(T)));
  if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_unique<T>(); };
  if constexpr (Describable<T>) {
    FieldList<T> list(info);
    T::Describe(list);
  }
  return info;
}

template <class T>
const TypeInfo& TypeRegistry::Of() {
  if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) return *existing;
  return Register<T>(ReadableTypeName(typeid(T)));
}

}  // namespace engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)
// Registers a component type under its name as written in content files.
#define ENGINE_REGISTER_COMPONENT_NAMED(Type, Name)                                                         \
  [[maybe_unused]] static const ::engine::TypeInfo& ENGINE_DETAIL_CONCAT(kEngineRegistered_, __COUNTER__) = \
      ::engine::TypeRegistry::Register<Type>(Name)
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_NAMED(Type, #Type)
