/*
 * Checks what AnimalCollider does to the other components on its animal as the distance to the
 * main camera changes. The same animal is stepped at 40 units and then at 60, so the switch of
 * confidence must lie between the two and must be looked at again after the first step.
 */
#include "hunt/ground/animal_collider.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "hunt/ground/animal_ai_tuning.h"

namespace hunt {
namespace {

TEST(AnimalCollider, FarFromTheCameraTheAnimalTurnsBravestAndItsAgentSharp) {
  engine::World world;
  engine::SceneObject* cameraObject = world.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::render::Camera>();
  engine::SceneObject* animal = world.CreateObject("Boar");
  auto* agent = animal->AddComponent<engine::NavMeshAgent>();
  // The agent is off, yet its acceleration and angular speed are still expected to be set, so the
  // setup may not depend on an enabled agent.
  agent->SetEnabled(false);
  auto* tuning = animal->AddComponent<AnimalAITuning>();
  animal->AddComponent<AnimalCollider>();

  animal->GetTransform().SetPosition({0, 0, 40});
  world.Step(0.02f);
  EXPECT_EQ(tuning->confidence, Confidence::Cautious) << "40 units is within reach";
  EXPECT_FLOAT_EQ(agent->acceleration, 100);
  EXPECT_FLOAT_EQ(agent->angularSpeed, 5000);

  animal->GetTransform().SetPosition({0, 0, 60});
  world.Step(0.02f);
  EXPECT_EQ(tuning->confidence, Confidence::Bravest);
}

}  // namespace
}  // namespace hunt
