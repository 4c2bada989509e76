#include "sdk/debug/q_debug_view.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "sdk/config/config_manager.h"
#include "sdk/debug/q_debug.h"
#include "sdk/platform/prefs.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_attribution_mgr.h"

namespace Quarto {

namespace {
constexpr const char* kClearLabel = "清空存档";
constexpr const char* kClearConfirmLabel = "确认清空存档?";

engine::SceneObject* ChildNamed(engine::SceneObject& root, const char* name) {
  return root.FindDescendant(name);
}
}  // namespace

void QDebugView::Init(QSDKBehaviour& root) {
  engine::SceneObject& canvas = GetObject();
  btnDebug_.Reset(ChildNamed(canvas, "BtnDebug"));
  content_.Reset(ChildNamed(canvas, "Content"));
  btnTemplate_.Reset(ChildNamed(canvas, "BtnTemplate"));
  mask_.Reset(ChildNamed(canvas, "Mask"));
  biName_ = ConfigManager::Instance().basic.BIName;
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
                          if (!self->clearConfirmPending_) {
                            self->clearConfirmPending_ = true;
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
  isInitialAllDebugButton_ = true;
  engine::World& world = engine::World::Current();
  const std::vector<DebugMenu>& menus = QDebug::MenuList();
  for (size_t i = 0; i < menus.size(); ++i) {
    engine::SceneObject* button = btnTemplate_.Get();
    if (i > 0 && button) button = world.Instantiate(*button, button->Parent());
    buttons_.emplace_back(button);
    captions_.push_back(menus[i].Caption());
  }
}

void QDebugView::ClickEntry(int index) {
  std::vector<DebugMenu>& menus = QDebug::MenuList();
  if (index < 0 || index >= static_cast<int>(captions_.size())) {
    engine::log::Error("QDebugView: no entry button (" + std::to_string(index) + ")");
    return;
  }
  DebugMenu& entry = menus[index];
  if (entry.Type == DebugMenuType::Switch) {
    entry.Value = !entry.SwitchValue();
    if (entry.OnClick) entry.OnClick(entry);
  } else if (entry.Type == DebugMenuType::Button) {
    if (entry.OnClick) entry.OnClick(entry);
  }
  captions_[index] = entry.Caption();
}

bool QDebugView::ContentShown() const { return content_ && content_->ActiveSelf(); }

bool QDebugView::MaskShown() const { return mask_ && mask_->ActiveSelf(); }

void QDebugView::OnBeginDrag(engine::Vector2 pointer) {
  if (!btnDebug_) return;
  engine::Vector3 p = btnDebug_->GetTransform().LocalPosition();
  dir_ = engine::Vector2(p.x, p.y) - pointer;
}

void QDebugView::OnDrag(engine::Vector2 pointer) {
  if (!btnDebug_) return;
  engine::Vector2 at = pointer + dir_;
  btnDebug_->GetTransform().SetLocalPosition({at.x, at.y, 0});
}

void QDebugView::OpenLogViewer() {
  engine::World& world = engine::World::Current();
  if (!reporter_) {
    engine::SceneObject* lamb = world.CreateObject("Sacrificial Lamb");
    world.DontDestroyOnLoad(*lamb);
    engine::SceneObject* viewer = world.Instantiate(kLogViewerTemplate, lamb);
    if (!viewer) {
      engine::log::Error(std::string("QDebugView: no log viewer (") + kLogViewerTemplate + ")");
      return;
    }
    viewer->SetActive(false);
    reporter_.Reset(viewer);
  }
  reporter_->SetActive(true);
  if (mask_) mask_->SetActive(true);
}

void QDebugView::OnLogViewerClosed() {
  if (reporter_) reporter_->SetActive(false);
  if (mask_) mask_->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(QDebugView);

}  // namespace Quarto
