// The HUD's pointer to a hunt that has gone quiet: after kMarkerAfterSeconds without a shot an
// arrow shows the way to the nearest live animal of the stage (of those the aim can be turned
// onto, while there are any), at the screen's edge while the
// animal is out of view and just above it while it is in view, as the picture on screen shows
// it (through the scope while the scope is up). A shot hides it and starts the
// wait again. It is a hint a player of the genre knows; it changes no rule of the hunt.

#include <cmath>
#include <limits>

#include "battle/hud/battle_panel.h"
#include "battle/stage_context.h"
#include "core/game_manager.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"
#include "engine/window/screen.h"
#include "hunt/spawner/wave_manager.h"

namespace battle {
namespace {

constexpr float kMarkerEdgeMargin = 0.07f;   // of the screen's height, between the arrow and the edge
constexpr float kMarkerAboveAnimal = 0.09f;  // of the screen's height
constexpr float kDegreesPerRadian = 57.29578f;

bool Alive(const hunt::IEnemyInfo& animal, const engine::SceneObject& object) {
  return object.ActiveInHierarchy() && animal.state() != hunt::AnimalState::die && animal.currentHP() > 0;
}

// The camera whose picture the player sees: the last screen camera drawn (the scope's while
// it is up, the gun's otherwise).
const engine::render::Camera* ViewCamera() {
  const auto* render = engine::World::Current().FindSystem<engine::render::RenderSystem>();
  if (!render) return nullptr;
  const engine::render::Camera* top = nullptr;
  for (const engine::render::Camera* camera : render->Cameras())
    if (!camera->targetTexture && camera->cullingMask != 0) top = camera;
  return top;
}

// Whether the aim can be turned onto a point: its bearing from the hunter's rest direction
// (the aim controller's parent) lies within the controller's yaw limits.
bool WithinReach(engine::Vector3 eye, engine::Vector3 at) {
  const core::CameraControlBase* control = Game().cameraControl.Get();
  const engine::Transform* rest = control ? control->GetTransform().Parent() : nullptr;
  if (!rest) return true;
  const engine::Vector3 way = rest->InverseTransformDirection(at - eye);
  const float bearing = std::atan2(way.x, way.z) * kDegreesPerRadian;
  return bearing >= control->minYValue && bearing <= control->maxYValue;
}

// The nearest live animal of the stage seen from eye, among those the aim can reach when
// there are any; nullopt when none is left.
std::optional<engine::Vector3> NearestLiveAnimal(engine::Vector3 eye) {
  const hunt::WaveManager* spawner = hunt::WaveManager::_instance.Get();
  if (!spawner) return std::nullopt;
  std::optional<engine::Vector3> nearest;
  float best = std::numeric_limits<float>::max();
  bool bestReachable = false;
  for (hunt::IEnemyInfo* animal : spawner->GetAllEnemy()) {
    const auto* component = dynamic_cast<const engine::Component*>(animal);
    if (!component || !Alive(*animal, component->GetObject())) continue;
    const engine::Vector3 at = component->GetTransform().Position();
    const float distance = engine::Vector3::Distance(at, eye);
    const bool reachable = WithinReach(eye, at);
    if ((reachable && !bestReachable) || (reachable == bestReachable && distance < best)) {
      best = distance, nearest = at, bestReachable = reachable;
    }
  }
  return nearest;
}

}  // namespace

std::optional<BattlePanel::MarkerPlacement> BattlePanel::MarkerFor(const engine::render::Camera& camera,
                                                                   engine::Vector3 animal) {
  const float width = static_cast<float>(engine::screen::Width());
  const float height = static_cast<float>(engine::screen::Height());
  if (width <= 0 || height <= 0) return std::nullopt;
  const engine::Vector3 view = camera.WorldToViewportPoint(animal);
  if (view.z > 0 && view.x >= 0 && view.x <= 1 && view.y >= 0 && view.y <= 1) {
    const engine::Vector2 above{view.x * width,
                                std::min(view.y * height + kMarkerAboveAnimal * height, height)};
    return MarkerPlacement{above, -90};
  }
  // Out of view: from the middle toward the animal (the projection of a point behind the
  // camera comes out mirrored), to where that line meets the edge less the margin.
  engine::Vector2 way{(view.x - 0.5f) * width, (view.y - 0.5f) * height};
  if (view.z < 0) way = way * -1.0f;
  if (std::fabs(way.x) < 1e-3f && std::fabs(way.y) < 1e-3f) way = {0, -1};  // straight behind
  const float margin = kMarkerEdgeMargin * height;
  const float reachX = std::fabs(way.x) > 1e-3f ? (width * 0.5f - margin) / std::fabs(way.x) : 1e9f;
  const float reachY = std::fabs(way.y) > 1e-3f ? (height * 0.5f - margin) / std::fabs(way.y) : 1e9f;
  const float reach = std::min(reachX, reachY);
  return MarkerPlacement{{width * 0.5f + way.x * reach, height * 0.5f + way.y * reach},
                         std::atan2(way.y, way.x) * kDegreesPerRadian};
}

void BattlePanel::UpdateMarker() {
  if (!marker) return;
  core::GameManager& game = Game();
  const int bullets = game.BulletNumber();
  if (bullets < bulletsSeen_) sinceShot_ = 0;
  bulletsSeen_ = bullets;
  sinceShot_ += engine::time::Delta();
  std::optional<MarkerPlacement> placement;
  const engine::render::Camera* camera = ViewCamera();
  if (sinceShot_ >= kMarkerAfterSeconds && game.gameState == core::GameState::Battle && bullets > 0 &&
      !game.IsUnderwaterStage() && camera)
    if (std::optional<engine::Vector3> animal = NearestLiveAnimal(camera->GetTransform().Position()))
      placement = MarkerFor(*camera, *animal);
  marker->SetActive(placement.has_value());
  if (!placement) return;
  engine::Transform& arrow = marker->GetTransform();
  arrow.SetPosition({placement->position.x, placement->position.y, 0});
  arrow.SetLocalRotation(engine::Quaternion::AngleAxis(placement->degrees, engine::Vector3::Forward()));
}

}  // namespace battle
