/*
 * Runs a rotating indicator that each activation rewinds and times afresh: OnEnable replaces the
 * pending hide routine, Update turns the object, and either the routine or CloseMySelf deactivates
 * it.
 */
#include "menus/small/ju_hua_panel.h"

#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/time/time.h"

namespace menus {
namespace {
constexpr float kSpinnerStepsPerSecond = 60;
}

void JuHuaPanel::Describe(engine::FieldList<JuHuaPanel>& f) {
  f.Field("JuHua", &JuHuaPanel::JuHua).Field("vector", &JuHuaPanel::vector);
}

void JuHuaPanel::Show() { GetObject().SetActive(true); }

bool JuHuaPanel::Showing() const { return GetObject().ActiveInHierarchy(); }

void JuHuaPanel::OnEnable() {
  if (JuHua) JuHua->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  // Without this, the countdown of an earlier showing could still run and hide the new one early.
  StopRoutine(timer_);
  timer_ = StartRoutine(HideLater());
}

engine::Routine JuHuaPanel::HideLater() {
  co_await engine::WaitRealSeconds{kShownSeconds};
  GetObject().SetActive(false);
}

void JuHuaPanel::CloseMySelf() {
  StopRoutine(timer_);
  GetObject().SetActive(false);
}

void JuHuaPanel::Update() {
  if (!JuHua) return;
  engine::Transform& t = JuHua->GetTransform();
  // A frame of 0.05 s gives 3 steps, so the default vector turns the object by -6 degrees about z.
  const float steps = engine::time::UnscaledDelta() * kSpinnerStepsPerSecond;
  t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler(vector * steps));
}

ENGINE_REGISTER_COMPONENT(JuHuaPanel);

}  // namespace menus
