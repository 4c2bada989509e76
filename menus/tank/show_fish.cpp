/*
 * Drives one pet through hunger, fullness and death. sethun is the single place where the state
 * changes, and it keeps the icon, animation and saved record in step with it; Update then picks
 * the movement for that state. Eating in runtofood leads to full, a tap through Pay leads back to
 * hunger, and both end by keeping the save. Movement is always a turn followed by a step forward,
 * with KeepInBox correcting the step.
 */
#include "menus/tank/show_fish.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/standins/log_server_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/ui_controller_base.h"
#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "menus/tank/trophy_fish_ui.h"
#include "menus/tank/trophy_panel.h"
#include "menus/tank/trophy_show_money.h"

namespace menus {
namespace {

// ShareOver scales these shares to the frame: over 0.04 s, two reference frames, 0.04 becomes 1 -
// 0.96 x 0.96 = 0.0784.
constexpr float kSwimTurn = 0.04f;   // of the way to the target, per reference frame
constexpr float kChaseTurn = 0.08f;
constexpr float kReferenceFrame = 0.02f;
constexpr float kArrived = 1.5f;     // units from a swim target
constexpr float kEatReach = 2.0f;    // units from a pellet
constexpr float kDeadRise = 1.0f;    // units per second
constexpr float kDeadFloat = 1.5f;   // the dead float this many box y scales above its centre
constexpr float kDeadAnimation = 0.3f;

// The share of a per-frame blend that the same blend gives over dt, so turning does not
// depend on the frame rate.
float ShareOver(float perFrame, float dt) { return 1 - std::pow(1 - perFrame, dt / kReferenceFrame); }

}  // namespace

// Looked up by id at each call and not stored, so callers test for null each time.
data::SaveFishData* show_fish::fishdata() const { return trophy ? trophy->GetFishDataById(id) : nullptr; }

// Without a tank the pet's own position stands in, and it swims straight on, since TurnToward
// ignores a target that close.
engine::Vector3 show_fish::getposition() const {
  return trophy ? trophy->getposition(true) : GetTransform().Position();
}

// ---- set-up ----

void show_fish::Awake() {
  if (!UIObj) return;
  engine::Ref<show_fish> self(this);
  if (auto* button = UIObj->GetComponent<engine::ui::Button>())
    button->onClick.AddListener([self] {
      if (self) self->onclick();
    });
  UItransform.Reset(UIObj->GetComponent<engine::ui::RectTransform>());
  uiclas.Reset(UIObj->GetComponent<TrophyFishUI>());
}

void show_fish::Start() {
  speed = cruiseSpeed;
  nextv3 = getposition();
  const data::SaveFishData* record = fishdata();
  // setdie gives either die or hunger, so full has to be set after it. A missing record counts as
  // hungry.
  setdie(record && record->isdie);
  if (record && !record->isdie && record->hunger >= data.atk) sethun(hunger_state::full);
}

// ---- states ----

void show_fish::setdie(bool isdie) { sethun(isdie ? hunger_state::die : hunger_state::hunger); }

void show_fish::sethun(hunger_state next) {
  hunstate = next;
  data::SaveFishData* record = fishdata();
  switch (next) {
    case hunger_state::die: {
      if (uiclas) uiclas->settage(TrophyFishUI::kOxygen);
      if (record) {
        // Emptied so that a pet leaving this state starts hungry; the hunger case below does not
        // touch the value.
        record->hunger = 0;
        record->isdie = true;
      }
      if (anm) anm->speed = kDeadAnimation;
      const engine::Vector3 angles = GetTransform().EulerAngles();
      // The heading is kept; only pitch and roll are replaced.
      GetTransform().SetEulerAngles({0, angles.y, 180});
      food.Reset();
      state = fish_state::swim_;
      uiWithFish();
      break;
    }
    case hunger_state::full:
      if (uiclas) uiclas->settage(TrophyFishUI::kMoney);
      uiWithFish();
      break;
    case hunger_state::hunger:
      // Undoes the slow animation set at death.
      if (anm) anm->speed = 1;
      if (uiclas) uiclas->settage(TrophyFishUI::kHidden);
      if (record) record->isdie = false;
      break;
  }
}

void show_fish::onclick() {
  switch (hunstate) {
    case hunger_state::die:
      if (trophy) trophy->Selectid = id;
      core::UIManager::Instance()->PushPanel(core::UIPanelType::Revive);
      break;
    case hunger_state::full:
      Pay();
      break;
    case hunger_state::hunger:
      // Only swim steers by nextv3, so a tap does not break off a chase.
      nextv3 = getposition();
      break;
  }
}

void show_fish::Pay() {
  const int money = data.atk * kPayPerAtk;
  core::UIControllerBase::Instance()->AddMoney(money, kPayCoins);
  core::LogServerManager::Instance()->LogMoneyChange(money, "养鱼" + std::to_string(fishid) + "加钱");
  // Must be emptied before the pet goes hungry: with hunger still at atk, Wants would refuse every
  // pellet. For atk 30 the payment is 300.
  if (data::SaveFishData* record = fishdata()) record->hunger = 0;
  if (ShowMoney) ShowMoney->Show(money);
  sethun(hunger_state::hunger);
  Keep();
}

void show_fish::Keep() {
  if (trophy) trophy->KeepSave();
}

// ---- diet ----

bool show_fish::Eats(int pelletType) const {
  if (data.attackRatio > 50) return pelletType == 1;
  if (data.attackRatio < 50) return pelletType == 0;
  return false;
}

bool show_fish::Wants(int pelletType) const {
  const data::SaveFishData* record = fishdata();
  return hunstate == hunger_state::hunger && record && record->hunger < data.atk && Eats(pelletType) && !food;
}

void show_fish::Claim(engine::SceneObject& pellet) {
  food.Reset(&pellet);
  state = fish_state::runToFood;
}

// ---- every frame ----

void show_fish::Update() {
  switch (hunstate) {
    case hunger_state::die: {
      uiWithFish();
      if (!movebox) break;
      const engine::Transform& box = movebox->GetTransform();
      const float top = box.Position().y + kDeadFloat * box.LocalScale().y;
      engine::Vector3 p = GetTransform().Position();
      // The pet rises without MoveForward, so the box clamp does not hold it down. It is never
      // lowered, and min stops it exactly at the top.
      if (p.y < top) GetTransform().SetPosition({p.x, std::min(top, p.y + kDeadRise * engine::time::Delta()), p.z});
      break;
    }
    case hunger_state::full:
      swim();
      uiWithFish();
      break;
    case hunger_state::hunger:
      if (state == fish_state::runToFood)
        runtofood();
      else
        swim();
      break;
  }
}

void show_fish::swim() {
  const float dt = engine::time::Delta();
  TurnToward(nextv3, ShareOver(kSwimTurn, dt));
  MoveForward(speed * dt);
  // The step above may already have replaced nextv3 at a wall; the distance is then measured to
  // the new point.
  if (engine::Vector3::Distance(GetTransform().Position(), nextv3) < kArrived) nextv3 = getposition();
}

void show_fish::runtofood() {
  // Covers a claimed pellet that is gone before the pet reaches it, as pellets have a limited
  // life.
  if (!food) {
    state = fish_state::swim_;
    return;
  }
  const float dt = engine::time::Delta();
  const engine::Vector3 pellet = food->GetTransform().Position();
  TurnToward(pellet, ShareOver(kChaseTurn, dt));
  MoveForward(2 * speed * dt);
  if (engine::Vector3::Distance(GetTransform().Position(), pellet) >= kEatReach) return;
  // Destroyed before the reference is reset, which would otherwise lose the pellet.
  GetObject().GetWorld()->Destroy(food.Get());
  food.Reset();
  nextv3 = getposition();
  core::AudioManager::Instance()->PlaySound(core::AudioType::鱼吃东西, 1);
  data::SaveFishData* record = fishdata();
  if (!record) return;
  record->hunger += kFoodValue;
  // Hunger may pass atk: with atk 25 an empty pet is full at the third pellet, at 30.
  if (record->hunger >= data.atk) {
    sethun(hunger_state::full);
    Keep();
  }
}

void show_fish::TurnToward(engine::Vector3 target, float share) {
  engine::Transform& t = GetTransform();
  const engine::Vector3 to = target - t.Position();
  // A target within about 0.001 units gives no usable direction for LookRotation, so the heading
  // stays.
  if (to.SqrMagnitude() < 1e-6f) return;
  t.SetRotation(engine::Quaternion::Lerp(t.Rotation(), engine::Quaternion::LookRotation(to), share).Normalized());
}

void show_fish::MoveForward(float distance) {
  engine::Transform& t = GetTransform();
  // The step follows the pet's heading, not the line to its target, so paths curve and arrival is
  // judged by a radius.
  t.SetPosition(t.Position() + t.Forward() * distance);
  KeepInBox();
}

void show_fish::KeepInBox() {
  if (!trophy) return;
  engine::Transform& t = GetTransform();
  const engine::Vector3 p = t.Position();
  const engine::Vector3 inside = trophy->ClampToBox(p);
  // An unchanged point means the pet is inside. Only a corrected one gets a new target, or the pet
  // would keep pushing at the wall.
  if (inside == p) return;
  t.SetPosition(inside);
  nextv3 = getposition();
}

void show_fish::uiWithFish() {
  if (!UIcam) return;
  // The icon canvas follows the window: its size now, not when the pet was made.
  if (UItransform)
    if (const engine::ui::RectTransform* canvas = UItransform->ParentRect()) UIsize = canvas->Size();
  const engine::Vector3 screen = UIcam->WorldToScreenPoint(GetTransform().Position());
  const float w = static_cast<float>(UIcam->TargetWidth()), h = static_cast<float>(UIcam->TargetHeight());
  if (w <= 0 || h <= 0) return;
  // Moves the origin from the view's corner to its centre and scales pixels to canvas units. With
  // a 1000 x 500 view and a 2000 x 1000 canvas, screen point (750, 250) becomes (500, 0).
  const engine::Vector3 local{(screen.x - w / 2) * (UIsize.x / w), (screen.y - h / 2) * (UIsize.y / h), 0};
  if (UItransform) UItransform->GetTransform().SetLocalPosition(local);
  if (ShowMoney) ShowMoney->Place(local);
}

ENGINE_REGISTER_COMPONENT(show_fish);

}  // namespace menus
