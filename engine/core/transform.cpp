/*
 * Computes world placements lazily from local ones. Setters store a local value and mark the
 * transform and its subtree dirty; the next read rebuilds the matrix and rotation, parents first.
 * World-space setters convert into the parent's space and go through the local setters, so
 * invalidation has one path. The rule that holds it together is that everything below a dirty
 * transform is dirty too.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {

// Each column is a local axis, scaled and then rotated; the translation fills m[12] to m[14]. With
// no rotation, a scale of 2 on x puts 2 in m[0].
Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Vector3 x = r * Vector3{s.x, 0, 0}, y = r * Vector3{0, s.y, 0}, z = r * Vector3{0, 0, s.z};
  Matrix4 out;
  out.m[0] = x.x; out.m[1] = x.y; out.m[2] = x.z; out.m[3] = 0;
  out.m[4] = y.x; out.m[5] = y.y; out.m[6] = y.z; out.m[7] = 0;
  out.m[8] = z.x; out.m[9] = z.y; out.m[10] = z.z; out.m[11] = 0;
  out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
  return out;
}

// Element (row, c) lies at m[c * 4 + row]. The right-hand matrix acts on a point first, which is
// why Refresh writes parent * local.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// A zero scale on some axis makes the determinant 0, and the identity is returned instead of an
// inverse.
Matrix4 Matrix4::InverseAffine() const {
  // Inverse of the upper 3x3 by cofactors, then the translation.
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Matrix4 r;
  if (det == 0.0f) return r;
  float inv = 1.0f / det;
  r.m[0] = A * inv; r.m[4] = -(b * i - c * h) * inv; r.m[8] = (b * f - c * e) * inv;
  r.m[1] = B * inv; r.m[5] = (a * i - c * g) * inv; r.m[9] = -(a * f - c * d) * inv;
  r.m[2] = C * inv; r.m[6] = -(a * h - b * g) * inv; r.m[10] = (a * e - b * d) * inv;
  Vector3 t{m[12], m[13], m[14]};
  // The inverse must undo the translation after the 3x3 part: scale 2 with translation 10 gives
  // scale 0.5 and translation -5, so 14 maps to 2.
  Vector3 it = r.MultiplyVector(t);
  r.m[12] = -it.x; r.m[13] = -it.y; r.m[14] = -it.z;
  return r;
}

Transform* Transform::Parent() const {
  SceneObject* p = owner_.Parent();
  return p ? &p->GetTransform() : nullptr;
}

namespace {
uint64_t gChangeCount = 0;  // transforms live on the main thread
}  // namespace

uint64_t Transform::ChangeCount() { return gChangeCount; }

void Transform::MarkDirty() {
  if (dirty_) return;  // the subtree below is already dirty: a child refreshes only after its parent
  dirty_ = true;
  ++version_;
  ++gChangeCount;
  // The children are marked only after this call, so a child's placement read from inside Moved
  // could still be the old one.
  if (watcher_) watcher_->Moved(*this);
  for (SceneObject* child : owner_.Children()) child->GetTransform().MarkDirty();
}

uint64_t Transform::Version() const { return version_; }

// Asking the parent for its matrix refreshes it first, up to the root, so no transform becomes
// clean under a dirty parent. The rotation is composed separately, which keeps scale out of it.
void Transform::Refresh() const {
  if (!dirty_) return;
  Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
  if (Transform* p = Parent()) {
    world_ = p->LocalToWorld() * local;
    worldRotation_ = p->Rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

const Matrix4& Transform::LocalToWorld() const {
  Refresh();
  return world_;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  // Gets past MarkDirty's early return, so two sets with no read between them still raise the
  // version twice and reach the watcher twice. The other local setters do the same.
  dirty_ = false;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
  localRotation_ = r.Normalized();
  dirty_ = false;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  dirty_ = false;
  MarkDirty();
}

void Transform::ResetLocal() {
  localPosition_ = {};
  localRotation_ = Quaternion::Identity();
  localScale_ = Vector3::One();
  dirty_ = false;
  MarkDirty();
}

Vector3 Transform::Position() const {
  const Matrix4& w = LocalToWorld();
  return {w.m[12], w.m[13], w.m[14]};
}

Quaternion Transform::Rotation() const {
  Refresh();
  return worldRotation_;
}

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

// World rotation is parent * local, so the local one is the parent's inverse times r.
void Transform::SetRotation(Quaternion r) {
  Transform* parent = Parent();
  SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * r : r);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(Vector3 eulerDegrees, Space space) {
  Quaternion q = Quaternion::Euler(eulerDegrees);
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (space == Space::Self) SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  else SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
}

// A Self delta is rotated but not scaled: a delta of 1 moves an object of scale 2 by 1 world unit.
void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

}  // namespace engine
