#pragma once
// QDebugView: the debug menu's screen, a component on the canvas "QDebugViewCanvas" (created
// under the SDK root's object). A floating button opens and closes a panel with one button per
// registered entry, built at the first opening in registration order; entries registered later
// get no button. The button can be dragged.
//
// Children of the canvas, by name: "biName" (the configuration's BIName), "BtnDebug",
// "Content" (the panel, holding the entry template "BtnTemplate") and "Mask" (blocks the game
// while the log viewer is open).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"

namespace Quarto {

class QSDKBehaviour;

class QDebugView : public engine::Behaviour {
 public:
  // The log viewer's template, in the SDK layer's resource folder.
  static constexpr const char* kLogViewerTemplate = "QuartoFramework/Reporter";

  void Init(QSDKBehaviour& root);

  // The floating button's click: builds the entry buttons once, then opens or closes the panel.
  void OnClickDebug();
  // A click on the entry button at index (in MenuList order).
  void ClickEntry(int index);

  bool ContentShown() const;
  const std::string& BiName() const { return biName_; }
  // What each entry button shows, in order.
  const std::vector<std::string>& Captions() const { return captions_; }
  bool MaskShown() const;

  // Dragging the floating button; positions in screen pixels.
  void OnBeginDrag(engine::Vector2 pointer);
  void OnDrag(engine::Vector2 pointer);

  // The log viewer (the "日志开关" entry) and its close callback.
  void OpenLogViewer();
  void OnLogViewerClosed();

 private:
  void BuildButtons();
  void RegisterScreenEntries(QSDKBehaviour& root);

  engine::Ref<engine::SceneObject> reporter_;
  engine::Ref<engine::SceneObject> btnDebug_;
  engine::Ref<engine::SceneObject> content_;
  engine::Ref<engine::SceneObject> btnTemplate_;
  engine::Ref<engine::SceneObject> mask_;
  std::vector<engine::Ref<engine::SceneObject>> buttons_;
  std::vector<std::string> captions_;
  std::string biName_;
  bool isInitialAllDebugButton_ = false;
  bool clearConfirmPending_ = false;
  engine::Vector2 dir_;
};

}  // namespace Quarto
