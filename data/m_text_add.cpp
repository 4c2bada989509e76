/*
 * Puts a key's localised text into its label, and repeats this for a whole group of labels when
 * the language changes.
 */
#include "data/m_text_add.h"

#include "data/data_manager.h"
#include "data/save/save_data.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace data {

void mTextAdd::SetValue() {
  text_ = DataManager::GetLocalText(m_key);
  if (auto* label = GetComponent<engine::ui::Text>()) label->SetText(text_);
}

void ChangeLanguage(int code) {
  // Stored before the root is looked up, so the choice is kept even when there is no root and no
  // label is refreshed.
  SaveData::Instance().language = code;
  engine::World& world = engine::World::Current();
  engine::SceneObject* root = world.Find("DontDestroy");
  if (!root) return;
  for (mTextAdd* label : root->GetComponentsInChildren<mTextAdd>(true)) label->SetValue();
}

ENGINE_REGISTER_COMPONENT(mTextAdd);

}  // namespace data
