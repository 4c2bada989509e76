#include "hunt/stage/stage_start.h"

#include <stdexcept>

#include "core/game_manager.h"
#include "core/standins/stage_panel.h"
#include "data/my_data.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "hunt/spawner/player_point_reset.h"
#include "hunt/spawner/stage_kinds.h"
#include "hunt/stage/sceme_move.h"

namespace hunt {

std::string StageSceneName(int stage) {
  const int scene = data::MyData::GetSceneDataByID(stage).Scene;
  return (stage_kinds::IsUnderwater(stage) ? "场景测试" : "场景") + std::to_string(scene);
}

namespace {

void PlaceFreeCamera(engine::World& world) {
  engine::SceneObject* camera = world.CreateObject("StageCamera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::render::Camera>()->farClipPlane = 800;
  if (PlayerPointReset* reset = PlayerPointReset::_instance.Get())
    if (engine::SceneObject* point = reset->ChosenPoint()) {
      camera->GetTransform().SetPosition(point->GetTransform().Position());
      camera->GetTransform().SetEulerAngles({5, point->GetTransform().EulerAngles().y, 0});
    }
  camera->AddComponent<ScemeMove>();
}

}  // namespace

bool StartStageFromCommandLine(engine::World& world, const StageOptions& options) {
  if (options.stage < 1) {
    engine::log::Error("hunt: no such stage (" + std::to_string(options.stage) + ")");
    return false;
  }
  core::GameManager* game = core::GameManager::Instance();
  game->SetNowLevel(options.stage);
  std::string scene;
  try {
    scene = StageSceneName(options.stage);
  } catch (const std::exception& e) {
    engine::log::Error("hunt: stage " + std::to_string(options.stage) + " has no row (" + e.what() + ")");
    return false;
  }
  if (!world.LoadScene(scene)) {
    engine::log::Error("hunt: stage " + std::to_string(options.stage) + " cannot load its scene (" + scene +
                       ")");
    return false;
  }
  if (options.freeCamera) {
    PlaceFreeCamera(world);
    return true;
  }
  // No menu to come back to yet: the run keeps hunting, stage after stage.
  core::StagePanel& stageSelect = *core::StagePanel::Instance();
  stageSelect.playOnReturn = true;
  return stageSelect.Play(options.weapon);
}

}  // namespace hunt
