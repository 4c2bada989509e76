/*
 * Fills one list row from a stage record and the saved star counts. A row can be used again for
 * another stage, so the setters write the hidden state as well as the shown one instead of relying
 * on what was there before.
 */
#include "menus/stage/level_item.h"

#include <string>

#include "data/save/save_data2.h"
#include "data/scene_table.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace menus {

void LevelItem::Describe(engine::FieldList<LevelItem>& f) {
  f.Field("text_Level", &LevelItem::text_Level).Field("starList", &LevelItem::starList);
  f.Field("mContentRootObj", &LevelItem::mContentRootObj).Field("obj_Lock", &LevelItem::obj_Lock);
}

void LevelItem::SetItemData(const data::MySceneData* data) {
  if (mContentRootObj) mContentRootObj->SetActive(data != nullptr);
  if (!data) return;
  if (text_Level) text_Level->SetText(std::to_string(data->id));
  const auto& stars = data::SaveData2::Instance().List_LevelStarCount();
  const auto it = stars.find(data->id);
  SetStarCount(it == stars.end() ? 0 : it->second);
}

void LevelItem::SetStarCount(int count) {
  if (starList.empty() || !starList.front()) return;
  if (engine::SceneObject* parent = starList.front()->GetObject().Parent())
    if (engine::SceneObject* row = parent->Parent()) row->SetActive(count != 0);
  for (size_t k = 0; k < starList.size(); ++k)
    if (starList[k]) starList[k]->GetObject().SetActive(static_cast<int>(k) < count);
}

void LevelItem::SetLocked(bool locked) {
  if (obj_Lock) obj_Lock->SetActive(locked);
}

ENGINE_REGISTER_COMPONENT(LevelItem);

}  // namespace menus
