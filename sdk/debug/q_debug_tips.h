#pragma once
// QDebugTips: the on-screen tip, a text that appears at full opacity and disappears after its
// duration. The overlay is the template "TipsCanvas" (kept across scenes, named "TipsManager"):
// its first child is the mask, whose opacity the tip sets, and the mask's first child shows the
// text. A newer tip replaces an older one and gets its full duration.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace Quarto {

class QDebugTips {
 public:
  // Creates the overlay; the waits run on behaviour, which must outlive the tips' use.
  explicit QDebugTips(engine::Behaviour& behaviour);

  // Shows content for durationTime seconds of game time.
  void ShowTips(std::string_view content, float durationTime);

  bool isShow() const { return isShow_; }
  const std::string& Text() const { return text_; }
  float Opacity() const { return opacity_; }
  engine::SceneObject* Canvas() const { return tipsManager_.Get(); }

 private:
  engine::Routine HideAfter(float seconds);
  void Hide();
  // Shows the tip's state on the overlay's widgets, when it has them.
  void Present();

  engine::Ref<engine::SceneObject> tipsManager_;
  engine::Ref<engine::SceneObject> mask_;
  engine::Ref<engine::SceneObject> tipText_;
  engine::Ref<engine::ui::CanvasGroup> cgTips_;
  engine::Ref<engine::ui::Text> textWidget_;
  engine::Ref<engine::Behaviour> behaviour_;
  std::string text_;
  float opacity_ = 0;
  bool isShow_ = false;
  engine::RoutineHandle delayedIE_;
};

}  // namespace Quarto
