/*
 * Keeps one process-wide table of component types, found by name or by C++ type. Both maps point
 * at the same entries, which are added under a lock and never removed, so a returned pointer stays
 * usable after the lock is released.
 */
#include "engine/core/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <mutex>

#include "engine/core/component.h"

namespace engine {

namespace {
struct Registry {
  std::deque<TypeInfo> types;  // deque: entries never move, components point at them
  std::unordered_map<std::string, TypeInfo*> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::recursive_mutex mutex;
};
// Built on first use, because static initialisers in other source files register types in no fixed
// order.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates its result with malloc; freeing null after a failure is harmless.
  std::free(demangled);
  return name;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const MethodInfo& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

TypeInfo& TypeRegistry::Add(std::string_view name, std::type_index type) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  TypeInfo& info = r.types.emplace_back();
  info.name = std::string(name);
  info.type = type;
  // A second type under the same name takes over the name; the first is still found by type.
  r.byName[info.name] = &info;
  r.byType[type] = &info;
  return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.byName.find(std::string(name));
  return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(const TypeInfo& info) {
  if (!info.create) return nullptr;
  std::unique_ptr<Component> c = info.create();
  c->type_ = &info;
  return c;
}

}  // namespace engine
