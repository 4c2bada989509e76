#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent,
// with the world placement derived from the chain of parents and cached until a change.
//
// Conventions: left-handed, Y up, +Z forward. Euler angles in degrees, order Z, X, Y;
// angles read back lie in [0, 360). The hierarchy itself (parent, children, sibling order)
// lives in SceneObject; Transform reads it through its owner.

#include <cstdint>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class SceneObject;
class Transform;

// Learns when a transform, or one of its parents, changed: how systems that mirror placements
// (physics) keep a list of what moved instead of looking at everything. Called from inside
// the change, so it must only take note. A transform has at most one; whoever sets it clears
// it before the watcher goes away.
class TransformWatcher {
 public:
  virtual void Moved(Transform& transform) = 0;

 protected:
  ~TransformWatcher() = default;
};

// A column-major 4x4 affine matrix: world = parent * T * R * S.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4 InverseAffine() const;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return owner_; }
  Transform* Parent() const;

  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion r);
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  void SetLocalScale(Vector3 s);
  // Position 0, rotation identity, scale 1.
  void ResetLocal();

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  // The world scale, ignoring shear (product of local scales along the chain).
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion r);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().MultiplyPoint(world); }
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

  // Turns so that +Z points at the target, with +Y toward worldUp.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }
  enum class Space { Self, World };
  // Degrees; in Self space about the object's own axes, in World space about world axes.
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void Translate(Vector3 delta, Space space = Space::Self);

  // Bumped on every change of this transform or of any parent: systems that mirror
  // placements (physics, rendering) compare it to know what moved.
  uint64_t Version() const;
  // Bumped whenever any transform's version is: lets such systems skip comparing every
  // version when nothing moved at all.
  static uint64_t ChangeCount();

  // Called by SceneObject when the parent changes; invalidates the cached world matrix.
  void MarkDirty();

  // The watcher hears of every change from now on that finds this transform's world matrix
  // up to date (a change to an out-of-date one was heard of already, unless the watcher came
  // later): read the placement after hearing, and the next change is heard again.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  TransformWatcher* Watcher() const { return watcher_; }

 private:
  SceneObject& owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 world_;
  mutable Quaternion worldRotation_;
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
  TransformWatcher* watcher_ = nullptr;
  void Refresh() const;
};

}  // namespace engine
