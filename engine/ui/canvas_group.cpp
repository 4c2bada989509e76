/*
 * Works out the combined effect of CanvasGroup settings by walking from an object up to its root.
 * The result is computed afresh on each call, so nothing needs invalidating.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine::ui {

void CanvasGroup::Describe(FieldList<CanvasGroup>& f) {
  f.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
  f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
ENGINE_REGISTER_COMPONENT(CanvasGroup);

GroupState GroupStateOf(const SceneObject& object) {
  GroupState state;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) continue;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    // The stopping group itself still counts: with alpha 0.5 here and 0.5 above, the result is
    // 0.5.
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace engine::ui
