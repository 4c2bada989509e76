#include "menus/tank/trophy_panel.h"

#include <cmath>
#include <string>

#include "battle/results/reward_listener.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_center.h"
#include "core/ui/ui_manager.h"
#include "data/save/save_data.h"
#include "data/save/save_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/catalogue/showfish.h"
#include "menus/tank/foodbasic.h"
#include "menus/tank/show_fish.h"
#include "menus/tank/tank_rules.h"

namespace menus {
namespace {

constexpr float kBoxReach = 2.5f;     // the swim box's half size, in its local scales
constexpr float kBubblesSeconds = 5;

bool SameLook(const engine::render::Environment& a, const engine::render::Environment& b) {
  return a.fog.enabled == b.fog.enabled && a.fog.color == b.fog.color && a.fog.start == b.fog.start &&
         a.fog.end == b.fog.end && a.ambientLight == b.ambientLight;
}

}  // namespace

void TrophyPanel::Describe(engine::FieldList<TrophyPanel>& f) {
  DescribeBase(f);
  f.Field("scene", &TrophyPanel::scene).Field("sceneCamer", &TrophyPanel::sceneCamer);
  f.Field("trans", &TrophyPanel::trans).Field("fishFile", &TrophyPanel::fishFile);
  f.Field("fishUIObj", &TrophyPanel::fishUIObj).Field("fishMoneyUI", &TrophyPanel::fishMoneyUI);
  f.Field("UIcanvas", &TrophyPanel::UIcanvas).Field("oxygen_show", &TrophyPanel::oxygen_show);
  f.Field("addoxygenbut", &TrophyPanel::addoxygenbut).Field("addoxyimage", &TrophyPanel::addoxyimage);
  f.Field("addfood1", &TrophyPanel::addfood1).Field("addfood1image", &TrophyPanel::addfood1image);
  f.Field("addfood2", &TrophyPanel::addfood2).Field("addfood2image", &TrophyPanel::addfood2image);
  f.Field("food", &TrophyPanel::food).Field("oxygenParticle", &TrophyPanel::oxygenParticle);
  f.Field("anmmodel", &TrophyPanel::anmmodel).Field("showfishmodel", &TrophyPanel::showfishmodel);
  f.Field("getfishanm", &TrophyPanel::getfishanm).Field("emptyHint", &TrophyPanel::emptyHint);
  f.Field("petLength", &TrophyPanel::petLength).Field("frameArea", &TrophyPanel::frameArea);
  f.Field("viewSize", &TrophyPanel::viewSize);
  f.Field("waterFogColor", &TrophyPanel::waterFogColor).Field("waterAmbient", &TrophyPanel::waterAmbient);
  f.Field("waterFogStart", &TrophyPanel::waterFogStart).Field("waterFogEnd", &TrophyPanel::waterFogEnd);
  f.Method("reviveall", &TrophyPanel::reviveall).Method("clinefish", &TrophyPanel::clinefish);
}

TrophyPanel* TrophyPanel::Instance() { return dynamic_cast<TrophyPanel*>(core::TrophyPanelBase::Single()); }

// ---- creation ----

void TrophyPanel::Awake() {
  core::TrophyPanelBase::Awake();
  WireButtons();
  listening_ = battle::ListenForReward(core::EventTypeEnum::AdYuRespawn,
                                       core::CallBack<>::Of(this, &TrophyPanel::OnRevivedByVideo));
  StartRoutine(Clock());
}

void TrophyPanel::OnDestroy() {
  if (listening_)
    battle::StopListening(core::EventTypeEnum::AdYuRespawn,
                          core::CallBack<>::Of(this, &TrophyPanel::OnRevivedByVideo));
  LeaveWater();
  core::TrophyPanelBase::OnDestroy();
}

void TrophyPanel::WireButtons() {
  engine::Ref<TrophyPanel> self(this);
  if (addoxygenbut)
    addoxygenbut->onClick.AddListener([self] {
      if (self) self->AddOxygen();
    });
  for (auto [button, type] : {std::pair{addfood1, 0}, {addfood2, 1}})
    if (button)
      button->onClick.AddListener([self, type] {
        if (self) self->AddFood(type);
      });
}

// ---- the clock ----

engine::Routine TrophyPanel::Clock() {
  for (;;) {
    Tick();
    co_await engine::WaitRealSeconds{tank::kTickSeconds};
  }
}

void TrophyPanel::Tick() {
  data::SaveData& save = data::SaveData::Instance();
  const engine::platform::DateTime now = tank::Now();
  tank::UseOxygen(save, now);
  bool died = false;
  tank::SuffocatePets(save, now, !fishlist.empty(), [&] {
    const bool one = KillFirstLivePet();
    died = died || one;
    return one;
  });
  if (died) KeepSave();
  ShowOxygen();
  tank::RefillMeters(save);
  updatedata();
}

void TrophyPanel::updatedata() {
  const data::SaveData& save = data::SaveData::Instance();
  const std::pair<const engine::Ref<engine::ui::Image>*, int> meters[] = {
      {&addoxyimage, save.oxygen_frequency}, {&addfood1image, save.food1_frequency}, {&addfood2image, save.food2_frequency}};
  for (const auto& [image, meter] : meters)
    if (*image) (*image)->fillAmount = tank::MeterFill(meter);
}

void TrophyPanel::ShowOxygen() {
  if (oxygen_show) oxygen_show->SetText(tank::OxygenText(data::SaveData::Instance()));
}

void TrophyPanel::KeepSave() { data::SaveManager::Save(); }

// ---- showing the page ----

void TrophyPanel::enable() {
  data::SaveData& save = data::SaveData::Instance();
  for (const data::SaveFishData& record : std::vector<data::SaveFishData>(save.fishlist))
    if (!PetOf(record.id)) addfish(record.id);
  if (scene) scene->SetActive(true);
  EnterWater();
  ShowOxygen();
  ShowHint();
  updatedata();
}

void TrophyPanel::disable() {
  if (scene) scene->SetActive(false);
  LeaveWater();
}

void TrophyPanel::ShowHint() {
  if (emptyHint) emptyHint->SetActive(data::SaveData::Instance().fishlist.empty());
}

void TrophyPanel::EnterWater() {
  if (inWater_ || !engine::World::HasCurrent()) return;
  engine::render::Environment& env = engine::render::GetEnvironment();
  stageEnvironment_ = env;
  waterLook_ = env;
  waterLook_.fog = {true, waterFogColor, cameraDistance_ + waterFogStart, cameraDistance_ + waterFogEnd};
  waterLook_.ambientLight = waterAmbient;
  env = waterLook_;
  inWater_ = true;
}

void TrophyPanel::LeaveWater() {
  if (!inWater_ || !engine::World::HasCurrent()) return;
  inWater_ = false;
  engine::render::Environment& env = engine::render::GetEnvironment();
  if (SameLook(env, waterLook_)) env = stageEnvironment_;  // a stage loaded meanwhile keeps its own
}

void TrophyPanel::update(engine::Vector4 view) {
  if (!sceneCamer || !trans || !frameArea || view.z <= 0 || view.w <= 0) return;
  const float w = static_cast<float>(sceneCamer->TargetWidth()), h = static_cast<float>(sceneCamer->TargetHeight());
  const auto corners = frameArea->GetWorldCorners();  // screen pixels, mapped onto the texture
  auto onTexture = [&](engine::Vector3 p) {
    return engine::Vector2{(p.x - view.x) / view.z * w, (p.y - view.y) / view.w * h};
  };
  const engine::Vector2 low = onTexture(corners[0]), high = onTexture(corners[2]);
  const float fw = high.x - low.x, fh = high.y - low.y;
  if (fw <= 0 || fh <= 0 || viewSize.x <= 0 || viewSize.y <= 0) return;
  const float pixelsPerUnit = std::min(fw / viewSize.x, fh / viewSize.y);
  const float halfTan = std::tan(sceneCamer->fieldOfView * 0.5f * engine::mathf::kDeg2Rad);
  cameraDistance_ = h * 0.5f / (pixelsPerUnit * halfTan);
  const engine::Vector3 centre = trans->GetTransform().Position();
  const float dx = ((low.x + high.x) * 0.5f - w * 0.5f) / pixelsPerUnit;
  const float dy = ((low.y + high.y) * 0.5f - h * 0.5f) / pixelsPerUnit;
  engine::Transform& camera = sceneCamer->GetTransform();
  camera.SetPosition({centre.x - dx, centre.y - dy, centre.z - viewSize.z * 0.5f - cameraDistance_});
  camera.SetRotation(engine::Quaternion::Identity());
  if (!inWater_) return;
  engine::render::Environment& env = engine::render::GetEnvironment();
  const bool ours = SameLook(env, waterLook_);
  waterLook_.fog.start = cameraDistance_ + waterFogStart;
  waterLook_.fog.end = cameraDistance_ + waterFogEnd;
  if (ours) env = waterLook_;
}

// ---- taps ----

void TrophyPanel::TapAt(engine::Vector2 screen, engine::Vector4 view) {
  if (!sceneCamer || view.z <= 0 || view.w <= 0) return;
  const float u = (screen.x - view.x) / view.z, v = (screen.y - view.y) / view.w;
  const engine::Vector3 pixel{u * static_cast<float>(sceneCamer->TargetWidth()),
                              v * static_cast<float>(sceneCamer->TargetHeight()), 0};
  const engine::Ray ray = sceneCamer->ScreenPointToRay(pixel);
  const int fish = engine::layers::NameToLayer("fish");
  engine::RaycastHit hit;
  if (!engine::physics::Raycast(ray.origin, ray.direction, hit, sceneCamer->farClipPlane,
                                fish >= 0 ? 1u << fish : engine::kAllLayers))
    return;
  engine::SceneObject* target = hit.Object();
  if (!target || target->Name() != "touchs" || !target->Parent()) return;
  if (show_fish* pet = target->Parent()->GetComponent<show_fish>()) pet->onclick();
}

// ---- the buttons ----

void TrophyPanel::AddFood(int type) {
  data::SaveData& save = data::SaveData::Instance();
  int& meter = type == 0 ? save.food1_frequency : save.food2_frequency;
  if (!tank::Spend(meter)) {
    core::UIManager::Instance()->PushPanel(core::UIPanelType::RefreshTrophyPanel);
    return;
  }
  updatedata();
  core::AudioManager::Instance()->PlaySound(core::AudioType::撒鱼饵, 1);
  if (!food || !scene) return;
  engine::SceneObject* pellet = GetObject().GetWorld()->Instantiate(*food, scene.Get());
  pellet->GetTransform().SetPosition(getposition(false));
  if (auto* look = pellet->GetComponent<foodbasic>()) {
    look->type = type;
    look->floorY = ClampToBox({0, -1e9f, 0}).y;
  }
  pellet->SetActive(true);
}

void TrophyPanel::AddOxygen() {
  data::SaveData& save = data::SaveData::Instance();
  engine::log::Info("tank: oxygen meter " + std::to_string(save.oxygen_frequency));
  if (!tank::Spend(save.oxygen_frequency)) {
    core::UIManager::Instance()->PushPanel(core::UIPanelType::RefreshTrophyPanel);
    return;
  }
  updatedata();
  tank::AddOxygen(save, tank::Now());
  core::AudioManager::Instance()->PlaySound(core::AudioType::气泡, 1);
  ReleaseBubbles();
  ShowOxygen();
}

void TrophyPanel::ReleaseBubbles() {
  if (!oxygenParticle || !scene || !trans) return;
  engine::Vector3 at = getposition(true);
  at.y = trans->GetTransform().Position().y - kBoxReach * trans->GetTransform().LocalScale().y;
  engine::SceneObject* bubbles = GetObject().GetWorld()->Instantiate(*oxygenParticle, scene.Get());
  bubbles->GetTransform().SetPosition(at);
  bubbles->GetTransform().SetEulerAngles({-90, 0, 0});
  bubbles->SetActive(true);
  GetObject().GetWorld()->Destroy(bubbles, kBubblesSeconds);
}

// ---- the swim box ----

engine::Vector3 TrophyPanel::getposition(bool hasy) const {
  if (!trans) return {};
  const engine::Transform& box = trans->GetTransform();
  const engine::Vector3 c = box.Position(), s = box.LocalScale();
  auto r = [] { return engine::random::RangeFloat(-0.5f, 0.5f); };
  const float x = c.x + r() * 2 * kBoxReach * s.x;
  const float y = hasy ? c.y + r() * 2 * kBoxReach * s.y : c.y + kBoxReach * s.y;
  const float z = c.z + r() * 2 * kBoxReach * s.z;
  return {x, y, z};
}

engine::Vector3 TrophyPanel::ClampToBox(engine::Vector3 p) const {
  if (!trans) return p;
  const engine::Transform& box = trans->GetTransform();
  const engine::Vector3 c = box.Position(), s = box.LocalScale() * kBoxReach;
  return {std::clamp(p.x, c.x - s.x, c.x + s.x), std::clamp(p.y, c.y - s.y, c.y + s.y),
          std::clamp(p.z, c.z - s.z, c.z + s.z)};
}

ENGINE_REGISTER_COMPONENT(TrophyPanel);

}  // namespace menus
