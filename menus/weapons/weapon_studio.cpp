/*
 * Shows each hidden display set-up in turn for one frame, so that its camera can fill its texture,
 * then marks the work done.
 */
#include "menus/weapons/weapon_studio.h"

#include "engine/core/scene_object.h"

namespace menus {

void WeaponStudio::Start() { StartRoutine(Photograph()); }

engine::Routine WeaponStudio::Photograph() {
  if (displays) {
    for (int i = 0; i < displays->ChildCount(); ++i) {
      engine::Ref<engine::SceneObject> setup(displays->Child(i));
      if (!setup || setup->ActiveSelf()) continue;
      setup->SetActive(true);
      co_await engine::WaitEndOfFrame{};  // drawn into its texture
      // The Ref is checked again because the set-up may have been destroyed during the wait.
      if (setup) setup->SetActive(false);
      co_await engine::NextFrame{};
    }
  }
  done_ = true;
}

ENGINE_REGISTER_COMPONENT(WeaponStudio);

}  // namespace menus
