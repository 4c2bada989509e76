#pragma once
// The convex colliders: box, sphere and capsule. Sizes are in the object's own units and
// grow with its scale (a sphere or a capsule's radius takes the largest scale across it).

#include "engine/physics/collider.h"

namespace engine {

template <class C>
class FieldList;

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};  // full edge lengths; each must be > 0

  std::unique_ptr<physics::detail::BuiltShape> BuildShape(Vector3 scale, std::string& problem) const override;
  static void Describe(FieldList<BoxCollider>& f);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // > 0

  std::unique_ptr<physics::detail::BuiltShape> BuildShape(Vector3 scale, std::string& problem) const override;
  static void Describe(FieldList<SphereCollider>& f);
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  float radius = 0.5f;  // > 0
  float height = 2;     // end to end, caps included; below 2 * radius it is a sphere
  Axis direction = Axis::Y;

  std::unique_ptr<physics::detail::BuiltShape> BuildShape(Vector3 scale, std::string& problem) const override;
  static void Describe(FieldList<CapsuleCollider>& f);
};

}  // namespace engine
