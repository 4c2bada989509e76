#pragma once
// A real land stage on the first scene, started as hunter --stage does (the real gun, HUD,
// result screens and animals; the menu's start-up gift declined), played through the player's
// input path: mouse events fed to the world's input, as the window or a replay would. Time
// runs in 0.02 s frames.

#include <gtest/gtest.h>

#include "battle/hud/battle_panel.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/screen.h"
#include "hunt/stage/stage_start.h"
#include "shooting/weapon/weapon_script.h"
#include "support/temp_data_dir.h"

namespace battle_test {

class RealStage : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  RealStage() {
    core::EventCenter::ClearForTests();
    EXPECT_TRUE(world_.LoadScene("Main"));
    world_.Step(kFrame);
    core::UIManager::Instance()->PopPanel("FirstPurchasePanel(Clone)");
  }
  ~RealStage() override { core::EventCenter::ClearForTests(); }

  // Starts stage with the weapon id and runs until the gun is in the hunter's hands.
  void Play(int stage, int weapon = 0, float settle = 1.5f) {
    hunt::StageOptions options;
    options.stage = stage;
    options.weapon = weapon;
    ASSERT_TRUE(hunt::StartStageFromCommandLine(world_, options));
    Run(settle);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world_.Step(kFrame);
  }

  core::GameManager& Game() { return *core::GameManager::Instance(); }
  battle::BattlePanel& Hud() { return *battle::BattlePanel::Instance(); }
  core::UIManager& Panels() { return *core::UIManager::Instance(); }
  shooting::WeaponScript* Weapon() { return dynamic_cast<shooting::WeaponScript*>(Game().nowWeapon.Get()); }

  // ---- the mouse, standing in for the finger ----
  void Press(engine::Vector2 at) {
    Feed({engine::input::InputEventType::MouseMove, 0, false, at.x, at.y});
    Feed(engine::input::InputEvent::Mouse(engine::input::MouseButton::Left, true, at.x, at.y));
    finger_ = at;
  }
  void MoveTo(engine::Vector2 at) {
    Feed({engine::input::InputEventType::MouseMove, 0, false, at.x, at.y});
    finger_ = at;
  }
  void Release() {
    Feed(engine::input::InputEvent::Mouse(engine::input::MouseButton::Left, false, finger_.x, finger_.y));
  }
  // A press on the button's middle, held for the given seconds, then let go.
  void Tap(const engine::ui::Button& button, float hold = 0.1f) {
    Press(Centre(button));
    Run(hold);
    Release();
    Run(kFrame);
  }
  static engine::Vector2 Centre(const engine::ui::Button& button) {
    const auto corners = button.GetObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }
  static engine::Vector2 ScreenCentre() {
    return {engine::screen::Width() * 0.5f, engine::screen::Height() * 0.5f};
  }

  testing_support::TempDataDir dir_;
  engine::World world_;

 private:
  void Feed(const engine::input::InputEvent& e) { world_.GetSystem<engine::input::InputSystem>().Feed(e); }
  engine::Vector2 finger_{};
};

}  // namespace battle_test
