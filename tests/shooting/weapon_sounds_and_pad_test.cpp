// What the weapon asks of the audio manager (the stage's loops when it is armed, the shot
// and the gun's own sounds when it fires), the gamepad as a second finger, and the damage
// number a hit floats up.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_type.h"
#include "data/my_data.h"
#include "engine/input/input_system.h"
#include "engine/ui/combat_text.h"
#include "engine/ui/text.h"
#include "shooting/weapon_range_fixture.h"

namespace shooting_test {
namespace {

// Checks what a shot makes the rest of the game do: the sounds requested, the trigger's hold and
// release, and the damage number shown. Sounds are judged from the audio manager's list of played
// requests, where one entry must match both type and exact pitch, whatever its position. Each test
// arms the gun first and runs the world long enough for the effect to appear.
bool Asked(core::AudioType type, float pitch) {
  const auto& played = core::AudioManager::Instance()->played();
  return std::any_of(played.begin(), played.end(),
                     [&](const core::AudioManager::Played& p) { return p.type == type && p.pitch == pitch; });
}

TEST_F(WeaponRange, ArmingStartsTheStageMusicAndTheAmbienceLoopAtPitchThree) {
  ASSERT_NE(Arm(kSR01), nullptr);
  EXPECT_TRUE(Asked(core::AudioType::BGM1, 1)) << "a land stage's music";
  EXPECT_TRUE(Asked(core::AudioType::水下环境, 3)) << "the ambience loop";
}

TEST_F(WeaponRange, AShotPlaysTheShotSoundAndTheRiflesOwnSound) {
  PlaceRock(30);
  ASSERT_NE(Arm(kSR01), nullptr);
  Shoot(kFullAim);
  // The gun's own sound comes from events in the animation clip, so it needs time to play on after
  // the shot.
  Run(1);  // the shot clip's events
  EXPECT_TRUE(Asked(core::AudioType::水下开枪, 1));
  EXPECT_TRUE(Asked(core::AudioType::SR01, 1)) << "the gun's shot, filed under its name";
}

TEST_F(WeaponRange, TheRightTriggerRaisesTheScopeAndLettingItGoFires) {
  PlaceRock(30);
  ASSERT_NE(Arm(kSR01), nullptr);
  auto& input = world.GetSystem<engine::input::InputSystem>();
  input.Feed(engine::input::InputEvent::Gamepad(true));
  input.Feed(engine::input::InputEvent::Axis(engine::input::GamepadAxis::RightTrigger, 1));
  // Read while the trigger is held, before the release that spends the bullet.
  const int bullets = game->BulletNumber();
  Run(kFullAim);
  EXPECT_TRUE(weapon->isAiming) << "the held trigger is a finger on the screen";
  // Returning the axis to 0 acts as lifting the finger, which fires because the aim has played
  // through.
  input.Feed(engine::input::InputEvent::Axis(engine::input::GamepadAxis::RightTrigger, 0));
  Run(0.1f);
  EXPECT_EQ(game->BulletNumber(), bullets - 1);
  EXPECT_FALSE(Bullets().empty());
}

TEST_F(WeaponRange, AHeadShotFloatsACriticalNumberOfTwicePowerAtTheHead) {
  PlaceAnimal(15, true);
  ASSERT_NE(Arm(kPistol01), nullptr);
  Shoot(kFullAim);
  Run(0.1f);
  auto* numbers = engine::ui::CombatText::Instance();
  ASSERT_NE(numbers, nullptr);
  ASSERT_FALSE(numbers->Numbers().empty());
  // The newest number is at the back of the list, and the check above makes sure there is one.
  const auto& shown = numbers->Numbers().back();
  EXPECT_TRUE(shown.critical);
  const int power = static_cast<int>(data::MyData::GetMyWeaponDataByID(kPistol01)->power);
  // The text must be the whole number alone: power 15 would show "30".
  EXPECT_EQ(shown.text->text(), std::to_string(2 * power));
}

}  // namespace
}  // namespace shooting_test
