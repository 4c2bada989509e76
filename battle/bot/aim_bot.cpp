#include "battle/bot/aim_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/hud/battle_panel.h"
#include "battle/results/fail_panel.h"
#include "battle/results/success_panel.h"
#include "battle/stage_context.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/battle_panel_base.h"
#include "core/views/stage_panel_base.h"
#include "engine/anim/animator.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/window/screen.h"
#include "hunt/spawner/wave_manager.h"
#include "shooting/camera/camera_control.h"
#include "shooting/weapon/weapon_script.h"

namespace battle {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kMaxDragPixels = 40;     // a frame
constexpr float kSettleSeconds = 0.4f;   // how fast the turn closes on the aim point
constexpr float kEdgeMargin = 0.27f;     // where a press may start: out of the edge zones (a fifth)
constexpr float kGiveUpOnTarget = 12;    // seconds
constexpr float kPauseAfterShot = 0.6f;  // seconds
constexpr float kYawReachMargin = 1;     // degrees inside the controller's yaw limit
constexpr float kScanTurnBack = 5;       // degrees before the yaw limit where a look around turns
constexpr float kWatchSeconds = 0.5f;    // between two looks at how fast animals close in
constexpr float kHeadShotRange = 25;     // metres
constexpr float kCharging = 2;           // metres a second closing on the hunter
constexpr float kUrgency = 4;            // closing at v m/s counts as kUrgency x v metres nearer
constexpr float kMarkerReach = 0.09f;    // of the screen's height: how far past the marker it points

shooting::WeaponScript* Weapon() { return dynamic_cast<shooting::WeaponScript*>(Game().nowWeapon.Get()); }

engine::render::Camera* GunCamera() {
  shooting::WeaponScript* weapon = Weapon();
  return weapon ? weapon->gunCamera.Get() : nullptr;
}

engine::Animator* GunAnimator() {
  shooting::WeaponScript* weapon = Weapon();
  return weapon ? weapon->GetObject().GetComponent<engine::Animator>() : nullptr;
}

float Yaw(engine::Vector3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }
float Pitch(engine::Vector3 v) { return std::atan2(v.y, std::hypot(v.x, v.z)) * kRadToDeg; }
float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

// Whether the hit collider belongs to the animal object (itself or one of its
// parts).
bool BelongsTo(const engine::RaycastHit& hit, const engine::SceneObject& animal) {
  const engine::SceneObject* object = hit.Object();
  return object && (object == &animal || object->IsChildOf(animal));
}

float SightDistance(const engine::render::Camera& camera) {
  const engine::render::Fog& fog = engine::render::GetEnvironment().fog;
  return fog.enabled ? std::min(fog.end, camera.farClipPlane) : camera.farClipPlane;
}

engine::Vector2 ScreenCentreOf(const engine::ui::Button& button) {
  auto* rect = button.GetObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return {engine::screen::Width() * 0.5f, engine::screen::Height() * 0.5f};
  const auto corners = rect->GetWorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// A press there would land on a button (the finger ignores a press that starts on one).
bool OnButton(engine::Vector2 at) {
  const engine::ui::UISystem* ui = engine::World::Current().FindSystem<engine::ui::UISystem>();
  const engine::ui::Graphic* top = ui ? ui->Raycast(at).graphic : nullptr;
  const auto* widget = top ? top->GetObject().GetComponentInParent<engine::ui::Selectable>() : nullptr;
  return widget && widget->IsActiveAndEnabled() && widget->IsInteractable();
}

// Where to rest the finger in the edge zone on one side: above the middle, where the HUD's
// night-vision button is not even while the HUD grows in, or else wherever no button stands.
engine::Vector2 ScanPoint(int direction) {
  const float x = engine::screen::Width() * (0.5f + 0.4f * direction);
  for (float height : {0.65f, 0.35f, 0.75f, 0.25f, 0.5f}) {
    const engine::Vector2 at{x, engine::screen::Height() * height};
    if (!OnButton(at)) return at;
  }
  return {x, engine::screen::Height() * 0.5f};
}

}  // namespace

void AimBot::Update() {
  if (done) return;
  if (clicking_) {  // the click's release; a collect was the last thing to do
    Release();
    clicking_ = false;
    done = collected_;
    return;
  }
  const float dt = engine::time::UnscaledDelta();
  switch (Game().gameState) {
    case core::GameState::Battle:
      Hunt(dt);
      break;
    case core::GameState::Die:
      done = true;
      break;
    case core::GameState::Menu:
      if (fingerDown_) Release();
      if (!played_) MenuStep();
      break;
    default:
      if (fingerDown_) Release();
      EndScreens();
      break;
  }
}

// ---- hunting ----

void AimBot::Hunt(float dt) {
  if (DeclineOffer(false)) return;
  WatchApproaches(dt);
  if (cooldown_ > 0) {
    cooldown_ -= dt;
    return;
  }
  if (!Weapon() || !GunCamera() || Game().BulletNumber() <= 0 || Game().CantMoveScreen ||
      engine::time::Scale() < 1) {
    if (fingerDown_ && !holding_) Release();
    return;
  }
  if (!target_ || targetFor_ > kGiveUpOnTarget) {
    targetFor_ = 0;
    if (!TakeTarget()) {
      LookAround(dt);
      return;
    }
  }
  targetFor_ += dt;
  std::optional<Aim> error = AimError();
  if (!error) {
    target_.Reset();
    if (fingerDown_ && !ScopeFullyUp()) Release();
    return;
  }
  if (holding_ && ScopeFullyUp() && OnTarget()) {
    Release();
    target_.Reset();
    cooldown_ = kPauseAfterShot;
    return;
  }
  Steer(*error, dt);
}

void AimBot::WatchApproaches(float dt) {
  watchClock_ += dt;
  hunt::WaveManager* spawner = hunt::WaveManager::_instance.Get();
  if (watchClock_ < kWatchSeconds || !spawner || !GunCamera()) return;
  const engine::Vector3 eye = GunCamera()->GetTransform().Position();
  std::unordered_map<const engine::SceneObject*, float> distance, approach;
  for (engine::SceneObject* animal : spawner->GetObject().Children()) {
    const float d = (animal->GetTransform().Position() - eye).Magnitude();
    distance[animal] = d;
    if (auto before = distance_.find(animal); before != distance_.end())
      approach[animal] = (before->second - d) / watchClock_;
  }
  distance_ = std::move(distance);
  approach_ = std::move(approach);
  watchClock_ = 0;
  // One running at the hunter takes over from a target that is not.
  for (const auto& [animal, speed] : approach_)
    if (speed > kCharging && animal != target_.Get()) target_.Reset();
}

bool AimBot::TakeTarget() {
  hunt::WaveManager* spawner = hunt::WaveManager::_instance.Get();
  if (!spawner) return false;
  float nearest = std::numeric_limits<float>::max();
  const engine::Vector3 eye = GunCamera()->GetTransform().Position();
  for (hunt::IEnemyInfo* info : spawner->GetAllEnemy()) {
    auto* component = dynamic_cast<engine::Component*>(info);
    engine::Vector3 point;
    if (!component || !Sees(component->GetObject(), point, true)) continue;
    const auto closing = approach_.find(&component->GetObject());
    const float urgency = closing == approach_.end() ? 0 : std::max(0.0f, closing->second) * kUrgency;
    const float distance = (point - eye).Magnitude() - urgency;
    if (distance < nearest) {
      nearest = distance;
      target_.Reset(&component->GetObject());
    }
  }
  return static_cast<bool>(target_);
}

// The head when it can be seen, else the body's middle; seen means within sight
// and within the controller's yaw reach, with nothing in between, and (to pick
// a new target) inside the gun camera's view. The scope's zoom narrows the
// view; a target once taken is kept through it.
bool AimBot::Sees(engine::SceneObject& animal, engine::Vector3& aimPoint, bool inView) const {
  engine::render::Camera& camera = *GunCamera();
  const engine::Vector3 eye = camera.GetTransform().Position();
  // The head is worth twice the damage, but small: from afar the body is the surer shot.
  engine::SceneObject* head = animal.Find("head");
  const bool near = (animal.GetTransform().Position() - eye).Magnitude() < kHeadShotRange;
  const float sight = SightDistance(camera);
  const core::CameraControlBase* control = Game().cameraControl.Get();
  engine::Transform* body = control ? &control->GetTransform() : nullptr;
  engine::Transform* base = body ? body->Parent() : nullptr;
  for (engine::SceneObject* part : {near ? head : &animal, near ? &animal : head}) {
    if (!part) continue;
    auto* collider = part->GetComponent<engine::Collider>();
    if (!collider || !collider->InWorld()) continue;
    const engine::Vector3 point = collider->GetTransform().TransformPoint(collider->center);
    const engine::Vector3 view = camera.WorldToViewportPoint(point);
    if (inView && (view.z <= 0 || view.x < 0.05f || view.x > 0.95f || view.y < 0.05f || view.y > 0.95f))
      continue;
    const engine::Vector3 toPoint = point - eye;
    const float distance = toPoint.Magnitude();
    if (distance > sight) continue;
    engine::RaycastHit hit;
    if (!engine::physics::Raycast(eye, toPoint / distance, hit, distance + 1) || !BelongsTo(hit, animal))
      continue;
    if (base && control) {
      const float reach = Yaw(base->InverseTransformDirection(toPoint));
      if (std::fabs(reach) > control->maxYValue - kYawReachMargin) continue;
    }
    aimPoint = point;
    return true;
  }
  return false;
}

// Measured from the view's centre, where every gun's sight rests once the scope is up: the
// sway of a gun with a red dot moves its aim ray with every drag, and steering by the ray
// would chase its own drags.
std::optional<AimBot::Aim> AimBot::AimError() const {
  engine::Vector3 point;
  if (!target_ || !Sees(*target_, point, false)) return std::nullopt;
  const engine::Transform& eye = GunCamera()->GetTransform();
  const engine::Vector3 want = point - eye.Position();
  const engine::Vector3 view = eye.Forward();
  return Aim{Wrap(Yaw(want) - Yaw(view)), Pitch(want) - Pitch(view)};
}

// Holds the finger (the scope rises) and drags toward the aim. The controller
// turns rotSpeedScalar x frame time x its speed degrees a frame, its speed
// easing toward the finger's pixels a second by frame time x recoverTime; so
// pick the speed that would close the error in about kSettleSeconds, and drag
// at whatever pace moves the eased speed there fastest, braking included.
void AimBot::Steer(const Aim& error, float dt) {
  const auto* control = dynamic_cast<const shooting::CameraControl*>(Game().cameraControl.Get());
  if (!control || dt <= 0) return;
  holding_ = true;  // a press already under way (a look around) becomes this aim's
  const float perSpeed = control->rotSpeedScalar;  // degrees a second per pixel a second
  if (!fingerDown_) {
    // Start as far from the way the drag will go as the screen allows.
    const float width = static_cast<float>(engine::screen::Width());
    const float height = static_cast<float>(engine::screen::Height());
    const float leadX =
        std::clamp(-error.yaw / perSpeed * 0.5f, -width * (0.5f - kEdgeMargin), width * (0.5f - kEdgeMargin));
    const float leadY = std::clamp(-error.pitch / perSpeed * 0.5f, -height * 0.3f, height * 0.3f);
    Press({width * 0.5f + leadX, height * 0.5f + leadY});
    return;
  }
  const float ease = std::clamp(dt * control->recoverTime, 1e-4f, 1.0f);
  auto drag = [&](float err, float speed) {
    const float wanted = err / (perSpeed * kSettleSeconds);
    const float finger = speed + (wanted - speed) / ease;  // pixels a second
    return std::clamp(finger * dt, -kMaxDragPixels, kMaxDragPixels);
  };
  MoveBy({drag(error.yaw, control->currentXSpeed), drag(error.pitch, control->currentYSpeed)});
}

// Nothing in sight: once the HUD's marker shows the way to an animal, turn the
// view where it points; else rest the finger in an edge zone, which keeps the
// view turning that way, and turn back near the end of the reachable sector.
// The scope comes up meanwhile; it is only let go with a target under it.
void AimBot::LookAround(float dt) {
  const core::CameraControlBase* control = Game().cameraControl.Get();
  if (!control) return;
  if (std::optional<Aim> marked = MarkerAim()) return Steer(*marked, dt);
  const float yaw = Wrap(control->GetTransform().LocalEulerAngles().y);
  if (yaw > control->maxYValue - kScanTurnBack) scanDirection_ = -1;
  if (yaw < control->minYValue + kScanTurnBack) scanDirection_ = 1;
  holding_ = true;
  if (!fingerDown_) {
    Press(ScanPoint(scanDirection_));
    return;
  }
  const engine::Vector2 edge{engine::screen::Width() * (0.5f + 0.4f * scanDirection_), finger_.y};
  const engine::Vector2 way = edge - finger_;
  MoveBy({std::clamp(way.x, -kMaxDragPixels, kMaxDragPixels),
          std::clamp(way.y, -kMaxDragPixels, kMaxDragPixels)});
}

// ---- reading the gun ----

// The turn toward where the HUD's marker points, read off the picture as a
// player reads it: the point a little way along its arrow (the animal itself
// when it stands over one), through the field of view of the picture's camera.
std::optional<AimBot::Aim> AimBot::MarkerAim() const {
  const BattlePanel* hud = BattlePanel::Instance();
  const shooting::WeaponScript* weapon = Weapon();
  if (!hud || !hud->marker || !hud->marker->ActiveInHierarchy() || !weapon) return std::nullopt;
  const engine::render::Camera* picture =
      weapon->SRCamera && weapon->SRCamera->GetObject().ActiveInHierarchy() ? weapon->SRCamera.Get()
                                                                            : GunCamera();
  if (!picture) return std::nullopt;
  const float width = static_cast<float>(engine::screen::Width());
  const float height = static_cast<float>(engine::screen::Height());
  const engine::Transform& arrow = hud->marker->GetTransform();
  const engine::Vector3 tip = arrow.Position() + arrow.Right() * (height * kMarkerReach);
  const float focal = height * 0.5f / std::tan(picture->fieldOfView * 0.5f / kRadToDeg);
  return Aim{std::atan((tip.x - width * 0.5f) / focal) * kRadToDeg,
             std::atan((tip.y - height * 0.5f) / focal) * kRadToDeg};
}

bool AimBot::ScopeFullyUp() const {
  engine::Animator* animator = GunAnimator();
  if (!animator) return false;
  const auto state = animator->GetCurrentAnimatorStateInfo(0);
  return state.IsName("Aim") && state.normalizedTime >= 1;
}

// The HUD names an animal and the aim ray rests on the chosen one.
bool AimBot::OnTarget() const {
  const core::BattlePanelBase* hud = core::BattlePanelBase::instance.Get();
  if (!hud || !hud->Texr_Bullet || hud->Texr_Bullet->text().empty()) return false;
  const shooting::WeaponScript* weapon = Weapon();
  return weapon && target_ && BelongsTo(weapon->hit, *target_);
}

// ---- after the hunt ----

void AimBot::EndScreens() {
  if (DeclineOffer(false)) return;
  core::UIManager* panels = core::UIManager::Instance();
  if (auto* fail = dynamic_cast<FailPanel*>(panels->GetUI(core::UIPanelType::FailPanel))) {
    if (Game().gameState == core::GameState::Fail && fail->btn_Free &&
        fail->btn_Free->GetObject().ActiveInHierarchy()) {
      if (continued_ || Game().NowLevel() > FailPanel::kLastFreeStage) {
        done = true;
        return;
      }
      continued_ = true;
      Click(*fail->btn_Free);
      return;
    }
    if (Game().gameState == core::GameState::Fail && fail->btn_No &&
        fail->btn_No->GetObject().ActiveInHierarchy()) {
      done = true;
      return;
    }
  }
  if (auto* success = dynamic_cast<SuccessPanel*>(panels->GetUI(core::UIPanelType::SuccessPanel))) {
    if (Game().gameState == core::GameState::Success && success->btn_Get &&
        success->btn_Get->GetObject().ActiveInHierarchy()) {
      Click(*success->btn_Get);
      collected_ = true;
    }
  }
}

bool AimBot::DeclineOffer(bool anyPanel) {
  auto& input = engine::World::Current().GetSystem<engine::input::InputSystem>();
  if (escaping_) {  // the key's release
    input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Escape, false));
    escaping_ = false;
    return true;
  }
  const core::UIBase* top = core::UIManager::Instance()->Top();
  if (!top) return false;
  const std::string& name = top->GetObject().Name();
  const bool offer = name == "TryWeaponPanel(Clone)" || name == "SuperWeaponPanel(Clone)";
  if (!offer && !anyPanel) return false;
  input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Escape, true));
  escaping_ = true;
  return true;
}

void AimBot::MenuStep() {
  if (DeclineOffer(true)) return;  // what opens at start-up: no, thanks
  core::StagePanelBase* stageSelect = core::StagePanelBase::Instance();
  if (!stageSelect->ReadyToPlay() || !stageSelect->btn_Play) return;
  Click(*stageSelect->btn_Play);
  played_ = true;
}

void AimBot::Click(engine::ui::Button& button) {
  Press(ScreenCentreOf(button));
  clicking_ = true;
}

// ---- the finger ----

void AimBot::Press(engine::Vector2 at) {
  auto& input = engine::World::Current().GetSystem<engine::input::InputSystem>();
  finger_ = at;
  input.Feed({engine::input::InputEventType::MouseMove, 0, false, at.x, at.y});
  input.Feed({engine::input::InputEventType::MouseButton, static_cast<int>(engine::input::MouseButton::Left),
              true, at.x, at.y});
  fingerDown_ = true;
}

void AimBot::MoveBy(engine::Vector2 pixels) {
  if (pixels.x == 0 && pixels.y == 0) return;
  finger_ = finger_ + pixels;
  engine::World::Current().GetSystem<engine::input::InputSystem>().Feed(
      {engine::input::InputEventType::MouseMove, 0, false, finger_.x, finger_.y});
}

void AimBot::Release() {
  engine::World::Current().GetSystem<engine::input::InputSystem>().Feed(
      {engine::input::InputEventType::MouseButton, static_cast<int>(engine::input::MouseButton::Left), false,
       finger_.x, finger_.y});
  fingerDown_ = false;
  holding_ = false;
}

ENGINE_REGISTER_COMPONENT(AimBot);

}  // namespace battle
