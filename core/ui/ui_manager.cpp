/*
 * Turns a panel kind into a live panel and keeps the stack that says which one is current. A kind
 * passes through two caches: SetDic remembers its checked template, GetPanel the instance made
 * from it under the panel layer. The push and pop methods then drive the panel's own OnEnter,
 * OnPause, OnResume and OnExit. Instances are held through engine::Ref, which tests false once its
 * object is destroyed, so the handles are tested or the stack pruned before use.
 */
#include "core/ui/ui_manager.h"

#include <algorithm>

#include "core/assets/asset_manager.h"
#include "core/game_defines.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace core {
namespace {

std::string TemplatePath(UIPanelType panelType) {
  return std::string(GameDefines::PREFAB_DIRECTORY_UI) + std::string(PanelName(panelType));
}

// The panel layer by its path, from a root or, as the menu keeps its canvas under
// "DontDestroy", below any object named like the path's first step.
engine::SceneObject* FindPanelLayer() {
  engine::World& world = engine::World::Current();
  if (engine::SceneObject* layer = world.Find(UIManager::kPanelLayerPath)) return layer;
  const std::string_view path = UIManager::kPanelLayerPath;
  const size_t slash = path.find('/');
  engine::SceneObject* found = nullptr;
  world.ForEachObject(
      [&](engine::SceneObject& o) {
        // For "UICanvas/bg/PopPanel" this matches an active object named "UICanvas" and looks for
        // "bg/PopPanel" below it. A match without that child leaves found null, so later objects
        // are still tried.
        if (!found && o.ActiveInHierarchy() && o.Name() == path.substr(0, slash))
          found = o.Find(path.substr(slash + 1));
      },
      false);
  return found;
}

}  // namespace

const engine::SceneObject* UIManager::SetDic(UIPanelType panelType) {
  if (auto it = panelObjDict.find(panelType); it != panelObjDict.end()) return it->second;
  const std::string path = TemplatePath(panelType);
  const engine::SceneObject* prototype = AssetManager::LoadAssetsFormResource<engine::SceneObject>(path);
  if (!prototype) {
    engine::log::Error("UIManager: missing panel template (" + path + ")");
    return nullptr;
  }
  if (!prototype->GetComponent<UIBase>()) {
    engine::log::Error("UIManager: panel template has no UIBase at its root (" + path + ")");
    return nullptr;
  }
  // Only a checked template is cached, so a kind that failed is looked up, and logged, again at
  // the next request.
  panelObjDict.emplace(panelType, prototype);
  return prototype;
}

UIBase* UIManager::GetPanel(UIPanelType panelType) {
  if (auto it = panelDict.find(panelType); it != panelDict.end() && it->second) return it->second.Get();
  const engine::SceneObject* prototype = SetDic(panelType);
  if (!prototype) return nullptr;
  engine::SceneObject* made = engine::World::Current().Instantiate(*prototype, CanvasTransform());
  UIBase* panel = made ? made->GetComponent<UIBase>() : nullptr;
  if (!panel) return nullptr;
  // Stored before OnCreated, so GetUI already finds the panel from inside that call. It also
  // replaces an entry whose panel was destroyed.
  panelDict[panelType].Reset(panel);
  panel->OnCreated();
  return panel;
}

engine::SceneObject* UIManager::CanvasTransform() {
  if (canvasTransform) return canvasTransform.Get();
  canvasTransform.Reset(FindPanelLayer());
  // A failed search is repeated on every call; only the message is held to one.
  if (!canvasTransform && !reportedNoLayer_) {
    reportedNoLayer_ = true;
    engine::log::Error("UIManager: no panel layer in the scene (" + std::string(kPanelLayerPath) + ")");
  }
  return canvasTransform.Get();
}

void UIManager::DropDestroyed() {
  std::erase_if(panelStack, [](const engine::Ref<UIBase>& panel) { return !panel; });
}

void UIManager::PushPanel(UIPanelType panelType) {
  // Checked before anything else, so that a missing template does not pause the current top.
  if (!SetDic(panelType)) return;
  DropDestroyed();
  if (!panelStack.empty()) panelStack.back()->OnPause();
  UIBase* panel = GetPanel(panelType);
  if (!panel) return;
  panel->GetObject().SetActive(true);
  panel->GetObject().SetAsLastSibling();
  panel->OnEnter();
  panelStack.emplace_back(panel);
}

void UIManager::PopPanel(const std::string& name) {
  DropDestroyed();
  if (panelStack.empty() || panelStack.back()->GetObject().Name() != name) return;
  UIBase* closing = panelStack.back().Get();
  // Taken off the stack before OnExit, so Top() called from there gives the panel beneath.
  panelStack.pop_back();
  closing->OnExit();
  // OnExit may destroy other panels, and back() must not be an empty handle. When a kind was
  // pushed twice in a row, the panel resumed here is the one just closed.
  DropDestroyed();
  if (!panelStack.empty()) panelStack.back()->OnResume();
}

void UIManager::PushTips(UIPanelType panelType, bool once) {
  UIBase* panel = GetPanel(panelType);
  if (!panel) return;
  panel->GetObject().SetActive(true);
  if (!once) panel->OnEnter();
}

UIBase* UIManager::GetUI(UIPanelType panelType) const {
  auto it = panelDict.find(panelType);
  return it == panelDict.end() ? nullptr : it->second.Get();
}

void UIManager::ShowTimesTip(engine::SceneObject& go) {
  go.SetParent(CanvasTransform(), false);
  go.GetTransform().SetLocalPosition(engine::Vector3::Zero());
  go.SetAsLastSibling();
  go.SetActive(true);
}

std::vector<UIBase*> UIManager::Stack() const {
  std::vector<UIBase*> out;
  for (const auto& panel : panelStack)
    if (panel) out.push_back(panel.Get());
  return out;
}

UIBase* UIManager::Top() const {
  // A const method cannot prune the stack, so destroyed entries are stepped over.
  for (auto it = panelStack.rbegin(); it != panelStack.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

ENGINE_REGISTER_COMPONENT(UIManager);

}  // namespace core
