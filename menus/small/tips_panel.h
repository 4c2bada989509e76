#pragma once
// TipsPanel: a short message that slides up and fades out over whatever is on screen
// ("Prefabs/UI/TipsPanel"), shown with UIManager::PushTips: the panel beneath is not paused.
//
// Each showing sets the text to tipsStr, makes the strip and its text opaque and slides the
// panel from anchored y -750 to -500 (1 s, ease-out-exponential); then it fades both to
// nothing while moving on to -450 (0.5 s, ease-in-exponential) and shrinks to scale 0. All of
// it runs in real time, so it plays while the game is paused. A tip shown while another is
// still on screen restarts the slide with the new text.

#include <string>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace menus {

class TipsPanel : public core::UIBase {
 public:
  static inline std::string tipsStr;  // the text of the next showing

  static constexpr float kStartY = -750, kRestY = -500, kLeaveY = -450;

  engine::Ref<engine::ui::Text> tipsText;
  engine::Ref<engine::ui::Image> image;  // the strip behind the text

  static void Describe(engine::FieldList<TipsPanel>& f);

  void OnEnter() override;
  void OnExit() override;

 private:
  void Leave();
  void StopFading();

  engine::TweenPtr tw;  // the slide, made once and restarted
  engine::TweenPtr fadeImage_, fadeText_, leave_;
  bool placed_ = false;
};

}  // namespace menus
