/*
 * Words the error line for an exception that got out of a game callback, and names the callback's
 * owner in it.
 */
#include "engine/core/guarded_call.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

constinit thread_local const Object* detail::runningOwner = nullptr;

std::string DescribeOwner(const Component& owner) {
  return std::string(owner.TypeName()) + " on \"" + owner.Name() + "\"";
}

std::string DescribeOwner(const Object* owner) {
  // A null owner fails both casts and ends as "engine".
  if (const auto* component = dynamic_cast<const Component*>(owner)) return DescribeOwner(*component);
  if (const auto* object = dynamic_cast<const SceneObject*>(owner)) return "\"" + object->Name() + "\"";
  return "engine";
}

namespace detail {

void ReportCallbackException(std::string_view owner, std::string_view what) {
  const std::string prefix = std::string(owner) + ": ";
  try {
    // Rethrows the exception being handled so the catch clauses can sort it by type; with none in
    // flight, this would end the program.
    throw;
  } catch (const std::exception& e) {
    log::Error(prefix + "exception in " + std::string(what) + " (" + e.what() + ")");
  } catch (...) {
    log::Error(prefix + "unknown exception in " + std::string(what));
  }
}

}  // namespace detail

}  // namespace engine
