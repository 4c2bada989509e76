#pragma once
// Starting a stage straight from the command line (hunter --stage N): stage select's own way
// in, without the player's clicks.
//
//   hunt::StageOptions options;
//   options.stage = 12;
//   if (!hunt::StartStageFromCommandLine(world, options)) return 1;
//
// Stage select (core::StagePanelBase::PlayFromCommandLine) makes the stage current past its
// unlock rule, loads the stage's scene (whose PlayerPointReset places the hunter and whose
// spawner places the animals, within that call) and presses Play with options.weapon (or the
// one carried in the save): the HUD is pushed and the battle starts. Its end goes back to the
// menu as any hunt does.
//
// With freeCamera there is no hunt and no menu: a camera "StageCamera" (tagged "MainCamera")
// stands at the shooting point facing the point's yaw, with ScemeMove to look around the stage.
// Returns false, with an error line, when the stage number, its scene or the weapon is not
// there.

namespace engine {
class World;
}

namespace hunt {

struct StageOptions {
  int stage = 1;
  bool freeCamera = false;
  int weapon = -1;  // weapon id; -1: the one carried in the save
};

bool StartStageFromCommandLine(engine::World& world, const StageOptions& options);

}  // namespace hunt
