/*
 * Spins its object by advancing a stored angle and writing it back every frame, never rereading
 * the transform after the start.
 */
#include "menus/catalogue/rotate.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"

namespace menus {

void Rotate::Start() { angle = GetTransform().LocalEulerAngles(); }

void Rotate::Update() {
  // The remainder keeps the angle within one turn: 359 plus 2 gives 1.
  angle.y = std::fmod(angle.y + kDegreesPerSecond * engine::time::Delta(), 360.0f);
  GetTransform().SetLocalEulerAngles(angle);
}

ENGINE_REGISTER_COMPONENT(Rotate);

}  // namespace menus
