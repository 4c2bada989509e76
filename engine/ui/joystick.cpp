/*
 * Turns pointer events on the stick's base into a direction and, while the stick is held, moves
 * the leader object along it. FollowPointer stores the direction on a press or drag and Update
 * applies it once a frame, so a held pointer that stops moving still keeps the leader going.
 */
#include "engine/ui/joystick.h"

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"

namespace engine::ui {

void Joystick::Describe(FieldList<Joystick>& f) {
  f.Field("speed", &Joystick::speed).Field("knob", &Joystick::knob).Field("leader", &Joystick::leader);
  f.Field("axesFrom", &Joystick::axesFrom).Field("radius", &Joystick::radius);
}
ENGINE_REGISTER_COMPONENT(Joystick);

// A set radius is used as it is; the half width is kept at 1 or more, since FollowPointer divides
// by the result.
float Joystick::Radius() const {
  if (radius > 0) return radius;
  const auto* rect = GetComponent<RectTransform>();
  return rect ? std::max(rect->Size().x * 0.5f, 1.0f) : 1.0f;
}

void Joystick::FollowPointer(const PointerEvent& e) {
  const auto* base = GetComponent<RectTransform>();
  if (!base) return;
  auto local = ScreenPointToLocalPoint(*base, e.position, e.pressEventCamera);
  if (!local) return;
  Rect r = base->GetRect();
  Vector2 offset = *local - Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  float limit = Radius();
  // With a limit of 50, an offset of (60, 80) has length 100 and becomes (30, 40), so the
  // direction is (0.6, 0.8).
  if (offset.Magnitude() > limit) offset = offset.Normalized() * limit;
  direction_ = offset / limit;
  if (RectTransform* k = knob.Get()) {
    k->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    k->SetAnchoredPosition(offset);
  }
}

void Joystick::OnPointerDown(const PointerEvent& e) {
  held_ = true;
  FollowPointer(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (held_) FollowPointer(e);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  held_ = false;
  direction_ = {};
  if (RectTransform* k = knob.Get()) k->SetAnchoredPosition({});
}

void Joystick::Update() {
  SceneObject* target = leader.Get();
  if (!held_ || !target || direction_.SqrMagnitude() == 0) return;
  Vector3 right = Vector3::Right(), forward = Vector3::Forward();
  if (SceneObject* axes = axesFrom.Get()) {
    // Flattening shortens a tilted axis, so it is normalized again to keep the speed independent
    // of the tilt.
    right = Vector3::ProjectOnPlane(axes->GetTransform().Right(), Vector3::Up()).Normalized();
    forward = Vector3::ProjectOnPlane(axes->GetTransform().Forward(), Vector3::Up()).Normalized();
  }
  Transform& t = target->GetTransform();
  t.SetPosition(t.Position() + (right * direction_.x + forward * direction_.y) * (speed * time::Delta()));
}

}  // namespace engine::ui
