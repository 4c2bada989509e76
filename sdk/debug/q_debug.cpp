/*
 * Keeps one shared state for the tip overlay, the debug view and the menu entries, and passes
 * calls on to them. Tips are logged first and reach the screen once Init has made the overlay.
 * InitDebugMenu does not ask IsTestDevice itself, so that choice lies with its caller.
 */
#include "sdk/debug/q_debug.h"

#include <algorithm>

#include "engine/core/world.h"
#include "sdk/config/config_manager.h"
#include "sdk/debug/q_debug_tips.h"
#include "sdk/debug/q_debug_view.h"
#include "sdk/debug/q_error.h"
#include "sdk/platform/build_kind.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_fat_id.h"

namespace Quarto {

namespace {
constexpr float kTipSeconds = 2;
constexpr const char* kDebugCanvasTemplate = "QDebugViewCanvas";

struct DebugState {
  std::vector<DebugMenu> menus;
  std::unique_ptr<QDebugTips> tips;
  engine::Ref<QDebugView> view;
};
DebugState& State() {
  static DebugState state;
  return state;
}
}  // namespace

std::vector<DebugMenu>& QDebug::MenuList() { return State().menus; }
QDebugTips* QDebug::Tips() { return State().tips.get(); }
QDebugView* QDebug::View() { return State().view.Get(); }

void QDebug::Init(QSDKBehaviour& root) {
  if (!State().tips) State().tips = std::make_unique<QDebugTips>(root);
}

void QDebug::ShowTip(std::string_view text) {
  engine::log::Info("ShowTip:" + std::string(text));
  ShowTipText(text);
}

void QDebug::ShowTip(const QError& error) {
  std::string text = error.GetText();
  engine::log::Error("ShowTip:" + text);
  ShowTipText(text);
}

void QDebug::ShowTipText(std::string_view text) {
  if (QDebugTips* tips = Tips()) tips->ShowTips(text, kTipSeconds);
}

// Entries are appended without a check for duplicates, so registering a menu twice lists it twice.
void QDebug::RegistDebugMenu(std::vector<DebugMenu> menus) {
  std::vector<DebugMenu>& list = MenuList();
  for (DebugMenu& menu : menus) list.push_back(std::move(menu));
}

// A development build answers before the configuration is touched; otherwise one exact match
// between the device's ids and the list is enough.
bool QDebug::IsTestDevice(const QFatId& device) {
  if (platform::IsDevelopmentBuild()) return true;
  const auto& listed = ConfigManager::Instance().basic.DebugADIDList;
  if (!listed || listed->empty()) return false;
  for (const QId& id : device.GetIdList())
    if (std::find(listed->begin(), listed->end(), id.ID) != listed->end()) return true;
  return false;
}

void QDebug::InitDebugMenu(QSDKBehaviour& root) {
  if (View()) return;
  engine::World& world = engine::World::Current();
  engine::SceneObject* canvas = world.Instantiate(kDebugCanvasTemplate, &root.GetObject());
  // Without the template a bare object of the same name carries the view, which is then added
  // below.
  if (!canvas) {
    canvas = world.CreateObject(kDebugCanvasTemplate);
    canvas->SetParent(&root.GetObject(), false);
  }
  QDebugView* view = canvas->GetComponent<QDebugView>();
  if (!view) view = canvas->AddComponent<QDebugView>();
  // Stored before Init runs, so that View() already answers during it.
  State().view.Reset(view);
  view->Init(root);
}

void QDebug::ResetForTests() {
  State().menus.clear();
  State().tips.reset();
  State().view.Reset();
}

}  // namespace Quarto
