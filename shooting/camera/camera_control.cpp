/*
 * Turns the view of a gun object by finger on land, lets it swim after a leader under water, and
 * plays the fall at death. Start sets the limits and finds the scene objects; Update then picks
 * land or water anew each frame and hands over to the turning and swimming methods, which share
 * the speeds kept here. GameExit raises dying_, after which Update returns early and leaves the
 * rotation to the tweens.
 */
#include "shooting/camera/camera_control.h"

#include <string>

#include "core/game_manager.h"
#include "data/stage_rule.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/app_info.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/joystick.h"
#include "shooting/camera/mouse_steering.h"
#include "shooting/finger.h"

namespace shooting {
namespace {

// Compared with the whole name: an object named otherwise, even plain "Yu", skips StartUnderwater
// and takes the land yaw limit.
constexpr std::string_view kUnderwaterGunName = "Yu(Clone)";
// The hunter falls: the view tips 58 degrees toward the ground (positive pitch looks down in
// the engine's left-handed axes) and the gun camera backs off behind the arms.
constexpr engine::Vector3 kDeathRotation{58, 0, 0};
constexpr float kDeathCameraZ = -2;
constexpr float kDeathMoveSeconds = 1;

}  // namespace

void CameraControl::Describe(engine::FieldList<CameraControl>& f) {
  using Base = core::CameraControlBase;
  // A pointer to an inherited member has the base class's type, so it is cast to the type the
  // field list of this class takes.
  auto base = [](float Base::*member) { return static_cast<float CameraControl::*>(member); };
  f.Field("mouseLookSpeed", &CameraControl::mouseLookSpeed);
  f.Field("minXValue", base(&Base::minXValue)).Field("maxXValue", base(&Base::maxXValue));
  f.Field("minYValue", base(&Base::minYValue)).Field("maxYValue", base(&Base::maxYValue));
  f.Field("arms", &CameraControl::arms);
  f.Field("rotSpeedScalar", base(&Base::rotSpeedScalar)).Field("recoverTime", base(&Base::recoverTime));
  f.Field("currentXSpeed", &CameraControl::currentXSpeed)
      .Field("currentYSpeed", &CameraControl::currentYSpeed);
  f.Field("M_GunCamear", &CameraControl::M_GunCamear).Field("speed", &CameraControl::speed);
  f.Field("_yuSpeed", &CameraControl::_yuSpeed).Field("speet", &CameraControl::speet);
  f.Field("particle", &CameraControl::particle)
      .Field("parti1",
             static_cast<engine::Ref<engine::render::ParticleSystem> CameraControl::*>(&Base::parti1));
  f.Field("_level", static_cast<int CameraControl::*>(&Base::_level)).Field("isMove", &CameraControl::isMove);
}

// Lets angles be compared with limits on both sides of zero: 335 becomes -25, while 25 and 180
// stay as they are.
float CameraControl::ClampAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

// The yaw limit goes by the object's name, the pitch limit by the stage. Values given earlier to
// the four limits and to rotSpeedScalar do not last, as all five are written here.
void CameraControl::Start() {
  float yawLimit = core::GameManager::anglefind;
  if (GetObject().Name() == kUnderwaterGunName) {
    StartUnderwater();
    yawLimit = core::GameManager::anglefindYU;
  }
  minYValue = -yawLimit;
  maxYValue = yawLimit;
  M_GunCamear.Reset(GetObject().Find("Arms/GunCamera"));
  float pitchLimit = UnderwaterStage() ? core::GameManager::anglefindYU : kLandPitchLimit;
  minXValue = -pitchLimit;
  maxXValue = pitchLimit;
  rotSpeedScalar = 0.1f;
}

void CameraControl::StartUnderwater() {
  _level = kUnderwaterLevel;
  if (particle) particle->Stop();
  isMove = true;
  core::GameManager::Instance()->SetBulletNumber(1);
  constexpr engine::Vector3 kSwimmerScale{1.05f, 1.05f, 1.05f};
  GetTransform().SetLocalScale(kSwimmerScale);
  if (parti1) {
    parti1->GetObject().SetActive(false);
    parti1->GetTransform().SetLocalScale(kSwimmerScale);
  }
  engine::World& world = *GetObject().GetWorld();
  if (engine::SceneObject* joystick = world.Find("New Joystick"))
    etcjoy.Reset(joystick->GetComponent<engine::ui::Joystick>());
  if (engine::SceneObject* steering = world.Find("PointCamera"))
    _mouseMoveMainCamera.Reset(steering->GetComponent<MouseSteering>());
  Yuyaogan.Reset(world.Find("Yuyaogan"));
  if (!etcjoy || !_mouseMoveMainCamera || !Yuyaogan)
    engine::log::Error("CameraControl: underwater scene without New Joystick, PointCamera or Yuyaogan (" +
                       GetObject().Name() + ")");
  // The gun follows this object, so starting both at one point leaves no gap to close at first.
  if (Yuyaogan) Yuyaogan->GetTransform().SetPosition(GetTransform().Position());
  anim.Reset(GetComponentInChildren<engine::Animator>(true));
  if (anim) animatorInfo = anim->GetCurrentAnimatorStateInfo(0);
}

bool CameraControl::UnderwaterStage() {
  return data::IsUnderwaterStage(core::GameManager::Instance()->nowLevel);
}

void CameraControl::Update() {
  // A development key: not for players (a Debug build or the setting "app.development").
  if (engine::platform::app::IsDevelopmentBuild() && engine::input::GetKeyDown(engine::input::KeyCode::G))
    GameExit(nullptr);
  if (dying_) return;
  const bool underwater = UnderwaterStage();
  // The follow comes before the CantMoveScreen test, so a locked screen stops the steering but not
  // the gun's approach to the leader.
  if (underwater) FollowLeader();
  if (core::GameManager::Instance()->CantMoveScreen) return;
  const FingerState& finger = Finger::Current();
  const float frameTime = engine::time::Delta();
  if (underwater) {
    if (finger.held || SteeredWithoutFinger())
      SwimWhileHeld();
    else
      StartRoutine(SwimStop());
  } else if (finger.held) {
    FollowFingerOnLand(finger, frameTime);
  } else {
    currentXSpeed = 0;
    currentYSpeed = 0;
  }
  // Runs without a finger too: with both speeds 0 it still holds the angles within their limits.
  if (!underwater) TurnOnLand(frameTime);
}

void CameraControl::OnContact(engine::Collider& other) {
  if (!other.GetObject().CompareTag("Wall")) return;
  if (etcjoy) etcjoy->speed = 0;
  speed = 0;
  isMove = false;
}

void CameraControl::GameExit(std::function<void()> action) {
  dying_ = true;
  // The fallen hunter's view is of the ground: the arms and gun, left hanging in the air
  // before the camera as it backs off, leave it.
  if (arms && !UnderwaterStage())
    for (engine::render::Renderer* r : arms->GetComponentsInChildren<engine::render::Renderer>(true))
      r->SetEnabled(false);
  engine::tween::LocalRotate(GetTransform(), kDeathRotation, kDeathMoveSeconds)
      ->SetEase(engine::Ease::OutSine);
  // The reference is filled in Start; a call before that searches for the camera here.
  engine::SceneObject* gunCamera = M_GunCamear ? M_GunCamear.Get() : GetObject().Find("Arms/GunCamera");
  if (!gunCamera) {
    engine::log::Error("CameraControl: no Arms/GunCamera under " + GetObject().Name());
    // Without the camera's move there is no arrival to wait for, so the action runs now, while the
    // rotation has only begun.
    if (action) action();
    return;
  }
  // The callback keeps its own copy of action, because the parameter is gone before the move ends.
  engine::tween::LocalMoveZ(gunCamera->GetTransform(), kDeathCameraZ, kDeathMoveSeconds)
      ->SetEase(engine::Ease::OutSine)
      .OnComplete([action] {
        if (action) action();
      });
}

ENGINE_REGISTER_COMPONENT(CameraControl);

}  // namespace shooting
