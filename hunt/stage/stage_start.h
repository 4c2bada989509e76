#pragma once
// Starting a stage straight from the command line (hunter --stage N), for watching the hunt
// before the menus and the weapon exist.
//
//   hunt::StageOptions options;
//   options.stage = 12;
//   options.freeCamera = true;
//   if (!hunt::StartStageFromCommandLine(world, options)) return 1;
//
// It makes sure a game controller exists, sets the stage, and loads the stage's scene; the
// scene's PlayerPointReset then places the hunter and the spawner places the animals, within
// that call. The camera looking at the stage is an object "StageCamera" (tagged "MainCamera")
// at the shooting point facing the point's yaw, with ScemeMove when freeCamera is set and
// TestShot (F or a right click fires a debug shot) always.
// Returns false, with an error line, when the stage number or its scene is not there.

#include <string>

namespace engine {
class World;
}

namespace hunt {

struct StageOptions {
  int stage = 1;
  bool freeCamera = false;
};

// "场景" + the row's Scene for a land stage, "场景测试" + Scene for an underwater one.
std::string StageSceneName(int stage);

bool StartStageFromCommandLine(engine::World& world, const StageOptions& options);

}  // namespace hunt
