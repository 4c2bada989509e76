// Night vision on the real stage 1 with the real rifle: the light dims, the gun camera and the
// scope camera get one pair of effects, and every part of every animal turns green, then back.

#include <gtest/gtest.h>

#include <map>

#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/post_effect.h"
#include "engine/render/renderer.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/stage_start.h"
#include "shooting/night_vision/camera_night_vision_manager.h"
#include "shooting/weapon/weapon_script.h"
#include "support/temp_data_dir.h"

namespace shooting_test {
namespace {

using Vision = shooting::CameraNightVisionManager;

// Plays stage 1 up to the point where the hunter holds the rifle, so the tests work on real
// cameras, animals and light.
class NightVision : public testing::Test {
 protected:
  NightVision() {
    // The event center is reached through static calls and outlives a single test's world, so it
    // is cleared both before the scene loads and again in the destructor.
    core::EventCenter::ClearForTests();
    // A fixed seed makes the random draws of the stage repeat from run to run.
    engine::random::Seed(5);
    EXPECT_TRUE(world_.LoadScene("Main"));
    world_.Step(0.02f);
    hunt::StageOptions options;
    options.stage = 1;
    options.weapon = 0;  // SR01, with its scope camera
    EXPECT_TRUE(hunt::StartStageFromCommandLine(world_, options));
    // 80 frames of 0.02 s give the stage 1.6 s to start and arm the hunter before a test looks at
    // the weapon.
    for (int i = 0; i < 80; ++i) world_.Step(0.02f);
  }
  ~NightVision() override { core::EventCenter::ClearForTests(); }

  // Looked up afresh on each call, and null when there is no weapon or it is of another type.
  shooting::WeaponScript* Weapon() {
    return dynamic_cast<shooting::WeaponScript*>(core::GameManager::Instance()->nowWeapon.Get());
  }
  // Needs a weapon in hand, because the result of Weapon() is used without a check.
  std::vector<engine::render::Camera*> GunCameras() {
    return Weapon()->gunCamera->GetObject().GetComponentsInChildren<engine::render::Camera>(true);
  }
  // Every renderer of every animal of the stage, with the material it draws now.
  std::map<engine::render::Renderer*, std::shared_ptr<engine::render::Material>> AnimalParts() {
    // The shared pointers keep the recorded materials alive, so a material's address cannot be
    // reused while an earlier map is still being compared with a later one.
    std::map<engine::render::Renderer*, std::shared_ptr<engine::render::Material>> parts;
    for (engine::SceneObject* animal : hunt::WaveManager::_instance->GetObject().Children())
      for (auto* r : animal->GetComponentsInChildren<engine::render::Renderer>(true))
        parts[r] = r->GetSharedMaterial();
    return parts;
  }
  float Light() { return hunt::WaveManager::_instance->mainLight->intensity; }

  // Declared before world_, so the directory is set up before the world and outlives it.
  testing_support::TempDataDir dir_;
  engine::World world_;
};

TEST_F(NightVision, TwiceOnLeavesOnePairOfEffectsOnEachGunCameraAndOffDisablesThem) {
  ASSERT_NE(Weapon(), nullptr);
  ASSERT_EQ(GunCameras().size(), 2u) << "the gun camera and the scope camera";
  Vision* vision = Vision::Instance();
  EXPECT_EQ(&vision->GetObject(), world_.Find("SceneCamera")) << "it sits on the overview camera";
  vision->TurnToNightMode();
  // Switching on a second time must reuse the effects already there. The size checks below would
  // find two of each if it added another pair.
  vision->TurnToNightMode();
  EXPECT_EQ(vision->state, Vision::State::night);
  for (engine::render::Camera* camera : GunCameras()) {
    auto lines = camera->GetObject().GetComponents<engine::render::ScanLineEffect>();
    auto balance = camera->GetObject().GetComponents<engine::render::WhiteBalanceEffect>();
    ASSERT_EQ(lines.size(), 1u) << camera->Name();
    ASSERT_EQ(balance.size(), 1u) << camera->Name();
    EXPECT_TRUE(lines[0]->Enabled());
    EXPECT_FLOAT_EQ(lines[0]->scanLines, 2000);
    EXPECT_FLOAT_EQ(lines[0]->noiseIntensity, 0.32f);
    EXPECT_EQ(balance[0]->white, (engine::Color{0.98f, 0.47f, 0.88f, 1}));
  }
  vision->TurnToNarmal();
  for (engine::render::Camera* camera : GunCameras()) {
    // Switching off leaves the components on the cameras and only disables them, so they can still
    // be fetched here.
    EXPECT_FALSE(camera->GetComponent<engine::render::ScanLineEffect>()->Enabled());
    EXPECT_FALSE(camera->GetComponent<engine::render::WhiteBalanceEffect>()->Enabled());
  }
}

TEST_F(NightVision, EveryPartOfEveryAnimalTurnsGreenAndGetsItsOwnLookBack) {
  const auto before = AnimalParts();
  const size_t animals = hunt::WaveManager::_instance->GetAllEnemy().size();
  ASSERT_GT(animals, 0u);
  // Two renderers per animal are the least expected: three animals, for instance, need six entries
  // in the map.
  ASSERT_GE(before.size(), 2 * animals) << "every animal's body and its coarser level of detail";
  Vision::Instance()->TurnToNightMode();
  for (const auto& [renderer, normal] : AnimalParts())
    EXPECT_EQ(renderer->GetSharedMaterial()->GetShader()->Name(), "NightVision")
        << renderer->GetObject().Name();
  Vision::Instance()->TurnToNarmal();
  // Comparing the maps compares pointers, so each renderer must get back the very same material
  // object, not just one that looks alike.
  EXPECT_EQ(AnimalParts(), before);
}

TEST_F(NightVision, TheMainLightDimsAndComesBackToWhatItWas) {
  // Has to be read before the first switch, while the light still has the scene's own intensity.
  const float daylight = Light();
  Vision::Instance()->TurnToNightMode();
  EXPECT_FLOAT_EQ(Light(), Vision::kNightLight);
  // The light is already dim at this second switch. Taking its intensity as the normal one now
  // would bring back kNightLight instead of daylight.
  Vision::Instance()->TurnToNightMode();
  Vision::Instance()->TurnToNarmal();
  EXPECT_FLOAT_EQ(Light(), daylight) << "the scene's own light, even after two nights in a row";
}

TEST_F(NightVision, WithoutAWeaponOnlyTheLightDims) {
  world_.Destroy(core::GameManager::Instance()->gunObj.Get());
  // Runs a frame after the gun is destroyed, so the stage has moved on without it before night
  // vision is switched on.
  world_.Step(0.02f);
  const auto before = AnimalParts();
  Vision::Instance()->TurnToNightMode();
  EXPECT_FLOAT_EQ(Light(), Vision::kNightLight);
  // Without a weapon the animals must keep the same material objects, even though the light has
  // dimmed.
  EXPECT_EQ(AnimalParts(), before);
}

}  // namespace
}  // namespace shooting_test
