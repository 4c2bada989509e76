#pragma once
// UIManager: the pop-up panels and their stack. A panel is made from the template
// "Prefabs/UI/" + its kind's name on first use, as a child of the panel layer (the scene
// object "UICanvas/bg/PopPanel"), so its object is named the kind's name + "(Clone)"; it is
// then kept for the rest of the run (never destroyed or deactivated by the manager).
//
// The panel on top of the stack is the current one; pushing another pauses it (OnPause),
// popping the top resumes the one beneath (OnResume). Panels are closed by their object's
// name: PopPanel("FailPanel(Clone)") closes the fail panel only while it is on top.
//
// A kind whose template is missing (or has no UIBase at its root) is logged and left alone:
// PushPanel and PushTips change nothing, GetUI stays empty. Without a panel layer in the
// scene the panels are placed at the root of the active scene (logged).
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "core/ui/ui_base.h"
#include "core/ui/ui_panel_type.h"
#include "engine/core/object.h"

namespace core {

class UIManager : public MonoSingleton<UIManager> {
 public:
  static constexpr std::string_view kPanelLayerPath = "UICanvas/bg/PopPanel";

  // Shows the panel of that kind on top of the stack (made first if needed): pauses the
  // old top, activates the panel, draws it above its siblings and calls its OnEnter.
  // Pushing a kind already on the stack pushes it again.
  void PushPanel(UIPanelType panelType);
  // Closes the top panel (OnExit) if its object's name is name, then resumes the new top;
  // any other name, or an empty stack, changes nothing.
  void PopPanel(const std::string& name);
  // Shows a panel without touching the stack: activates it and, unless once, calls OnEnter.
  void PushTips(UIPanelType panelType, bool once);
  // The panel of that kind if it was ever made, else null.
  UIBase* GetUI(UIPanelType panelType) const;
  // Puts a ready-made object on top of the panel layer: a child of it at local position 0,
  // last among its siblings, active.
  void ShowTimesTip(engine::SceneObject& go);

  // The stacked panels, bottom first (the last is the current one).
  std::vector<UIBase*> Stack() const;
  // The current panel, or null when the stack is empty.
  UIBase* Top() const;

 private:
  // The kind's template, loaded once; null (logged) when it is missing or not a panel.
  const engine::SceneObject* SetDic(UIPanelType panelType);
  // The kind's panel, made from its template on first use; null when there is no template.
  UIBase* GetPanel(UIPanelType panelType);
  // The panel layer, found on first need; null (logged once) when the scene has none.
  engine::SceneObject* CanvasTransform();
  void DropDestroyed();

  // Owned by the world's template cache.
  std::map<UIPanelType, const engine::SceneObject*> panelObjDict;
  std::map<UIPanelType, engine::Ref<UIBase>> panelDict;
  std::vector<engine::Ref<UIBase>> panelStack;  // back = top
  engine::Ref<engine::SceneObject> canvasTransform;
  bool reportedNoLayer_ = false;
};

}  // namespace core
