// The Bullet mirror of the colliders: only what moved is mirrored again, whatever moved it,
// and a collider that moves is a kinematic object that bodies still meet.
#include <gtest/gtest.h>

#include "engine/physics/detail/simulation.h"
#include "physics_fixture.h"

using namespace engine;

namespace {

class SimulationTest : public engine::testing::PhysicsFixture {
 protected:
  physics::detail::Simulation& Sim() { return world.GetSystem<PhysicsWorld>().Detail(); }
  bool IsKinematic(SceneObject* o) {
    const auto* entry = Sim().watches.at(&o->GetTransform())->colliders.at(0);
    return entry->object->isKinematicObject() && !entry->object->isStaticObject();
  }
  float HitZ(float x, float y) {
    RaycastHit hit;
    return physics::Raycast({x, y, 0}, Vector3::Forward(), hit, 1000) ? hit.point.z : -1;
  }
};

class Contacts : public Behaviour {
 public:
  std::vector<std::string> others;
  void OnContact(Collider& other) override { others.push_back(other.GetObject().Name()); }
};

}  // namespace

TEST_F(SimulationTest, OnlyTheObjectsThatMovedWaitForTheNextSync) {
  Ground();
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 50; ++i) boxes.push_back(Box("Rock", {float(i) * 3, 0.5f, 10}));
  SceneObject* herd = world.CreateObject("Herd");
  Sphere("Deer", {0, 1, 20}, 0.5f, herd);
  Sphere("Doe", {2, 1, 20}, 0.5f, herd);
  world.Step(0.02f);
  EXPECT_TRUE(Sim().moved.empty());

  boxes[7]->GetTransform().SetPosition({21, 0.5f, 12});
  boxes[7]->GetTransform().SetPosition({21, 0.5f, 11});  // twice before a query: once on the list
  EXPECT_EQ(Sim().moved.size(), 1u);
  EXPECT_NEAR(HitZ(21, 0.5f), 10.5f, 1e-3);
  EXPECT_TRUE(Sim().moved.empty());

  herd->GetTransform().SetPosition({0, 0, 5});  // the parent of two colliders, none itself
  EXPECT_EQ(Sim().moved.size(), 2u);
  world.Step(0.02f);
  EXPECT_TRUE(Sim().moved.empty());
}

TEST_F(SimulationTest, AColliderDeepUnderAParentIsHitWhereEveryLaterMovePutsIt) {
  SceneObject* body = world.CreateObject("Boar");
  SceneObject* spine = world.CreateObject("Spine");
  spine->SetParent(body, false);
  Sphere("Head", {0, 1, 30}, 0.5f, spine);
  EXPECT_NEAR(HitZ(0, 1), 29.5f, 1e-3);
  body->GetTransform().SetPosition({0, 0, 5});
  spine->GetTransform().SetLocalPosition({0, 0, 5});  // moved again below, before any query
  body->GetTransform().SetPosition({0, 0, 10});
  EXPECT_NEAR(HitZ(0, 1), 44.5f, 1e-3);
  body->GetTransform().SetPosition({0, 0, 0});
  EXPECT_NEAR(HitZ(0, 1), 34.5f, 1e-3);
  // Moved under another parent between queries.
  SceneObject* cart = world.CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 0, 50});
  spine->SetParent(cart, false);
  EXPECT_NEAR(HitZ(0, 1), 84.5f, 1e-3);
}

TEST_F(SimulationTest, AColliderThatMovesBecomesKinematicAndBodiesStillMeetIt) {
  Ground();
  SceneObject* still = Box("Rock", {0, 0.5f, 0});
  SceneObject* deer = Box("Deer", {5, 0.5f, 0});
  deer->AddComponent<Contacts>();
  world.Step(0.02f);
  EXPECT_FALSE(IsKinematic(still));
  EXPECT_FALSE(IsKinematic(deer));

  deer->GetTransform().SetPosition({10, 0.5f, 0});  // into the ground's surface: no body, no contact
  world.Step(0.02f);
  EXPECT_TRUE(IsKinematic(deer));
  EXPECT_FALSE(IsKinematic(still));

  SceneObject* bullet = Box("Bullet", {10, 3, 0}, {0.2f, 0.2f, 0.2f});
  bullet->AddComponent<Rigidbody>();
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_EQ(deer->GetComponent<Contacts>()->others, std::vector<std::string>{"Bullet"});
  EXPECT_NEAR(bullet->GetTransform().Position().y, 1.1f, 0.05f);  // resting on the deer
}
