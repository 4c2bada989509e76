/*
 * Checks how a Rigidbody and its object's transform drive each other. A dynamic body falls, lands
 * and writes its pose to the transform; a kinematic one stays where code puts it; and colliders on
 * the object or its children join the body when it is added and turn static when it is disabled.
 * The tests step the world in frames of 0.02 s and compare positions, velocities and ray hits with
 * values worked out from the shapes' sizes.
 */
#include <gtest/gtest.h>

#include "engine/physics/primitive_colliders.h"
#include "physics_fixture.h"

using namespace engine;
using RigidbodyTest = engine::testing::PhysicsFixture;

namespace {

// Height of a body dropped from y = 100 after the given frames of 0.02 s at a time scale.
float HeightAfterFalling(float timeScale, int frames) {
  // A world of its own for each call, so that the runs can't touch each other and the time scale
  // ends with the run.
  World world;
  world.SetTimeScale(timeScale);
  SceneObject* stone = world.CreateObject("Stone");
  stone->GetTransform().SetPosition({0, 100, 0});
  stone->AddComponent<SphereCollider>();
  stone->AddComponent<Rigidbody>();
  for (int i = 0; i < frames; ++i) world.Step(0.02f);
  return stone->GetTransform().Position().y;
}

}  // namespace

TEST(RigidbodyTime, SlowMotionAtOneHundredthSlowsAFallAHundredfold) {
  float normal = HeightAfterFalling(1, 10);
  // Both runs cover the same game time: 10 x 0.02 = 0.2 s, and 1000 x 0.02 x 0.01 = 0.2 s.
  float slow = HeightAfterFalling(0.01f, 1000);
  EXPECT_LT(normal, 99.9f);
  EXPECT_NEAR(slow, normal, 1e-4);
  // Ten frames at this scale are just 0.002 s of game time, too short for a visible fall.
  EXPECT_GT(HeightAfterFalling(0.01f, 10), 99.999f);
}

TEST_F(RigidbodyTest, ADynamicBodyFallsOntoTheGroundAndDrivesItsTransform) {
  Ground();
  SceneObject* crate = Box("Crate", {2, 2, 3});
  crate->AddComponent<Rigidbody>()->SetMass(20);
  for (int i = 0; i < 200; ++i) world.Step(0.02f);
  Vector3 p = crate->GetTransform().Position();
  // A crate of height 1 rests with its centre half a unit above the ground.
  EXPECT_NEAR(p.y, 0.5f, 0.05f);
  EXPECT_NEAR(p.x, 2, 0.2f);
  EXPECT_NEAR(p.z, 3, 0.2f);
  EXPECT_NEAR(crate->GetComponent<Rigidbody>()->Velocity().Magnitude(), 0, 0.05f);
}

TEST_F(RigidbodyTest, ABodyAddedAtRunTimeTakesOverTheObjectsColliderAndTumbles) {
  SceneObject* bird = world.CreateObject("Bird");
  bird->SetTag("Bird");
  bird->GetTransform().SetPosition({0, 20, 0});
  auto* capsule = bird->AddComponent<CapsuleCollider>();
  capsule->direction = CapsuleCollider::Axis::Z;
  // This step runs while the capsule has no body, so the body added below has to take over a
  // collider that is already in use.
  world.Step(0.02f);
  EXPECT_EQ(capsule->AttachedRigidbody(), nullptr);

  auto* rb = bird->AddComponent<Rigidbody>();
  // Checked before any step: the attachment doesn't wait for the next frame.
  EXPECT_EQ(capsule->AttachedRigidbody(), rb);
  // The push points along -x and acts one unit above the object's position, so it both moves the
  // bird and turns it about z.
  rb->AddForceAtPosition(Vector3{1, 0, 0} * -3, bird->GetTransform().Position() + Vector3{0, 1, 0});
  world.Step(0.02f);
  EXPECT_GT(rb->AngularVelocity().Magnitude(), 0.01f);
  EXPECT_LT(rb->Velocity().x, 0);
  EXPECT_LT(bird->GetTransform().Position().y, 20);

  RaycastHit hit;
  Vector3 at = bird->GetTransform().Position();
  // Cast from the position read after the step, to show that the capsule went along with the body.
  ASSERT_TRUE(physics::Raycast(at + Vector3{0, 10, 0}, Vector3::Down(), hit, 100));
  EXPECT_EQ(hit.collider.Get(), capsule);
  EXPECT_TRUE(hit.Object()->CompareTag("Bird"));
}

TEST_F(RigidbodyTest, AngularVelocityReadsBackWhatWasWrittenAndDampsWhenScaledEachFrame) {
  SceneObject* bird = Sphere("Bird", {0, 50, 0});
  auto* rb = bird->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // With drag left on, the world would damp the spin as well, and the value expected below would
  // be off.
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity({0, 2, 0});
  EXPECT_NEAR(rb->AngularVelocity().y, 2, 1e-5);
  for (int i = 0; i < 10; ++i) {
    world.Step(0.02f);
    rb->SetAngularVelocity(rb->AngularVelocity() * 0.95f);
  }
  // Ten frames at 0.95 leave 2 x 0.95^10, about 1.2.
  EXPECT_NEAR(rb->AngularVelocity().y, 2 * std::pow(0.95f, 10), 1e-3);
  // The shrinking speeds add up to about 0.32 radians over the ten frames, or 18 degrees, well
  // past the limit of 5.
  EXPECT_GT(Quaternion::Angle(Quaternion::Identity(), bird->GetTransform().Rotation()), 5);
}

TEST_F(RigidbodyTest, AKinematicBodyStaysWhereCodePutsIt) {
  SceneObject* fish = Sphere("Fish", {0, 5, 0});
  auto* rb = fish->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  for (int i = 0; i < 20; ++i) world.Step(0.02f);
  // Compared exactly: twenty frames must not shift a kinematic body at all, neither by gravity nor
  // by rounding.
  EXPECT_EQ(fish->GetTransform().Position(), (Vector3{0, 5, 0}));
  fish->GetTransform().SetPosition({3, 5, 0});
  world.Step(0.02f);
  EXPECT_EQ(fish->GetTransform().Position(), (Vector3{3, 5, 0}));
  EXPECT_TRUE(physics::Raycast({3, 20, 0}, Vector3::Down(), 100));
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesAStaticColliderInPlace) {
  SceneObject* crate = Box("Crate", {0, 10, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  float y = crate->GetTransform().Position().y;
  EXPECT_LT(y, 10);
  // Switching the component off is what counts as removal here; the object and its box stay.
  rb->SetEnabled(false);
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  // An exact match again: after ten more frames nothing may still be moving the crate.
  EXPECT_EQ(crate->GetTransform().Position().y, y);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
  EXPECT_TRUE(physics::Raycast({0, 20, 0}, Vector3::Down(), 100));
}

namespace {

// A body on an empty root with its shapes on children, as model templates are built: a
// torso box and a head sphere that overlaps it, on another layer.
SceneObject* Animal(World& world, Vector3 at) {
  SceneObject* root = world.CreateObject("Deer");
  root->GetTransform().SetPosition(at);
  SceneObject* torso = world.CreateObject("Torso");
  torso->SetParent(root, false);
  torso->GetTransform().SetLocalPosition({0, 1, 0});
  torso->AddComponent<BoxCollider>()->size = {1, 1, 2};
  SceneObject* head = world.CreateObject("Head");
  head->SetParent(root, false);
  head->SetLayer(9);
  head->GetTransform().SetLocalPosition({0, 1.6f, 1});
  // The head reaches from y 1.2 to 2.0 and the torso's top is at 1.5, so the two overlap in every
  // pose.
  head->AddComponent<SphereCollider>()->radius = 0.4f;
  // Added last, when the children already have their colliders, so the body has to gather them
  // from below its own object.
  root->AddComponent<Rigidbody>()->SetMass(60);
  return root;
}

// Goes on the root, which has no collider of its own, so whatever it counts has come up from a
// child through the body.
class ContactCounter : public Behaviour {
 public:
  int contacts = 0;
  void OnContact(Collider&) override { ++contacts; }
};

}  // namespace

TEST_F(RigidbodyTest, ABodyWithCollidersOnChildrenRestsOnTheFloorAndNeverPushesItself) {
  Ground();
  SceneObject* deer = Animal(world, {5, 4, 5});
  auto* heard = deer->AddComponent<ContactCounter>();
  auto* rb = deer->GetComponent<Rigidbody>();
  EXPECT_EQ(deer->Find("Torso")->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
  EXPECT_EQ(deer->Find("Head")->GetComponent<SphereCollider>()->AttachedRigidbody(), rb);
  // Five seconds: time to drop from y = 4 and come fully to rest before the position is read.
  for (int i = 0; i < 250; ++i) world.Step(0.02f);
  // The torso's bottom (half a metre below its centre, one metre above the root) is on the ground.
  Vector3 p = deer->GetTransform().Position();
  EXPECT_NEAR(p.y, -0.5f, 0.05f) << "resting on the floor, not fallen through it";
  EXPECT_NEAR(p.x, 5, 0.05f) << "the overlapping head and torso do not push each other";
  EXPECT_NEAR(p.z, 5, 0.05f);
  EXPECT_NEAR(rb->Velocity().Magnitude(), 0, 0.05f);
  EXPECT_EQ(heard->contacts, 1) << "the body's object hears its child collider land, once";
}

TEST_F(RigidbodyTest, AChildColliderMovesWithItsBodyAndQueriesKeepItsOwnLayer) {
  SceneObject* deer = Animal(world, {0, 10, 0});
  deer->GetComponent<Rigidbody>()->SetKinematic(true);
  SceneObject* head = deer->Find("Head");
  deer->GetTransform().SetPosition({20, 10, 0});
  // Moves the child within its body, from z = 1 to z = 3, so its place relative to the body has to
  // be updated along with the body's own pose.
  head->GetTransform().SetLocalPosition({0, 1.6f, 3});  // the neck stretches
  RaycastHit hit;
  ASSERT_TRUE(physics::Raycast({20, 30, 3}, Vector3::Down(), hit, 100));
  EXPECT_EQ(hit.collider.Get(), head->GetComponent<SphereCollider>());
  // The root's 10 plus 1.6 plus the radius of 0.4 gives the top of the head.
  EXPECT_NEAR(hit.point.y, 12, 0.01f);
  EXPECT_FALSE(physics::Raycast({20, 30, 3}, Vector3::Down(), hit, 100, 1u << 0)) << "the head is on layer 9";
  // At z = 0 the ray meets the torso, which is still on layer 0: one body, yet each shape is
  // filtered by the layer of its own object.
  EXPECT_TRUE(physics::Raycast({20, 30, 0}, Vector3::Down(), hit, 100, 1u << 0));
  EXPECT_EQ(hit.Object(), deer->Find("Torso"));

  deer->GetComponent<Rigidbody>()->SetEnabled(false);  // the colliders become static where they are
  EXPECT_EQ(head->GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
  // The head must still be found in its stretched position, not where it was when the body was
  // made.
  ASSERT_TRUE(physics::Raycast({20, 30, 3}, Vector3::Down(), hit, 100));
  EXPECT_EQ(hit.collider.Get(), head->GetComponent<SphereCollider>());
}
