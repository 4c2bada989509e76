#pragma once
// WeaponStudio: photographs every weapon's model into that weapon's render texture, so the
// weapon page's rows and stage select show pictures of the 3D guns without keeping eighteen
// cameras (and their lights) running: the scene's lights allow only four at a time.
//
// On its first frame it shows each display set-up under `displays` (a WeaponDisplay with its
// model, camera and light) for one drawn frame, one after the other, and hides it again; the
// render texture keeps the picture. A set-up that something else is showing (an offer) is
// left to it. Headless nothing is drawn and the textures stay blank.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/time/routine.h"

namespace menus {

class WeaponStudio : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> displays;  // the set-ups, one per weapon

  static void Describe(engine::FieldList<WeaponStudio>& f) { f.Field("displays", &WeaponStudio::displays); }

  // Whether every set-up has had its photograph.
  bool Done() const { return done_; }

  void Start() override;

 private:
  engine::Routine Photograph();
  bool done_ = false;
};

}  // namespace menus
