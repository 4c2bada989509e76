/*
 * Takes a panel out of sight within the call by setting scales to zero, without deactivating it.
 */
#include "battle/results/close_at_once.h"

#include "core/ui/ui_base.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace battle {

void CloseAtOnce(core::UIBase& panel) {
  if (engine::Transform* content = panel.Content()) {
    // Ended first, or a tween still running would scale the content up again.
    engine::tween::KillTweensOf(&content->Object());
    content->SetLocalScale(engine::Vector3::Zero());
  }
  panel.GetTransform().SetLocalScale(engine::Vector3::Zero());
}

}  // namespace battle
