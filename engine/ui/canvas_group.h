#pragma once
// CanvasGroup: alpha and input switches for an element and everything under it.
//
// The alphas of nested groups multiply; a group that is not interactable makes every
// selectable under it unusable; a group that does not block raycasts lets pointer events
// through its elements to whatever lies beneath. ignoreParentGroups stops the walk upward.
//
// Content: {"type": "CanvasGroup", "alpha": 1, "interactable": true, "blocksRaycasts": true}

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(FieldList<CanvasGroup>& f);
};

// What the enabled groups above (and on) an object allow, combined.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const SceneObject& object);

}  // namespace engine::ui
