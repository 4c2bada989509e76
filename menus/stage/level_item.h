#pragma once
// LevelItem: one row of the stage list, "level" of StagePanel's list view: the stage number
// and the stars earned in it.
//
// starList holds the star images in order; their common grandparent is the star row, shown
// only for a stage with stars. The row's visible content (mContentRootObj, with a
// CanvasGroup) is what the list fades and scales by distance from its snap point, and what
// an empty row (item 0, or a failed stage lookup) hides. obj_Lock marks a stage beyond the
// first one not yet won.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace data {
struct MySceneData;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace menus {

class LevelItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> text_Level;
  std::vector<engine::Ref<engine::ui::Image>> starList;
  engine::Ref<engine::SceneObject> mContentRootObj;
  engine::Ref<engine::SceneObject> obj_Lock;

  static void Describe(engine::FieldList<LevelItem>& f);

  void Init() {}
  // Null hides the row's content; a stage shows its id and its saved stars (0 without entry).
  void SetItemData(const data::MySceneData* data);
  void SetStarCount(int count);
  void SetLocked(bool locked);
};

}  // namespace menus
