#pragma once
// The main menu on the first scene with the real templates and content, a door to the SDK that
// records the ads asked for, and a fresh save. Stage scenes are the game's own. Time runs in
// 0.02 s frames; clicks go through the pointer, at the element's centre on screen.

#include <gtest/gtest.h>

#include <string>

#include "core/audio/audio_manager.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "data/save/save_data.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "menus/stage/stage_panel.h"
#include "menus/ui_controller.h"
#include "support/recording_sdk.h"
#include "support/temp_data_dir.h"

namespace menus_test {

class MenuTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  // Opens the first scene; with declineGift the start-up gift is closed. beforeStart runs
  // once the scene is loaded, before its first frame (the save as an earlier run left it).
  void Open(bool declineGift = true, const std::function<void()>& beforeStart = {}) {
    core::EventCenter::ClearForTests();
    ASSERT_TRUE(world_.LoadScene("Main"));
    if (beforeStart) beforeStart();
    // The SDK layer's root stands aside for a recording door, so the ads asked for are counted.
    if (engine::SceneObject* sdk = world_.Find("SDK")) world_.Destroy(sdk);
    engine::SceneObject* recorder = world_.CreateObject("RecordingSDK");
    sdk_ = recorder->AddComponent<testing_support::RecordingSDK>();
    world_.DontDestroyOnLoad(*recorder);
    Step(2);
    if (declineGift) Panels().PopPanel("FirstPurchasePanel(Clone)");
    Run(0.3f);
  }
  ~MenuTest() override { core::EventCenter::ClearForTests(); }

  menus::UIController& Menu() { return *menus::UIController::Instance(); }
  menus::StagePanel& StageSelect() { return *menus::StagePanel::Instance(); }
  core::GameManager& Game() { return *core::GameManager::Instance(); }
  core::UIManager& Panels() { return *core::UIManager::Instance(); }
  data::SaveData& Save() { return data::SaveData::Instance(); }
  testing_support::RecordingSDK& Sdk() { return *sdk_; }
  engine::ui::PointerRouter& Pointer() { return world_.GetSystem<engine::ui::UISystem>().Pointer(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step(kFrame);
  }
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  template <class Condition>
  int FramesUntil(Condition condition, int limit = 3000) {
    for (int frame = 1; frame <= limit; ++frame) {
      world_.Step(kFrame);
      if (condition()) return frame;
    }
    return -1;
  }

  // The element's centre on screen, pixels from the bottom-left.
  static engine::Vector2 CentreOf(const engine::SceneObject& element) {
    const auto* rect = element.GetComponent<engine::ui::RectTransform>();
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  // A press and release on the element's centre, as the player's mouse does it.
  void Click(const engine::SceneObject& element) {
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    const engine::Vector2 at = CentreOf(element);
    Pointer().Move(at);
    Pointer().Down(at);
    Pointer().Up(at);
    Step();
  }
  template <class T>
  void Click(const engine::Ref<T>& part) {
    ASSERT_TRUE(part);
    Click(part->GetObject());
  }

  bool ShowsPage(int index) {
    const auto& pages = Menu().list_HomePanel;
    return index < static_cast<int>(pages.size()) && Menu().LastOpen.Get() == pages[index].Get() &&
           pages[index]->ActiveInHierarchy();
  }
  int PagesShown() {
    int shown = 0;
    for (const auto& page : Menu().list_HomePanel) shown += page && page->ActiveInHierarchy() ? 1 : 0;
    return shown;
  }
  bool PlayedSound(core::AudioType type) const {
    for (const auto& p : core::AudioManager::Instance()->played())
      if (p.type == type) return true;
    return false;
  }
  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& part) {
    if constexpr (std::is_same_v<T, engine::SceneObject>)
      return Shown(part.Get());
    else
      return part && part->GetObject().ActiveInHierarchy();
  }
  template <class Panel>
  Panel* TopPanel() {
    return dynamic_cast<Panel*>(Panels().Top());
  }

  testing_support::TempDataDir dir_;
  engine::World world_;
  testing_support::RecordingSDK* sdk_ = nullptr;
};

}  // namespace menus_test
