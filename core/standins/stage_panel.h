#pragma once
// StagePanel (stand-in until stage select): the black load that a lost hunt returns through.
// It really reloads the stage's scene and runs both callbacks, as stage select does, only
// without the black cover (which comes with the menu):
//   1. close every pooled bullet ("Bullet_Prefab"); wait 0.5 s (the fade in);
//   2. onHasFadeIn; load the stage's scene in the background, activation held back;
//      wait 0.2 s, then 0.1 s; wait until the load reaches 0.9;
//   3. allow activation and wait until the new scene is active;
//   4. onStartFadeOut; wait 0.5 s (the fade out).
// A stage whose scene does not exist is logged; the callbacks still run, so the game gets
// back to the menu. The panel keeps itself in the persistent scene, since its routine must
// outlive the scene it replaces.
//
// ScrollToLevel stands for the stage list snapping to a stage: the stage becomes current,
// and its scene loads by the black load in the menu or, while a stage's result is showing,
// by the quiet load (in the background, activation held until 0.9, no callbacks).
//
// Play is the Play button's work, once the stage's scene is in: the hunter takes the weapon
// through InitPlayerController, the battle HUD is pushed, the state becomes Battle, the
// stage's fish join the underwater game 2.5 s later, and the start is logged (which sets
// ClickPlayTime). Until the main menu exists, a run started from
// the command line sets playOnReturn and keeps hunting: whenever the game comes back to stage
// select (after a win's collect, a loss or giving up), the stage then loaded is played as
// soon as no load is pending.

#include <functional>
#include <string>

#include "core/mono_singleton.h"

namespace core {

class StagePanel : public MonoSingleton<StagePanel> {
 public:
  // The scene a stage is played in: "场景测试" + Scene for an underwater stage, else
  // "场景" + Scene (Scene from the stage's row).
  static std::string StageSceneName(int level);

  virtual void MyLoadScene(int LevelIndex, std::function<void()> onHasFadeIn,
                           std::function<void()> onStartFadeOut);
  // The first stage from level on whose scene exists, passing over (with a log line) stages
  // whose scenes are not built yet; level itself when none is found within 12 stages. level is
  // first brought into 1 ... SceneTable::kLastStage.
  static int PlayableStageFrom(int level);
  // The list snapped to stage level, or past it to the first stage that can be played (the
  // success screen moves it to the next stage).
  virtual void ScrollToLevel(int level);
  // Plays the current stage with weapon id weapon (-1: the one carried in the save); false,
  // with an error line, when the hunter cannot be armed.
  bool Play(int weapon = -1);
  // The game is back at stage select: the overview camera shows the loaded stage and, with
  // playOnReturn, the stage is played.
  void ReturnToStageSelect();

  bool playOnReturn = false;

  void Awake() override;

  int loadCount() const { return loadCount_; }
  bool Loading() const { return loadsPending_ > 0; }
  int quietLoadCount() const { return quietLoadCount_; }
  const std::string& lastLoadedScene() const { return lastLoadedScene_; }

 private:
  int loadCount_ = 0;
  int quietLoadCount_ = 0;
  int loadsPending_ = 0;
  std::string lastLoadedScene_;
};

}  // namespace core
