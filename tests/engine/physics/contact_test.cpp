/*
 * Checks which touching pairs are reported through OnContact, and how often. Listener components
 * record the calls while the world is stepped, and the records of both sides are compared
 * afterwards. A pair needs a body on at least one side, and a lasting touch counts once until the
 * two have parted. The last test changes the world from inside the callback.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;

namespace {

// Keeps copies of the names, which stay readable after the other object is gone; a repeated report
// shows as a repeated name.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> others;
  void OnContact(Collider& other) override { others.push_back(other.GetObject().Name()); }
};

// One pair of boxes and the expected outcome. The first box is never a trigger and the second
// never kinematic, as the test passes false for both.
struct ContactCase {
  const char* name;
  bool firstHasBody;
  bool firstKinematic;
  bool secondHasBody;
  bool secondIsTrigger;
  bool reported;
};

class ContactTest : public engine::testing::PhysicsFixture,
                    public ::testing::WithParamInterface<ContactCase> {
 protected:
  SceneObject* Touching(const char* name, Vector3 position, bool body, bool kinematic, bool trigger) {
    SceneObject* o = Box(name, position);
    o->GetComponent<BoxCollider>()->isTrigger = trigger;
    if (body) {
      auto* rb = o->AddComponent<Rigidbody>();
      rb->SetKinematic(kinematic);
      // Without this a dynamic box would fall away from a partner that has no body.
      rb->SetUseGravity(false);
    }
    o->AddComponent<ContactLog>();
    return o;
  }
};

}  // namespace

TEST_P(ContactTest, OverlappingCollidersReachBothSidesOnceOnlyWhenOneHasABody) {
  const ContactCase& c = GetParam();
  SceneObject* a = Touching("Hunter", {0, 0, 0}, c.firstHasBody, c.firstKinematic, false);
  // Boxes one unit wide with centres 0.8 apart overlap by 0.2 from the start.
  SceneObject* b = Touching("Fish", {0.8f, 0, 0}, c.secondHasBody, false, c.secondIsTrigger);
  // Ten steps give a report repeated on every step the chance to show up as extra names.
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  std::vector<std::string> expectA, expectB;
  // The comma keeps both assignments under the if; when nothing is to be reported, both lists stay
  // empty.
  if (c.reported) expectA = {"Fish"}, expectB = {"Hunter"};
  EXPECT_EQ(a->GetComponent<ContactLog>()->others, expectA);
  EXPECT_EQ(b->GetComponent<ContactLog>()->others, expectB);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContactTest,
    ::testing::Values(ContactCase{"KinematicBodyInTrigger", true, true, false, true, true},
                      ContactCase{"KinematicBodyAgainstSolid", true, true, false, false, true},
                      ContactCase{"DynamicBodyInTrigger", true, false, false, true, true},
                      ContactCase{"TwoBodies", true, false, true, false, true},
                      ContactCase{"NoBodyTrigger", false, false, false, true, false},
                      ContactCase{"NoBodySolid", false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using ContactFixture = engine::testing::PhysicsFixture;

TEST_F(ContactFixture, AFallingBodyReportsLandingOnceAndAgainAfterLeaving) {
  SceneObject* ground = Ground();
  ground->AddComponent<ContactLog>();
  SceneObject* stone = Sphere("Stone", {0, 1, 0}, 0.25f);
  stone->AddComponent<Rigidbody>();
  stone->AddComponent<ContactLog>();
  // Two seconds let the stone, whose underside starts at 0.75, land and then lie still without a
  // second report.
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  EXPECT_EQ(ground->GetComponent<ContactLog>()->others, (std::vector<std::string>{"Stone"}));
  EXPECT_EQ(stone->GetComponent<ContactLog>()->others, (std::vector<std::string>{"Ground"}));

  stone->GetTransform().SetPosition({0, 5, 0});
  // Moving the stone doesn't clear its speed, so it is zeroed for the second fall to start from
  // rest.
  stone->GetComponent<Rigidbody>()->SetVelocity({});
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  EXPECT_EQ(stone->GetComponent<ContactLog>()->others, (std::vector<std::string>{"Ground", "Ground"}));
}

TEST_F(ContactFixture, AContactHandlerMayDisableTheOtherColliderSafely) {
  struct Eater : Behaviour {
    int meals = 0;
    void OnContact(Collider& other) override {
      ++meals;
      other.SetEnabled(false);
      // Destroys the other object while its contact is still being delivered, the case this test
      // is about.
      world->Destroy(&other.GetObject());
    }
    // Has to be set before the first step, as the handler uses it without a check.
    World* world = nullptr;
  };
  SceneObject* bird = Sphere("Bird", {0, 0, 0});
  auto* rb = bird->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  Eater* eater = bird->AddComponent<Eater>();
  eater->world = &world;
  // One fish has a listener of its own and the other has none, so the bird removes both kinds.
  // Each overlaps the bird by half a unit.
  Sphere("Fish", {0.5f, 0, 0})->AddComponent<ContactLog>();
  Sphere("Fish2", {-0.5f, 0, 0});
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  EXPECT_EQ(eater->meals, 2);
  EXPECT_EQ(world.Find("Fish"), nullptr);
}
