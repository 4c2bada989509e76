/*
 * Turns a command-line request into a running stage or a bare view of one. Stage numbers below 1
 * are refused first; then the request goes either to stage select, which gets the weapon too, or
 * to the free-camera path, which ignores the weapon. The free-camera path sets the level, loads
 * the scene and only then places the camera, because the shooting point comes from the loaded
 * scene.
 */
#include "hunt/stage/stage_start.h"

#include <stdexcept>
#include <string>

#include "core/game_manager.h"
#include "core/views/stage_panel_base.h"
#include "core/views/ui_controller_base.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "hunt/spawner/player_point_reset.h"
#include "hunt/stage/sceme_move.h"

namespace hunt {
namespace {

void PlaceFreeCamera(engine::World& world) {
  engine::SceneObject* camera = world.CreateObject("StageCamera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::render::Camera>()->farClipPlane = 800;
  // Without a spawn component or a chosen point the camera keeps the pose it was created with and
  // can still be moved.
  if (PlayerPointReset* reset = PlayerPointReset::_instance.Get())
    if (engine::SceneObject* point = reset->ChosenPoint()) {
      camera->GetTransform().SetPosition(point->GetTransform().Position());
      // Only the yaw comes from the point; pitch is fixed at 5 degrees and roll at 0.
      camera->GetTransform().SetEulerAngles({5, point->GetTransform().EulerAngles().y, 0});
    }
  camera->AddComponent<ScemeMove>();
}

bool LookAround(engine::World& world, int stage) {
  // Set before the load, so code that asks for the current level while the scene comes up gets
  // this stage.
  core::GameManager::Instance()->SetNowLevel(stage);
  std::string scene;
  // A failed name lookup throws; catching it here gives the caller the same false as a failed
  // load.
  try {
    scene = core::StagePanelBase::StageSceneName(stage);
  } catch (const std::exception& e) {
    engine::log::Error("hunt: stage " + std::to_string(stage) + " has no row (" + e.what() + ")");
    return false;
  }
  if (!world.LoadScene(scene)) {
    engine::log::Error("hunt: stage " + std::to_string(stage) + " cannot load its scene (" + scene + ")");
    return false;
  }
  // Only the stage is to be seen: the menu stands aside.
  core::UIControllerBase::Instance()->GetObject().SetActive(false);
  PlaceFreeCamera(world);
  return true;
}

}  // namespace

bool StartStageFromCommandLine(engine::World& world, const StageOptions& options) {
  if (options.stage < 1) {
    engine::log::Error("hunt: no such stage (" + std::to_string(options.stage) + ")");
    return false;
  }
  if (options.freeCamera) return LookAround(world, options.stage);
  return core::StagePanelBase::Instance()->PlayFromCommandLine(options.stage, options.weapon);
}

}  // namespace hunt
