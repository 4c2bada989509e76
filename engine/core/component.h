#pragma once
// Components: the parts of a scene object. Engine parts (colliders, cameras, sound players)
// derive from Component; game scripts derive from Behaviour, which adds the per-frame calls,
// contact and application events, and timed routines.
//
// Lifecycle, as the world calls it (see world.h for the frame order):
//   Awake      once, when the object is first active in the hierarchy (synchronously inside
//              Instantiate, SetActive(true), AddComponent or scene activation); objects created
//              inactive wake only when first activated.
//   OnEnable   after Awake, and every time the component becomes active and enabled.
//   Start      once, before the first Update, never inside Instantiate.
//   Update / LateUpdate / FixedUpdate   while active and enabled.
//   OnDisable  when the component or its object stops being active and enabled.
//   OnDestroy  when the object or component is freed (end of frame, or scene unload),
//              only for components that woke.
// An exception thrown from any of these is logged and ends only that call.

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct TypeInfo;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;
  // The registered type name ("Camera", "GroundAniBase"), or the C++ name if unregistered.
  std::string_view TypeName() const;
  const TypeInfo* Type() const { return type_; }

  bool Enabled() const { return enabled_; }
  // Enabling or disabling calls OnEnable/OnDisable when the object is active; it does not
  // stop routines.
  void SetEnabled(bool enabled);
  // Enabled, its object active in the hierarchy, and awake.
  bool IsActiveAndEnabled() const;

  // Convenience lookups on the owning object (see SceneObject).
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class World;
  friend struct TypeRegistry;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;     // OnDestroy delivered
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  // A collider of another object touched one of this object's colliders (solid or trigger),
  // reported when at least one side has a rigid body.
  virtual void OnContact(Collider& other) {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Runs the routine now until its first wait, then on as its waits end. The routine
  // belongs to this behaviour: it stops when this behaviour's object is deactivated or
  // destroyed (not when the behaviour is merely disabled). Refused, with an error line,
  // when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool Started() const { return started_; }

 private:
  friend class World;
  bool started_ = false;
  int updateSlot_ = -1;  // index in the world's behaviour list
};

}  // namespace engine
