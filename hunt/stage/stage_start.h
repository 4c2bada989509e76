#pragma once
// Starting a stage straight from the command line (hunter --stage N): what stage select's
// Play does, without the menu.
//
//   hunt::StageOptions options;
//   options.stage = 12;
//   if (!hunt::StartStageFromCommandLine(world, options)) return 1;
//
// It sets the stage on the game controller and loads the stage's scene; the scene's
// PlayerPointReset then places the hunter and the spawner places the animals, within that
// call. Then stage select's Play (core::StagePanel::Play) arms the hunter with options.weapon
// (or the one carried in the save), pushes the battle HUD and starts the battle; and since
// there is no menu to return to, each return to stage select plays the stage then loaded
// (the next after a win, the same after a loss).
//
// With freeCamera there is no hunt: a camera "StageCamera" (tagged "MainCamera") stands at the
// shooting point facing the point's yaw, with ScemeMove to look around the stage.
// Returns false, with an error line, when the stage number, its scene or the weapon is not
// there.

#include <string>

namespace engine {
class World;
}

namespace hunt {

struct StageOptions {
  int stage = 1;
  bool freeCamera = false;
  int weapon = -1;  // weapon id; -1: the one carried in the save
};

// "场景" + the row's Scene for a land stage, "场景测试" + Scene for an underwater one.
std::string StageSceneName(int stage);

bool StartStageFromCommandLine(engine::World& world, const StageOptions& options);

}  // namespace hunt
