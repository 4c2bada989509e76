/*
 * Turns the box, sphere and capsule settings into Bullet shapes with the object's scale already
 * applied. Each BuildShape takes absolute sizes, so a mirrored object keeps a valid shape, then
 * checks the result before it allocates anything. On failure it returns null with the reason in
 * problem; on success the shape is handed over inside a BuiltShape.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/physics/detail/collider_fields.h"
#include "engine/physics/detail/simulation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);
ENGINE_REGISTER_COMPONENT(SphereCollider);
ENGINE_REGISTER_COMPONENT(CapsuleCollider);

namespace {

using physics::detail::BuiltShape;

constexpr float kDefaultMargin = 0.04f;

// False for zero, negatives, infinity and NaN, so one test covers every size Bullet could not use.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

template <class T>
std::string Text(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Takes ownership of the raw pointer; the caller must not delete it.
std::unique_ptr<BuiltShape> Wrap(btCollisionShape* shape) {
  auto built = std::make_unique<BuiltShape>();
  built->shape.reset(shape);
  return built;
}

}  // namespace

void BoxCollider::Describe(FieldList<BoxCollider>& f) {
  physics::detail::DescribeColliderFields(f);
  f.Field("size", &BoxCollider::size);
}

void SphereCollider::Describe(FieldList<SphereCollider>& f) {
  physics::detail::DescribeColliderFields(f);
  f.Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Describe(FieldList<CapsuleCollider>& f) {
  physics::detail::DescribeColliderFields(f);
  f.Field("radius", &CapsuleCollider::radius);
  f.Field("height", &CapsuleCollider::height);
  f.Field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<BuiltShape> BoxCollider::BuildShape(Vector3 scale, std::string& problem) const {
  // Bullet wants half extents: size (2, 1, 1) at scale (1, -3, 1) gives (1, 1.5, 0.5).
  Vector3 half = Vector3::Scale(Abs(size), Abs(scale)) * 0.5f;
  if (!Positive(half.x) || !Positive(half.y) || !Positive(half.z)) {
    problem = "box size times scale is not positive: " + Text(Vector3::Scale(size, scale));
    return nullptr;
  }
  auto* box = new btBoxShape(physics::detail::ToBt(half));
  // The margin lies inside a box; thin boxes need a thinner one.
  box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return Wrap(box);
}

std::unique_ptr<BuiltShape> SphereCollider::BuildShape(Vector3 scale, std::string& problem) const {
  Vector3 s = Abs(scale);
  // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes
  // 1.5.
  float r = std::fabs(radius) * std::max({s.x, s.y, s.z});
  if (!Positive(r)) {
    problem = "sphere radius times scale is not positive: " + Text(r);
    return nullptr;
  }
  return Wrap(new btSphereShape(r));
}

std::unique_ptr<BuiltShape> CapsuleCollider::BuildShape(Vector3 scale, std::string& problem) const {
  Vector3 s = Abs(scale);
  // Clamped so that an out-of-range stored value still picks one of the three axes.
  int axis = std::clamp(static_cast<int>(direction), 0, 2);
  float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
  // The radius follows the larger of the two axes across the capsule. For a Y capsule of radius
  // 0.5 and height 2 at scale (1, 3, 2), r is 1 and h is 6, which leaves a middle of 4.
  float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::fabs(radius) * across;
  float h = std::fabs(height) * along;
  if (!Positive(r)) {
    problem = "capsule radius times scale is not positive: " + Text(r);
    return nullptr;
  }
  // The height counts the caps; what is left between them may be nothing (a sphere).
  float middle = std::max(0.0f, h - 2 * r);
  // Bullet's capsule length runs between the cap centres, not end to end, and its plain
  // btCapsuleShape stands along Y.
  btCollisionShape* shape = axis == 0   ? static_cast<btCollisionShape*>(new btCapsuleShapeX(r, middle))
                            : axis == 1 ? static_cast<btCollisionShape*>(new btCapsuleShape(r, middle))
                                        : static_cast<btCollisionShape*>(new btCapsuleShapeZ(r, middle));
  return Wrap(shape);
}

}  // namespace engine
