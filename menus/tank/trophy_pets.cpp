// The fish tank's pets: new ones from the hunt's catches, their objects, revive and removal.

#include <algorithm>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/ui/ui_manager.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "menus/catalogue/showfish.h"
#include "menus/kind_model.h"
#include "menus/tank/show_fish.h"
#include "menus/tank/trophy_panel.h"
#include "menus/tank/trophy_show_money.h"

namespace menus {
namespace {

constexpr float kPetScale = 0.25f;  // times the kind's size
constexpr float kTankGloss = 0.05f;
constexpr float kLatestStart = 20;  // the swim starts at a random normalised time below this
constexpr const char* kReviveQuestion = "Revive(Clone)";

engine::SceneObject* CloneBeside(engine::SceneObject& original) {
  engine::SceneObject* copy = original.GetWorld()->Instantiate(original, original.Parent());
  copy->SetActive(true);
  return copy;
}

}  // namespace

// ---- records ----

data::SaveFishData* TrophyPanel::GetFishDataById(int id) const {
  for (data::SaveFishData& record : data::SaveData::Instance().fishlist)
    if (record.id == id) return &record;
  return nullptr;
}

show_fish* TrophyPanel::PetOf(int id) const {
  for (const auto& pet : fishlist)
    if (pet && pet->id == id) return pet.Get();
  return nullptr;
}

void TrophyPanel::getfish(int fishid) {
  data::SaveData& save = data::SaveData::Instance();
  save.killfish += 1;
  if (save.killfish < kCatchesPerPet) return;
  save.killfish = 0;
  if (save.fishlist.size() >= static_cast<size_t>(data::kTankMaxPets)) {
    engine::log::Warning("tank: the tank is full (" + std::to_string(save.fishlist.size()) + " pets), no new pet");
    return;
  }
  save.fishlist.push_back({.id = save.getfishid, .fishid = fishid, .hunger = 0, .isdie = false});
  save.getfishid += 1;
  if (showfishmodel) showfishmodel->changefish(fishid);
  if (getfishanm) getfishanm->SetTrigger("again");
  core::AudioManager::Instance()->PlaySound(core::AudioType::奖杯获得, 1);
  ShowHint();
  KeepSave();
}

// ---- pet objects ----

void TrophyPanel::addfish(int id) {
  const data::SaveFishData* record = GetFishDataById(id);
  data::MyData::InitMyData();
  const data::MyEnemyData* kind = record ? data::MyData::GetEnemyDataByID(record->fishid) : nullptr;
  if (!kind) {
    engine::log::Error("tank: pet " + std::to_string(id) + " is of kind " +
                       std::to_string(record ? record->fishid : -1) + ", which the enemy table lacks; not shown");
    return;
  }
  if (!fishFile || !scene) return;
  engine::SceneObject* clone = GetObject().GetWorld()->Instantiate(*fishFile, scene.Get());
  clone->GetTransform().SetPosition(getposition(true));
  clone->GetTransform().SetEulerAngles({0, engine::random::RangeFloat(0, 360), 0});
  const float scale = kind->size * kPetScale;
  clone->GetTransform().SetLocalScale({scale, scale, scale});
  clone->SetActive(true);  // wakes with the scene
  show_fish* pet = clone->GetComponent<show_fish>();
  if (!pet) {
    engine::log::Error("tank: the pet template has no show_fish");
    GetObject().GetWorld()->Destroy(clone);
    return;
  }
  FillInPet(*pet, *record, *kind);
  BuildPetModel(*pet, *kind);
}

void TrophyPanel::FillInPet(show_fish& pet, const data::SaveFishData& record, const data::MyEnemyData& kind) {
  fishlist.emplace_back(&pet);
  pet.movebox = trans;
  pet.id = record.id;
  pet.fishid = record.fishid;
  pet.data = kind;
  pet.trophy.Reset(this);
  pet.UIcam = sceneCamer;
  if (fishUIObj) pet.UIObj.Reset(CloneBeside(*fishUIObj));
  if (fishMoneyUI) {
    engine::SceneObject* figure = CloneBeside(*fishMoneyUI);
    figure->SetActive(false);
    pet.ShowMoney.Reset(figure->GetComponent<TrophyShowMoney>());
  }
  if (UIcanvas) pet.UIsize = UIcanvas->Size();
  pet.touchmodel.Reset(pet.GetObject().Find("touchs"));
}

void TrophyPanel::BuildPetModel(show_fish& pet, const data::MyEnemyData& kind) {
  engine::log::Info(FishFolder(kind) + BaseName(kind.skin));
  KindModel look = LoadKindModel(kind);
  if (!look.root) return;
  engine::World& world = *GetObject().GetWorld();
  engine::SceneObject* model = world.CreateObject("model");
  model->SetParent(&pet.GetObject(), false);
  model->GetTransform().ResetLocal();
  auto* animator = model->AddComponent<engine::Animator>();
  MoveModelInto(look, *model, animator);
  model->SetLayerRecursively(pet.GetObject().Layer());
  FitLength(*model, petLength);
  CentreModelOn(*model);
  PlaySwim(*animator, anmmodel, look);
  if (!look.walks) animator->Play("1", -1, engine::random::RangeFloat(0, kLatestStart));
  DressKind(*model, kind, look, kTankGloss);
  pet.model.Reset(model);
  pet.anm.Reset(animator);
}

void TrophyPanel::DropPet(show_fish& pet) {
  engine::World& world = *GetObject().GetWorld();
  if (pet.UIObj) world.Destroy(pet.UIObj.Get());
  if (pet.ShowMoney) world.Destroy(&pet.ShowMoney->GetObject());
  world.Destroy(&pet.GetObject());
  std::erase_if(fishlist, [&](const engine::Ref<show_fish>& p) { return !p || p.Get() == &pet; });
}

bool TrophyPanel::KillFirstLivePet() {
  for (const auto& pet : fishlist)
    if (pet && pet->hunstate != show_fish::hunger_state::die) {
      pet->setdie(true);
      return true;
    }
  return false;
}

// ---- revive and removal ----

void TrophyPanel::revive() {
  if (show_fish* pet = PetOf(Selectid)) {
    pet->setdie(false);
  } else if (data::SaveFishData* record = GetFishDataById(Selectid)) {
    record->isdie = false;
    record->hunger = 0;
  }
  KeepSave();
}

void TrophyPanel::cline() {
  if (show_fish* pet = PetOf(Selectid)) DropPet(*pet);
  std::erase_if(data::SaveData::Instance().fishlist, [&](const data::SaveFishData& r) { return r.id == Selectid; });
  ShowHint();
  KeepSave();
}

void TrophyPanel::reviveall() {
  for (const auto& pet : fishlist)
    if (pet && pet->hunstate == show_fish::hunger_state::die) pet->setdie(false);
  KeepSave();
}

void TrophyPanel::clinefish() {
  std::vector<int> dead;
  for (const auto& pet : fishlist)
    if (pet && pet->hunstate == show_fish::hunger_state::die) dead.push_back(pet->id);
  for (int id : dead) {
    Selectid = id;
    cline();
  }
}

void TrophyPanel::OnRevivedByVideo() {
  core::UIManager& panels = *core::UIManager::Instance();
  const core::UIBase* top = panels.Top();
  if (!top || top->GetObject().Name() != kReviveQuestion) return;
  revive();
  panels.PopPanel(kReviveQuestion);
}

}  // namespace menus
