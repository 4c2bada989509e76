// Offscreen pictures of the hunt's new sights, checked by regions: a land stage with a bird in
// flight against the sky, the underwater stage seen from above with the hunter's fish in the
// middle of the water, its revive screen, and night vision turning the view green and lined.

#include <gtest/gtest.h>

#include "battle/hud/battle_panel.h"
#include "battle/revive/resurrection_panel.h"
#include "core/ui/ui_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"
#include "screens_fixture.h"
#include "shooting/weapon/weapon_script.h"

namespace battle::testing {
namespace {

// Takes pictures of running stages and compares the mean colours of chosen regions. For the bird,
// GunCamera supplies the view, BirdInSight steps through the stage's animals until one projects
// onto a clear part of it, and OnPicture turns its place into the pixels to sample. RowContrast
// puts a number on scan lines for the night vision test. The tests run each stage for 3 s before
// the first picture, and the comparisons with an earlier look keep that picture or its mean colour
// at hand.
engine::render::Camera* GunCamera(core::GameManager& game) {
  auto* weapon = dynamic_cast<shooting::WeaponScript*>(game.nowWeapon.Get());
  return weapon ? weapon->gunCamera.Get() : nullptr;
}

// Where the camera draws a point on the picture's screen (the window may not be there yet).
engine::Vector3 OnPicture(const engine::render::Camera& camera, engine::Vector3 world) {
  // Viewport coordinates run from 0 to 1 across the view, so 0.5 lands on the middle of the
  // picture. The depth in z is passed on unscaled, for telling what is in front of the camera.
  const engine::Vector3 v = camera.WorldToViewportPoint(world);
  return {v.x * kWidth, v.y * kHeight, v.z};
}

// A live bird the gun camera sees clear of the HUD, with its place on the screen.
hunt::BirdBase* BirdInSight(engine::render::Camera& camera, engine::Vector3& screen) {
  for (hunt::IEnemyInfo* info : hunt::WaveManager::_instance->GetAllEnemy()) {
    auto* bird = dynamic_cast<hunt::BirdBase*>(info);
    if (!bird || bird->state() == hunt::AnimalState::die) continue;
    // Written for each bird tried, so the caller may use it only when a bird is returned. After a
    // null it holds the last one turned down.
    screen = OnPicture(camera, bird->GetTransform().Position());
    // A point behind the camera can still project inside the frame, so the depth has to be
    // positive too.
    const bool onScreen =
        screen.z > 0 && screen.x > 90 && screen.x < kWidth - 130 && screen.y > 150 && screen.y < kHeight - 25;
    const bool underScoreBar = screen.x > 220 && screen.x < 420 && screen.y > kHeight - 80;
    if (onScreen && !underScoreBar) return bird;
  }
  return nullptr;
}

// How much neighbouring rows differ, on average: scan lines make it large.
float RowContrast(const engine::render::Image& picture, Region r) {
  // Each row is averaged along its length first, so detail running sideways evens out and changes
  // from one row to the next remain. A region 120 rows high has 119 neighbouring pairs, hence the
  // divisor; it must be at least two rows high.
  float sum = 0;
  for (int y = r.y0; y + 1 < r.y1; ++y)
    sum += Difference(picture.Average(r.x0, y, r.x1, y + 1), picture.Average(r.x0, y + 1, r.x1, y + 2));
  return sum / static_cast<float>(r.y1 - r.y0 - 1);
}

TEST_F(BattleScreens, ABirdFliesAcrossTheSkyOfALandStage) {
  ASSERT_TRUE(Start(4, 4, false));
  Run(3);
  engine::render::Camera* camera = GunCamera(Game());
  ASSERT_NE(camera, nullptr);
  engine::Vector3 screen;
  hunt::BirdBase* bird = nullptr;
  // 1500 frames of 0.02 s are 30 s. The search stops at the first bird in sight, so the picture is
  // taken while it is still there.
  for (int i = 0; i < 1500 && !bird; ++i) {
    world_.Step(0.02f);
    bird = BirdInSight(*camera, screen);
  }
  // Counted only for the failure message, which tells a stage without birds from one whose birds
  // stayed out of sight.
  int birds = 0;
  for (hunt::IEnemyInfo* info : hunt::WaveManager::_instance->GetAllEnemy()) birds += info->isbird();
  ASSERT_NE(bird, nullptr) << "no bird came into sight in 30 s, of " << birds;
  const engine::Vector3 before = bird->GetTransform().Position();
  const engine::render::Image& picture = Picture("land_bird");
  // Projected again after the picture, so the pixels sampled belong to the bird's place now and
  // not to the one found in the search.
  screen = OnPicture(*camera, bird->GetTransform().Position());
  const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
  // The bird's few pixels against the sky at its height, well to its side.
  const int aside = x < kWidth / 2 ? x + 80 : x - 80;
  // The patch is 7 by 7 pixels, as the far ends are exclusive. It lies 80 pixels toward the middle
  // of the picture, so it cannot run off the nearer side.
  const engine::Color sky = Mean(picture, {aside - 3, y - 3, aside + 4, y + 4});
  float strongest = 0;
  // The strongest of the 81 single pixels around the bird is taken, because a mean over all of
  // them would drown a bird only a few pixels wide.
  for (int py = y - 4; py <= y + 4; ++py)
    for (int px = x - 4; px <= x + 4; ++px)
      strongest = std::max(strongest, Difference(Mean(picture, {px, py, px + 1, py + 1}), sky));
  EXPECT_GT(strongest, 0.2f) << "the bird reads against the sky";
  Run(1);
  EXPECT_GT(engine::Vector3::Distance(bird->GetTransform().Position(), before), 1.0f) << "in flight";
}

TEST_F(BattleScreens, TheUnderwaterStageShowsTheHuntersFishInTheWaterFromAbove) {
  ASSERT_TRUE(Start(6, 3, false));
  Run(3);
  const engine::render::Image& picture = Picture("underwater");
  const engine::Color middle =
      Mean(picture, {kWidth / 2 - 6, kHeight / 2 - 6, kWidth / 2 + 6, kHeight / 2 + 6});
  // Sampled well to the left of the centre, clear of the hunter's fish.
  const engine::Color water =
      Mean(picture, {kWidth / 2 - 200, kHeight / 2 - 100, kWidth / 2 - 140, kHeight / 2 - 60});
  // Grey fails this: 0.4 in every channel gives 0.8 against 0.9. Green and blue must together
  // clearly outweigh twice the red.
  EXPECT_GT(water.g + water.b, 2 * water.r + 0.1f) << "the sea is green-blue";
  EXPECT_GT(Difference(middle, water), 0.15f) << "the hunter's fish lies in the middle of the view";
  auto* hud = dynamic_cast<BattlePanel*>(core::BattlePanelBase::instance.Get());
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->infraredbtn->GetObject().ActiveInHierarchy()) << "no night vision under water";
}

TEST_F(BattleScreens, TheReviveScreenCoversTheSeaWithItsCountAndBothWaysOn) {
  ASSERT_TRUE(Start(6, 3, false));
  Run(3);
  const engine::render::Image sea = Picture("sea");
  const Region middle{kWidth / 2 - 120, kHeight / 2 - 100, kWidth / 2 + 120, kHeight / 2 + 100};
  const engine::Color seaColour = Mean(sea, middle);
  engine::SceneObject* hunter = world_.Find("Yu(Clone)");
  ASSERT_NE(hunter, nullptr);
  ResurrectionPanel* panel = nullptr;
  for (hunt::IEnemyInfo* info : hunt::WaveManager::_instance->GetAllEnemy()) {
    auto* fish = dynamic_cast<hunt::BirdBase*>(info);
    // Once the screen is open the remaining fish are passed over. Until then each one gets 20
    // frames, 0.4 s, on top of the hunter's fish before the next is tried.
    if (!fish || panel) continue;
    fish->Level = hunt::BirdBase::kTopLevel;
    for (int i = 0; i < 20 && !panel; ++i) {
      fish->GetTransform().SetPosition(hunter->GetTransform().Position());
      world_.Step(0.02f);
      panel = dynamic_cast<ResurrectionPanel*>(core::UIManager::Instance()->Top());
    }
  }
  ASSERT_NE(panel, nullptr) << "a bigger fish ate the hunter's fish";
  Run(0.5f);  // grown in
  const engine::render::Image& picture = Picture("revive");
  // The same corner is compared in both pictures, away from the panel in the middle, so it shows
  // the darkening alone.
  EXPECT_LT(Brightness(Mean(picture, {0, 0, 60, 60})), Brightness(Mean(sea, {0, 0, 60, 60})))
      << "the sea darkens behind the screen";
  EXPECT_GT(Difference(Mean(picture, middle), seaColour), 0.1f) << "the panel stands in the middle";
  EXPECT_GT(Difference(Mean(picture, On(panel->btn_Yes->GetObject())), Mean(picture, On(panel->btn_Free->GetObject()))), 0.1f)
      << "revive and start again read apart";
  EXPECT_GT(Difference(Mean(picture, On(panel->text_Time->GetObject())), Mean(sea, On(panel->text_Time->GetObject()))), 0.1f)
      << "the count is drawn";
}

TEST_F(BattleScreens, NightVisionTintsTheViewGreenAndDrawsScanLines) {
  ASSERT_TRUE(Start(1, 7, false));
  Run(3);
  const Region view{kWidth / 2 - 160, kHeight / 2 - 20, kWidth / 2 + 160, kHeight / 2 + 100};
  // Taken in the same stage shortly before the switch, so the view behind the two pictures hardly
  // changes.
  const engine::render::Image day = Picture("day");
  const engine::Color dayColour = Mean(day, view);
  const float dayLines = RowContrast(day, view);
  auto* hud = dynamic_cast<BattlePanel*>(core::BattlePanelBase::instance.Get());
  ASSERT_NE(hud, nullptr);
  hud->infraredbtn->Press();
  Run(0.2f);
  const engine::render::Image& night = Picture("night_vision");
  const engine::Color nightColour = Mean(night, view);
  // Green is measured by its lead over the stronger of red and blue. A grey view scores 0 however
  // bright it is, while (0.2, 0.6, 0.3) scores 0.3, so mere brightening does not pass.
  EXPECT_GT(nightColour.g - std::max(nightColour.r, nightColour.b),
            dayColour.g - std::max(dayColour.r, dayColour.b) + 0.1f)
      << "greener than by day";
  EXPECT_GT(RowContrast(night, view), dayLines * 2) << "lined";
}

}  // namespace
}  // namespace battle::testing
