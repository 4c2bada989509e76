#pragma once
// UIBase: the base of every pop-up panel. The panel manager (UIManager) creates a panel from
// its template once, then calls OnEnter when it is shown, OnPause when another panel covers
// it, OnResume when that one closes and OnExit when it is closed itself.
//
// A panel object has this shape: the panel root (this component); its first child is the
// backdrop; the backdrop's first child is the content, which grows in (scale 0 -> 1 over
// 0.2 s, ease-out-back) on OnEnter and shrinks out (1 -> 0 over 0.2 s, ease-in-back, then the
// root's scale to 0) on OnExit. A closed panel stays active, only scaled to nothing.
//
// With AutoPop set, a click on the backdrop closes the panel (PopPanel with its object's name)
// and then runs AutoPopEvent (the click is wired through the backdrop's UIEventListener).
//
// A new grow or shrink ends the one still running, so a panel closed and shown again within
// 0.2 s ends up shown.
//
// A panel that overrides OnCreated, OnEnter or OnExit calls the base first; a panel that
// leaves with no shrink (the next screen is already on its way in) calls ExitAtOnce instead
// of the base's OnExit, and one that must not overshoot (a full-screen layer) calls GrowIn
// with its own ease instead of the base's OnEnter.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/tween/ease.h"

namespace engine {
class Transform;
class Tween;
}  // namespace engine

namespace core {

class UIBase : public engine::Behaviour {
 public:
  bool AutoPop = false;  // set-up
  // set-up: grow and shrink in real time, for a panel shown while the game is paused
  bool unscaledTime = false;

  // Run by the panel manager once, right after it created the panel object.
  virtual void OnCreated();
  virtual void OnEnter();
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnExit();
  virtual void AutoPopEvent() {}

  // The content (the first child of the backdrop, itself the first child); null when the
  // panel's template lacks it.
  engine::Transform* Content() const;

  // A panel's Describe calls DescribeBase(f) to declare the base's set-up fields.
  template <class Panel>
  static void DescribeBase(engine::FieldList<Panel>& f) {
    f.Field("AutoPop", static_cast<bool Panel::*>(&UIBase::AutoPop));
    f.Field("unscaledTime", static_cast<bool Panel::*>(&UIBase::unscaledTime));
  }

 protected:
  // Closes at once: the content and then the root scaled to nothing, no shrink animation.
  void ExitAtOnce();
  // What OnEnter does, with the given ease for the content's growth.
  void GrowIn(engine::Ease ease);

 private:
  void StartScaleTween(std::shared_ptr<engine::Tween> tween);
  std::shared_ptr<engine::Tween> scaleTween_;  // the running grow or shrink
};

}  // namespace core
