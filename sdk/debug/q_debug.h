#pragma once
// QDebug: the SDK layer's log lines, its on-screen tips and the registry of the debug menu.
//
//   QDebug::ShowTip("假装 Banner 显示出来了");          // 2 seconds, replacing any tip shown
//   QDebug::RegistDebugMenu({DebugMenu::Button("广告测试切换", [](DebugMenu&) { ... })});
//
// The tip overlay exists once QDebug::Init(root) ran; before that ShowTip only logs. The debug
// menu opens (InitDebugMenu) on a test device: any device in a development build, else one
// whose ids include an entry of the configuration's DebugADIDList. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "sdk/debug/debug_text.h"
#include "sdk/debug/q_debug_menu.h"

namespace Quarto {

class QDebugTips;
class QDebugView;
class QError;
class QFatId;
class QSDKBehaviour;

class QDebug {
 public:
  // Entries in registration order.
  static std::vector<DebugMenu>& MenuList();
  static QDebugTips* Tips();
  static QDebugView* View();

  // Creates the tip overlay once, its waits run on root.
  static void Init(QSDKBehaviour& root);

  // Logs "ShowTip:" + text (info), then shows the text for 2 seconds of game time.
  static void ShowTip(std::string_view text);
  // The same with the error's text, logged at error level.
  static void ShowTip(const QError& error);

  template <class... Items>
  static void Log(const Items&... items) {
    engine::log::Info(JoinDebugText(items...));
  }
  template <class... Items>
  static void LogError(const Items&... items) {
    engine::log::Error(JoinDebugText(items...));
  }

  static void RegistDebugMenu(std::vector<DebugMenu> menus);

  static bool IsTestDevice(const QFatId& device);
  // Opens the debug menu's button once, on a canvas under the root's object.
  static void InitDebugMenu(QSDKBehaviour& root);

  // Forgets the overlay, the view and the entries (tests: a new world, a new run).
  static void ResetForTests();

 private:
  static void ShowTipText(std::string_view text);
};

}  // namespace Quarto
