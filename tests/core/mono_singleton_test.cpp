/*
 * Tests how a singleton component is looked up in the current world: found if placed, created if
 * absent, reported if duplicated, and replaced after destruction. Each test builds its own world
 * before calling Instance(), which takes no world argument.
 */
#include "core/mono_singleton.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace core {
namespace {

// Empty on purpose of the test: lookup and creation come wholly from the base template.
class ProbeManager : public MonoSingleton<ProbeManager> {};
ENGINE_REGISTER_COMPONENT(ProbeManager);

TEST(MonoSingletonTest, WithNoInstanceInTheSceneOneIsCreatedOnAnObjectNamedAfterTheType) {
  engine::World world;
  ProbeManager* made = ProbeManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetObject().Name(), "ProbeManager");
  EXPECT_EQ(ProbeManager::Instance(), made);
  EXPECT_EQ(world.FindObjectsOfType<ProbeManager>().size(), 1u);
}

TEST(MonoSingletonTest, AnInstanceInTheSceneIsFoundInsteadOfCreated) {
  engine::World world;
  ProbeManager* placed = world.CreateObject("Managers")->AddComponent<ProbeManager>();
  EXPECT_EQ(ProbeManager::Instance(), placed);
}

TEST(MonoSingletonTest, TwoInstancesLogTheNotUniqueLineAndOneOfThemIsUsed) {
  engine::World world;
  ProbeManager* first = world.CreateObject("A")->AddComponent<ProbeManager>();
  ProbeManager* second = world.CreateObject("B")->AddComponent<ProbeManager>();
  // Capture begins after both components are added, so the error must come from the Instance()
  // call.
  engine::log::Capture capture;
  ProbeManager* got = ProbeManager::Instance();
  // Either is accepted; callers must not rely on which duplicate wins.
  EXPECT_TRUE(got == first || got == second);
  EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "ProbeManager的实例在当前场景不唯一"));
}

TEST(MonoSingletonTest, ADestroyedInstanceIsForgottenAndReplacedOnNextUse) {
  engine::World world;
  ProbeManager* first = ProbeManager::Instance();
  world.Destroy(&first->GetObject());
  world.Step(0.02f);
  ProbeManager* next = ProbeManager::Instance();
  ASSERT_NE(next, nullptr);
  // Counts instances instead of comparing with first, since a new component could reuse the freed
  // address.
  EXPECT_EQ(world.FindObjectsOfType<ProbeManager>().size(), 1u);
}

}  // namespace
}  // namespace core
