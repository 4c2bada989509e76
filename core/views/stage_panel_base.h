#pragma once
// StagePanelBase: what the game controller, the result screens and the bot see of stage
// select. Stage select itself (menus::StagePanel, registered as "StagePanel", the parent of
// the menu's home page 2) lives in a module above this one and derives from this.
//
// Instance() answers the stage select of the loaded scenes; when there is none it makes an
// object "StagePanel" with a bare one (no list, no buttons: loads still happen), as the
// find-or-create managers do. Main thread only.

#include <functional>
#include <string>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
}

namespace core {

class StagePanelBase : public UIBase {
 public:
  static StagePanelBase* Instance();

  engine::Ref<engine::ui::Button> btn_Play;  // set-up: starts the hunt

  // The scene a stage is played in: data::StageSceneName, the one rule (data/stage_rule.h).
  // Throws as the stage table does for stage 0.
  static std::string StageSceneName(int level);
  // Whether the stage's scene is among the game's content.
  static bool SceneBuilt(int level);
  // The first stage from level on whose scene is built, passing over (with a log line) stages
  // whose scenes are not built yet; level itself when none is found within 12 stages.
  static int PlayableStageFrom(int level);

  // Loads the stage's scene behind the black fade: onHasFadeIn once the screen is black,
  // onStartFadeOut once the new scene is active. The game controller's way back from a hunt.
  virtual void MyLoadScene(int LevelIndex, std::function<void()> onHasFadeIn,
                           std::function<void()> onStartFadeOut) = 0;
  // Moves the stage list onto stage level, as if the player had dragged it there: the stage
  // becomes current and its scene loads (quietly while a stage's result is showing).
  virtual void ScrollToLevel(int level) = 0;
  // hunter --stage N [--weapon W]: stage N (past the unlock rule) becomes current at once, its
  // scene loads, the list shows it and Play is pressed, with weapon W for this hunt (-1: the
  // carried one). False, logged, when the stage or the weapon does not exist or the scene
  // cannot load.
  virtual bool PlayFromCommandLine(int stage, int weapon) = 0;
  // Whether a press of Play starts the hunt now: the button shows, the list has settled, no
  // stage scene is loading, the game is in the menu and nothing lies over the button.
  virtual bool ReadyToPlay() const = 0;

  void OnDestroy() override;

 protected:
  template <class Panel>
  static void DescribeBase(engine::FieldList<Panel>& f) {
    UIBase::DescribeBase(f);
    f.Field("btn_Play", static_cast<engine::Ref<engine::ui::Button> Panel::*>(&StagePanelBase::btn_Play));
  }

 private:
  static inline engine::Ref<StagePanelBase> instance_;
};

}  // namespace core
