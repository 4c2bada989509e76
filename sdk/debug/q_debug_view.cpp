/*
 * Drives the debug menu from three parallel lists: the entries in QDebug::MenuList, the buttons in
 * buttons_ and the texts in captions_, all matched by index. Init finds the widgets and registers
 * this screen's own entries, and the first click on the floating button makes BuildButtons turn
 * the list into buttons. A click then goes through ClickEntry, which runs the entry's action,
 * reads its caption again and writes it to the label. Dragging and the log viewer are separate
 * paths that share only the widget references found by Init.
 */
#include "sdk/debug/q_debug_view.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/log_viewer.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "engine/ui/text.h"
#include "sdk/config/config_manager.h"
#include "sdk/debug/q_debug.h"
#include "sdk/platform/prefs.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_attribution_mgr.h"

namespace Quarto {

namespace {
constexpr const char* kClearLabel = "清空存档";
constexpr const char* kClearConfirmLabel = "确认清空存档?";
constexpr const char* kLogViewerHolder = "Sacrificial Lamb";

// Accepts null so that a failed lookup can be passed straight in; the caller tests only the final
// result.
engine::ui::Text* TextOf(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::ui::Text>() : nullptr;
}

// An entry button's label: the Text of its first child.
engine::ui::Text* LabelOf(engine::SceneObject* button) { return button ? TextOf(button->Child(0)) : nullptr; }
}  // namespace

void QDebugView::Init(QSDKBehaviour& root) {
  engine::SceneObject& canvas = GetObject();
  btnDebug_.Reset(canvas.FindDescendant("BtnDebug"));
  content_.Reset(canvas.FindDescendant("Content"));
  btnTemplate_.Reset(canvas.FindDescendant("BtnTemplate"));
  mask_.Reset(canvas.FindDescendant("Mask"));
  biName_ = ConfigManager::Instance().basic.BIName;
  if (auto* title = TextOf(canvas.FindDescendant("biName"))) title->SetText(biName_);
  // Each listener holds this reference and tests it before use, so an event that finds it empty
  // does nothing.
  engine::Ref<QDebugView> self(this);
  if (btnDebug_) {
    if (auto* button = btnDebug_->GetComponent<engine::ui::Button>())
      button->onClick.AddListener([self] {
        if (self) self->OnClickDebug();
      });
    auto* drag = engine::ui::DragListener::Get(*btnDebug_);
    drag->onBeginDrag.push_back([self](engine::SceneObject&, const engine::ui::PointerEvent& e) {
      if (self) self->OnBeginDrag(e);
    });
    drag->onDrag.push_back([self](engine::SceneObject&, const engine::ui::PointerEvent& e) {
      if (self) self->OnDrag(e);
    });
  }
  // Must come before the first opening, because BuildButtons reads the menu list only once.
  RegisterScreenEntries(root);
  if (content_) content_->SetActive(false);
  if (mask_) mask_->SetActive(false);
}

void QDebugView::RegisterScreenEntries(QSDKBehaviour& root) {
  engine::Ref<QDebugView> self(this);
  engine::Ref<QSDKBehaviour> sdk(&root);
  QDebug::RegistDebugMenu({
      DebugMenu::Button("日志开关",
                        [self](DebugMenu&) {
                          if (self) self->OpenLogViewer();
                        }),
      DebugMenu::Button(kClearLabel,
                        [self](DebugMenu& entry) {
                          // Wiping every stored setting cannot be undone: the first click asks.
                          if (!self) return;
                          // The first click sets the flag, changes the label to the question and
                          // deletes nothing; the second resets both and wipes the settings. Only
                          // this action touches the flag, so a pending question outlasts closing
                          // and reopening the panel.
                          if (!self->clearConfirmPending_) {
                            self->clearConfirmPending_ = true;
                            // ClickEntry reads the caption after the action returns, so changing
                            // Text here is enough to change the button.
                            entry.Text = kClearConfirmLabel;
                            return;
                          }
                          self->clearConfirmPending_ = false;
                          entry.Text = kClearLabel;
                          platform::Prefs().DeleteAll();
                          (void)platform::Prefs().Save();
                        }),
      DebugMenu::Button("设备id",
                        [sdk](DebugMenu& entry) {
                          // AttrMgr is tested at click time, since the entry is registered without
                          // checking that it exists; until then a click leaves the label alone.
                          if (!sdk || !sdk->AttrMgr) return;
                          entry.Text = sdk->AttrMgr->DeviceId.ToIndentedJson();
                          engine::log::Error(entry.Text);
                        }),
  });
}

void QDebugView::OnClickDebug() {
  if (!isInitialAllDebugButton_) BuildButtons();
  if (content_) content_->SetActive(!content_->ActiveSelf());
}

void QDebugView::BuildButtons() {
  // Set before the template check, so a missing template is reported once rather than at every
  // click, and the panel still opens without entry buttons.
  isInitialAllDebugButton_ = true;
  const std::vector<DebugMenu>& menus = QDebug::MenuList();
  engine::SceneObject* first = btnTemplate_.Get();
  if (!first) {
    engine::log::Error("QDebugView: the debug canvas has no entry template (BtnTemplate)");
    return;
  }
  // The template doubles as the first entry's button, so with no entries it would stay visible as
  // a button that stands for nothing.
  if (menus.empty()) first->SetActive(false);
  // Every copy is made before the template gets its own click, which a copy must not share.
  engine::World& world = engine::World::Current();
  // With three entries, index 0 takes the template itself and indexes 1 and 2 take copies under
  // the same parent, so buttons_[i] and captions_[i] both belong to menus[i].
  for (size_t i = 0; i < menus.size(); ++i) {
    buttons_.emplace_back(i == 0 ? first : world.Instantiate(*first, first->Parent()));
    captions_.push_back(menus[i].Caption());
  }
  for (size_t i = 0; i < buttons_.size(); ++i) {
    WireEntryButton(static_cast<int>(i));
    ShowCaption(static_cast<int>(i));
  }
}

// A slot without an object or Button is skipped but stays in buttons_, which keeps later indexes
// in step with the menu list. The index is captured by value and ties the button to its entry for
// good.
void QDebugView::WireEntryButton(int index) {
  engine::SceneObject* object = buttons_[index].Get();
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  if (!button) return;
  object->SetName(std::string("BtnEntry") + std::to_string(index));
  engine::Ref<QDebugView> self(this);
  button->onClick.AddListener([self, index] {
    if (self) self->ClickEntry(index);
  });
}

void QDebugView::ClickEntry(int index) {
  std::vector<DebugMenu>& menus = QDebug::MenuList();
  // The bound is the number of entries that were given buttons, as the list may have grown since.
  // Entries must therefore not be removed or reordered once the buttons exist.
  if (index < 0 || index >= static_cast<int>(captions_.size())) return;
  DebugMenu& entry = menus[index];
  if (entry.Type == DebugMenuType::Switch) {
    // The new value is stored before the action runs, so the action sees the state switched to: an
    // entry reading False calls OnClick with Value true.
    entry.Value = !entry.SwitchValue();
    if (entry.OnClick) entry.OnClick(entry);
  } else if (entry.Type == DebugMenuType::Button) {
    if (entry.OnClick) entry.OnClick(entry);
  }
  // Read after the action, which may have changed the entry's text. A type that is neither Switch
  // nor Button arrives here with nothing run.
  captions_[index] = entry.Caption();
  ShowCaption(index);
}

void QDebugView::ShowCaption(int index) {
  // Without a label only the display is skipped; captions_ still holds the current text.
  if (auto* label = LabelOf(buttons_[index].Get())) label->SetText(captions_[index]);
}

engine::SceneObject* QDebugView::EntryButton(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[index].Get();
}

bool QDebugView::ContentShown() const { return content_ && content_->ActiveSelf(); }

bool QDebugView::MaskShown() const { return mask_ && mask_->ActiveSelf(); }

std::optional<engine::Vector2> QDebugView::PointerInCanvas(engine::Vector2 screen,
                                                           const engine::ui::PointerEvent& e) const {
  // The button's local position is relative to its parent, so the pointer has to be converted into
  // that same space before the two can be subtracted or added.
  engine::SceneObject* parent = btnDebug_ ? btnDebug_->Parent() : nullptr;
  auto* rect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  return engine::ui::ScreenPointToLocalPoint(*rect, screen, e.pressEventCamera);
}

// The offset is taken from where the press began and in the canvas's own units, so the
// button stays under the pointer whatever the drag threshold and the canvas's scale.
void QDebugView::OnBeginDrag(const engine::ui::PointerEvent& e) {
  auto pointer = PointerInCanvas(e.pressPosition, e);
  if (!pointer) return;
  // A pointer value implies that btnDebug_ is set, because PointerInCanvas gives nullopt without
  // it.
  engine::Vector3 p = btnDebug_->GetTransform().LocalPosition();
  // With the button at (100, 50) and the press at (90, 45), dir_ is (10, 5); when the pointer
  // reaches (190, 145), OnDrag puts the button at (200, 150).
  dir_ = engine::Vector2(p.x, p.y) - *pointer;
}

void QDebugView::OnDrag(const engine::ui::PointerEvent& e) {
  auto pointer = PointerInCanvas(e.position, e);
  if (!pointer) return;
  engine::Vector2 at = *pointer + dir_;
  engine::Transform& t = btnDebug_->GetTransform();
  // Only x and y follow the pointer; z is kept as it was.
  t.SetLocalPosition({at.x, at.y, t.LocalPosition().z});
}

void QDebugView::OpenLogViewer() {
  if (!reporter_) reporter_.Reset(TakeLogViewer());
  // Leaves before the mask is shown, since without a viewer no close callback would come to hide
  // it again.
  if (!reporter_) return;
  engine::Ref<QDebugView> self(this);
  reporter_->Show([self] {
    if (self) self->OnLogViewerClosed();
  });
  if (mask_) mask_->SetActive(true);
}

// Finds a viewer among the root objects of the loaded scenes or makes one from the template.
// Either way it ends up under a holder that survives scene loads, so reporter_ can be reused at
// later openings.
engine::ui::LogViewer* QDebugView::TakeLogViewer() {
  engine::World& world = engine::World::Current();
  engine::SceneObject* holder = world.CreateObject(kLogViewerHolder);
  world.DontDestroyOnLoad(*holder);
  for (engine::Scene* scene : world.LoadedScenes())
    for (engine::SceneObject* object : scene->RootObjects())
      if (auto* viewer = object->GetComponent<engine::ui::LogViewer>()) {
        // Moving the object takes it out of the scene's roots, so the search ends here with the
        // first match.
        object->SetParent(holder, false);
        return viewer;
      }
  engine::SceneObject* made = world.Instantiate(kLogViewerTemplate, holder);
  auto* viewer = made ? made->GetComponent<engine::ui::LogViewer>() : nullptr;
  if (!viewer) {
    engine::log::Error(std::string("QDebugView: no log viewer (") + kLogViewerTemplate + ")");
    return nullptr;
  }
  // A viewer made here stays hidden until OpenLogViewer shows it with its close callback.
  viewer->Hide();
  return viewer;
}

void QDebugView::OnLogViewerClosed() {
  if (mask_) mask_->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(QDebugView);

}  // namespace Quarto
