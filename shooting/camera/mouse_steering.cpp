/*
 * Samples the shared finger once per update and keeps what the press edge brings, so both values
 * outlast the lift.
 */
#include "shooting/camera/mouse_steering.h"

#include "shooting/finger.h"

namespace shooting {

void MouseSteering::Describe(engine::FieldList<MouseSteering>& f) { f.Field("Dir", &MouseSteering::Dir); }

void MouseSteering::Update() {
  const FingerState& finger = Finger::Current();
  if (!finger.began) return;
  inputActive_ = true;
  touchPosition_ = finger.position;
}

ENGINE_REGISTER_COMPONENT(MouseSteering);

}  // namespace shooting
