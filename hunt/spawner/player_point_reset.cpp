/*
 * Performs the one-time stage set-up: a point number from the stage row becomes an entry of
 * transforms, the hunter is moved there, and the WaveManager on the same object is started last
 * with that same point.
 */
#include "hunt/spawner/player_point_reset.h"

#include "core/game_manager.h"
#include "data/my_data.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {

void PlayerPointReset::Describe(engine::FieldList<PlayerPointReset>& f) {
  f.Field("transforms", &PlayerPointReset::transforms).Field("M_Point", &PlayerPointReset::M_Point);
}

void PlayerPointReset::OnEnable() {
  if (hasin) return;
  // Set before the checks, so a set-up that fails is not tried again on a later enable.
  hasin = true;
  core::GameManager* game = core::GameManager::Instance();
  const int level = game->NowLevel();
  const int pointIndex = data::MyData::GetSceneDataByID(level).pointIndex;
  if (transforms.empty()) {
    engine::log::Error("PlayerPointReset: no shooting points (stage " + std::to_string(level) + ")");
    return;
  }
  // pointIndex counts from 1: 3 selects transforms[2], while 0 becomes -1 and falls back to the
  // last entry.
  int index = pointIndex - 1;
  if (index < 0 || index >= static_cast<int>(transforms.size()) || !transforms[index]) {
    engine::log::Error("PlayerPointReset: no shooting point " + std::to_string(pointIndex) + " (stage " +
                       std::to_string(level) + "), using the last one");
    index = static_cast<int>(transforms.size()) - 1;
  }
  engine::SceneObject* point = transforms[index].Get();
  // The fallback entry may itself be empty; then nobody is placed and nothing spawns.
  if (!point) return;
  // Stored before ResetPoint and M_Start, so ChosenPoint already answers while they run.
  chosen_.Reset(point);
  engine::log::Info("point index: " + point->Name() + "    " + std::to_string(level) + "---  " +
                    std::to_string(pointIndex));
  M_ExitPoint = point->GetTransform().Position();
  if (game->M_Point) game->M_Point->GetTransform().SetRotation(point->GetTransform().Rotation());
  // M_Point replaces just the transform handed over; the position and the spawner's centre still
  // come from the chosen point.
  engine::SceneObject* handed = M_Point ? M_Point.Get() : point;
  game->ResetPoint(M_ExitPoint, nullptr, handed->GetTransform());
  if (auto* spawner = GetComponent<WaveManager>()) spawner->M_Start(*point);
}

ENGINE_REGISTER_COMPONENT(PlayerPointReset);

}  // namespace hunt
