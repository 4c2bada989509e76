#pragma once
// AimBot: a tester that plays a stage by itself (hunter --stage N --bot), for
// testing and balancing. It is a player's hand, not a cheat:
//  - its only output is mouse events fed through the window's input path, so
//  the aim
//    controller's limits and momentum, CantMoveScreen and the scope's "Aim"
//    clip all apply;
//  - it chooses among animals a player could see: inside the gun camera's view,
//  not hidden by
//    scenery (a ray from the camera), nearer than the fog's end (the camera's
//    far plane without fog) and within the yaw the aim controller can reach. It
//    never reads an animal's health, attitude or state;
//  - it holds the finger (the scope rises) and drags onto the head (or the body
//  when the
//    head is hidden), and lets go when the scope is fully up, the HUD's target
//    name shows an animal and the aim ray is on that animal. Damage goes to
//    whatever is under the aim ray at the release: no leading. With nothing in
//    sight it rests the finger in an edge zone to sweep the reachable sector,
//    or, once the HUD's marker shows (after a long wait without a shot), turns
//    the view where it points;
//  - in the menu it declines what is offered at start-up (Escape) and presses Play on the
//    stage offered; a weapon offered during or at the end of a hunt it declines too;
//  - on the fail screen it takes the free continue once on stages 1-2, then
//  gives up; on the
//    success screen it collects the reward once.
// It reads its own gun (the aim ray, the scope clip, the controller's turn
// speed) as a player feels the gun in their hands. It draws no random numbers,
// so a replay of its recorded input without it plays the same stage.
//
// `done` is set when there is nothing more for it to do (collected, given up,
// or died).

#include <optional>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"

namespace engine::ui {
class Button;
}

namespace battle {

class AimBot : public engine::Behaviour {
 public:
  bool done = false;

  void Update() override;

 private:
  struct Aim {
    float yaw = 0;    // degrees to turn right
    float pitch = 0;  // degrees to turn up
  };

  void Hunt(float dt);
  // Presses (and next frame releases) Escape on a weapon offer, or with anyPanel on any panel
  // open; true while it does.
  bool DeclineOffer(bool anyPanel);
  void MenuStep();
  void EndScreens();
  bool TakeTarget();
  void WatchApproaches(float dt);
  bool Sees(engine::SceneObject& animal, engine::Vector3& aimPoint, bool inView) const;
  std::optional<Aim> AimError() const;
  void Steer(const Aim& error, float dt);
  void LookAround(float dt);
  std::optional<Aim> MarkerAim() const;
  bool ScopeFullyUp() const;
  bool OnTarget() const;
  void Click(engine::ui::Button& button);

  void Press(engine::Vector2 at);
  void MoveBy(engine::Vector2 pixels);
  void Release();

  engine::Ref<engine::SceneObject> target_;
  bool fingerDown_ = false;
  bool holding_ = false;  // this press is meant to raise the scope and fire
  engine::Vector2 finger_{};
  float targetFor_ = 0;  // seconds spent on the current target
  float cooldown_ = 0;   // seconds before the next press
  float scanDirection_ = 1;
  // How fast each animal closes on the hunter (metres a second), from its distance sampled
  // every kWatchSeconds.
  std::unordered_map<const engine::SceneObject*, float> distance_, approach_;
  float watchClock_ = 0;
  bool continued_ = false;  // the free continue has been taken
  bool clicking_ = false;   // a click's press went out; its release follows next frame
  bool collected_ = false;  // the success screen's collect was clicked
  bool played_ = false;     // Play was pressed in the menu
  bool escaping_ = false;   // an Escape press went out; its release follows next frame
};

}  // namespace battle
