/*
 * Forwards lookups to the owning object and keeps the OnEnable and OnDisable calls paired. A
 * behaviour's routines live in the world, which is reached through the object, so the behaviour
 * itself stores none.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }
const std::string& Component::Name() const { return object_->Name(); }

std::string_view Component::TypeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awake_ && object_ && object_->ActiveInHierarchy() && !destroyed_;
}

// The flag is stored even when no callback may run yet, as on a component still being built.
// enableCalled_ changes before the callback, so an OnEnable that calls SetEnabled(false) still
// gets its matching OnDisable.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_ || !awake_ || !object_->ActiveInHierarchy() || destroyed_) return;
  World& world = *object_->GetWorld();
  if (enabled && !enableCalled_) {
    enableCalled_ = true;
    world.CallGuarded(*this, "OnEnable", [this] { OnEnable(); });
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    world.CallGuarded(*this, "OnDisable", [this] { OnDisable(); });
  }
}

Behaviour::~Behaviour() = default;

// A refused start returns a default handle and the routine is dropped without running.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  SceneObject& object = GetObject();
  if (!object.ActiveInHierarchy() || !object.GetScene()) {
    log::Error("routine: cannot start a routine on inactive object \"" + object.Name() + "\"");
    return {};
  }
  return object.GetWorld()->Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  // An object without a world is skipped quietly.
  if (World* w = GetObject().GetWorld()) w->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (World* w = GetObject().GetWorld()) w->Routines().StopAll(this);
}

}  // namespace engine
