// The animal under the cross-hair: its name and description on the HUD, its health bar.

#include <string>

#include "core/game_manager.h"
#include "core/views/battle_panel_base.h"
#include "data/enemy_table.h"
#include "data/my_data.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "shooting/weapon/weapon_script.h"

namespace shooting {
namespace {

struct Lines {
  std::string name, description;
};

// Splits at the first line feed only: "Deer\nFast\nShy" gives the name "Deer" and the description
// "Fast\nShy". Without a feed the whole text is the name.
Lines SplitInfo(const std::string& info) {
  const size_t feed = info.find('\n');
  if (feed == std::string::npos) return {info, ""};
  return {info.substr(0, feed), info.substr(feed + 1)};
}

// The background is the image on the parent of the name text, so it is null when the text, its
// parent or the image is absent. Enable accepts that null.
engine::ui::Image* NameBackground(const core::BattlePanelBase& hud) {
  if (!hud.Texr_Bullet) return nullptr;
  engine::SceneObject* parent = hud.Texr_Bullet->GetObject().Parent();
  return parent ? parent->GetComponent<engine::ui::Image>() : nullptr;
}

void Enable(engine::Component* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

void PlaceAt(engine::SceneObject* object, engine::Vector2 anchored) {
  if (!object) return;
  if (auto* rect = object->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(anchored);
}

// The HUD's texts sit lower under the scope picture of a rifle than beside a red dot.
void PlaceTargetTexts(core::BattlePanelBase& hud, bool rifle) {
  const float y = rifle ? -135.0f : 15.0f;
  if (hud.target_describe_txt) PlaceAt(&hud.target_describe_txt->GetObject(), {20, y});
  if (hud.target_describe_icon) PlaceAt(&hud.target_describe_icon->GetObject(), {-20, y});
  if (hud.Texr_Bullet) PlaceAt(hud.Texr_Bullet->GetObject().Parent(), {0, rifle ? -70.0f : 80.0f});
}

// The icon shows the kind of the animal; one whose kind is unknown keeps the one shown.
void ShowKindIcon(engine::ui::Image& icon, const hunt::IEnemyInfo* animal) {
  // A missing animal or an id without data leaves the path empty, and the icon is then not
  // touched.
  const data::MyEnemyData* kind = animal ? data::MyData::GetEnemyDataByID(animal->id()) : nullptr;
  const std::string path = kind ? data::KindIconPath(*kind) : std::string();
  if (!path.empty() && (!icon.sprite || icon.sprite->name != path))
    icon.sprite = engine::ui::Sprite::Load(path);
}

void ShowOnHud(const std::string& info, const hunt::IEnemyInfo* animal, bool rifle) {
  core::BattlePanelBase* hud = core::BattlePanelBase::instance.Get();
  if (!hud || !hud->target_describe_txt) return;
  const Lines lines = SplitInfo(info);
  // Targeting runs every frame, so the description already on screen serves as the sign that
  // nothing changed. Texts, icon and positions are then left alone.
  if (hud->target_describe_txt->text() == lines.description) return;
  hud->target_describe_txt->SetText(lines.description);
  if (hud->Texr_Bullet) hud->Texr_Bullet->SetText(lines.name);
  Enable(NameBackground(*hud), true);
  if (hud->target_describe_icon) {
    ShowKindIcon(*hud->target_describe_icon, animal);
    Enable(hud->target_describe_icon.Get(), true);
  }
  PlaceTargetTexts(*hud, rifle);
}

}  // namespace

void WeaponScript::Target(engine::Collider& collider) {
  engine::SceneObject* animal = &collider.GetObject();
  hunt::IShowEnemyInfo* info = animal->GetComponent<hunt::IShowEnemyInfo>();
  // The ray may hit a collider on a child object, so the search climbs to the nearest ancestor
  // that has enemy info. From here on, animal is that ancestor, and the info and health bar are
  // looked up on it rather than on the part that was hit.
  while (!info && animal->Parent()) {
    animal = animal->Parent();
    info = animal->GetComponent<hunt::IShowEnemyInfo>();
  }
  if (!info) return Untarget();
  ShowOnHud(info->GetInfo(), animal->GetComponent<hunt::IEnemyInfo>(), weaponType == data::WeaponType::SR);

  auto* bar = animal->GetComponent<hunt::IShowBloodUI>();
  if (!bar) return Untarget();
  bar->OpenUI();
  core::GameManager::Instance()->targetEnemyInfo.Reset(info);
  if (bar != lasthitc.Get()) Untarget();  // closes the bar of the animal targeted before
  // Set after the Untarget call above, which empties both references. Remembering the bar lets the
  // next frame recognise the same animal and leave its bar open.
  lasthitc.Reset(bar);
  lastestate.Reset(animal->GetComponentInParent<hunt::IEnemyState>());
}

// Also runs when nothing was targeted: the HUD is cleared first, and the return below then skips
// the bar, since there is none to close.
void WeaponScript::Untarget() {
  core::GameManager::Instance()->targetEnemyInfo.Reset();
  ClearHud();
  if (!lasthitc) return;
  // A charging animal keeps its bar open.
  if (!lastestate || lastestate->CurrentState() != hunt::AnimalState::runtoattack) lasthitc->CloseUI();
  // Forgotten even when the bar was left open for a charging animal, so later calls here no longer
  // close that bar.
  lasthitc.Reset();
  lastestate.Reset();
}

// Emptying the description also resets the comparison in ShowOnHud, so an animal with a
// description is written afresh when it is targeted again.
void WeaponScript::ClearHud() {
  core::BattlePanelBase* hud = core::BattlePanelBase::instance.Get();
  if (!hud) return;
  if (hud->target_describe_txt) hud->target_describe_txt->SetText("");
  if (hud->Texr_Bullet) hud->Texr_Bullet->SetText("");
  Enable(NameBackground(*hud), false);
  Enable(hud->target_describe_icon.Get(), false);
}

}  // namespace shooting
