/*
 * Sets up a stage run that nobody plays: one object carries the report, plus both bots when asked
 * for, and the report's `ender` tells when the input is over.
 */
#include "battle/bot/unattended_stage.h"

#include "battle/bot/aim_bot.h"
#include "battle/bot/stage_report.h"
#include "battle/bot/swim_bot.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "shooting/finger.h"

namespace battle {

StageReport* AttendStage(engine::World& world, int stage, bool withBot) {
  engine::SceneObject* object = world.CreateObject("UnattendedStage");
  world.DontDestroyOnLoad(*object);
  auto* report = object->AddComponent<StageReport>();
  report->stage = stage;
  world.GetSystem<shooting::Finger>().testersHand = true;
  if (withBot) {
    engine::Ref<AimBot> aim(object->AddComponent<AimBot>());
    engine::Ref<SwimBot> swim(object->AddComponent<SwimBot>());
    // An aim bot that is gone counts as finished; a missing swim bot does not, so the aim bot's
    // `done` still decides.
    report->ender = [aim, swim] { return !aim || aim->done || (swim && swim->done); };
  } else {
    engine::World* w = &world;
    report->ender = [w] { return !w->GetSystem<engine::input::InputSystem>().ScriptPlaying(); };
  }
  return report;
}

}  // namespace battle
