#pragma once
// QDebugView: the debug menu's screen, a component on the canvas "QDebugViewCanvas" (created
// under the SDK root's object). A floating button opens and closes a panel with one button per
// registered entry, built at the first opening in registration order; entries registered later
// get no button. The floating button can be dragged.
//
// Children of the canvas, by name: "Content" (the panel), inside it "biName" (a Text showing
// the configuration's BIName) and the entry template "BtnTemplate" (a Button whose first child
// holds the Text of its label); "BtnDebug" (a Button, drawn over the panel wherever it is
// dragged); and "Mask" (shown while the log viewer is open, over the game and the menu).
//
// An entry's button: a switch flips its value, runs its action and reads "<label>:True|False";
// a button runs its action and then shows its (maybe changed) label; a text only shows it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"

namespace engine::ui {
class LogViewer;
struct PointerEvent;
}  // namespace engine::ui

namespace Quarto {

class QSDKBehaviour;

class QDebugView : public engine::Behaviour {
 public:
  // The log viewer's template, in the SDK layer's resource folder.
  static constexpr const char* kLogViewerTemplate = "QuartoFramework/Reporter";

  // Wires the widgets, shows BIName, registers the menu screen's own entries, hides the panel.
  void Init(QSDKBehaviour& root);

  // The floating button's click: builds the entry buttons once, then opens or closes the panel.
  void OnClickDebug();

  bool ContentShown() const;
  const std::string& BiName() const { return biName_; }
  // What each entry button shows, in MenuList order.
  const std::vector<std::string>& Captions() const { return captions_; }
  // The entry button at index, null before the first opening or past the last entry.
  engine::SceneObject* EntryButton(int index) const;
  bool MaskShown() const;

  // Dragging the floating button (its drag events).
  void OnBeginDrag(const engine::ui::PointerEvent& e);
  void OnDrag(const engine::ui::PointerEvent& e);

  // The "日志开关" entry: shows the log viewer (the one a loaded scene holds at its root, else
  // one made from kLogViewerTemplate), with the mask under it until the viewer is closed.
  void OpenLogViewer();
  // The viewer shown by OpenLogViewer; null before.
  engine::ui::LogViewer* LogViewer() const { return reporter_.Get(); }

 private:
  void BuildButtons();
  void WireEntryButton(int index);
  void ClickEntry(int index);
  void ShowCaption(int index);
  void RegisterScreenEntries(QSDKBehaviour& root);
  engine::ui::LogViewer* TakeLogViewer();
  void OnLogViewerClosed();
  // A screen point of the drag in the floating button's parent's space; nullopt when it cannot
  // be placed there.
  std::optional<engine::Vector2> PointerInCanvas(engine::Vector2 screen,
                                                 const engine::ui::PointerEvent& e) const;

  engine::Ref<engine::ui::LogViewer> reporter_;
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
