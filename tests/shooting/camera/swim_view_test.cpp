// The underwater stage's view and steering: the camera "PointCamera" follows the hunter's fish
// from above, led by the steering direction (FishMove), and the leader "Yuyaogan" is steered
// by the keys, a gamepad's stick or the joystick (SwimLeader).

#include <gtest/gtest.h>

#include "camera_rig.h"
#include "engine/input/input_event.h"
#include "engine/math/quaternion.h"
#include "engine/ui/joystick.h"
#include "hunt/spawner/wave_manager.h"
#include "shooting/camera/fish_move.h"
#include "shooting/camera/mouse_steering.h"
#include "shooting/camera/swim_leader.h"

namespace shooting_test {
namespace {

using Dir = shooting::MouseSteering::MouseDirection;
using engine::Vector3;
using shooting::FishMove;
using shooting::SwimLeader;

// Steering shifts the view 0.8 sideways and 1.3 along z at height 7, and a diagonal takes both
// shifts. Without steering the view rises to height 8 and uses the larger amount 0.18. Among these
// cases only Left and Up interpolate, so mirrored directions do not share the same kind of motion.
TEST(FishMove, EachSteeringDirectionLeadsTheViewItsOwnWay) {
  struct Case {
    Dir dir;
    Vector3 offset;
    float amount;
    bool interpolate;
  };
  for (const Case& c :
       {Case{Dir::Left, {-0.8f, 7, 0}, 0.11f, true}, Case{Dir::Right, {0.8f, 7, 0}, 0.11f, false},
        Case{Dir::Up, {0, 7, 1.3f}, 0.11f, true}, Case{Dir::Down, {0, 7, -1.3f}, 0.11f, false},
        Case{Dir::UpLeft, {-0.8f, 7, 1.3f}, 0.11f, false}, Case{Dir::UpRight, {0.8f, 7, 1.3f}, 0.11f, false},
        Case{Dir::DownLeft, {-0.8f, 7, -1.3f}, 0.11f, false},
        Case{Dir::DownRight, {0.8f, 7, -1.3f}, 0.11f, false}, Case{Dir::Null, {0, 8, 0}, 0.18f, false}}) {
    const FishMove::Follow follow = FishMove::FollowFor(c.dir);
    EXPECT_EQ(follow.offset, c.offset) << static_cast<int>(c.dir);
    EXPECT_FLOAT_EQ(follow.amount, c.amount) << static_cast<int>(c.dir);
    EXPECT_EQ(follow.interpolate, c.interpolate) << static_cast<int>(c.dir);
  }
}

// The same amount means two things. With interpolate it is a share of the remaining way: 10 m off
// at 0.1 closes 1 m, leaving x at 9. Without it, it is a step length: 10 m off moves 0.1 m,
// leaving x at 9.9.
TEST(FishMove, AnInterpolationClosesAShareOfTheWayAndAStepAtMostItsLength) {
  const Vector3 fish{0, 0, 0};
  EXPECT_EQ(FishMove::Approach({10, 7, 0}, fish, {{0, 7, 0}, 0.1f, true}), (Vector3{9, 7, 0}));
  EXPECT_EQ(FishMove::Approach({10, 7, 0}, fish, {{0, 7, 0}, 0.1f, false}), (Vector3{9.9f, 7, 0}));
  // The remaining 0.05 is shorter than the 0.1 step, so the view lands on the target instead of
  // passing it.
  EXPECT_EQ(FishMove::Approach({0.05f, 7, 0}, fish, {{0, 7, 0}, 0.1f, false}), (Vector3{0, 7, 0}));
}

TEST(SwimLeader, SteeringFallsIntoTheEighthOfTheCompassItPointsTo) {
  struct Case {
    engine::Vector2 steering;
    Dir dir;
  };
  // Besides the exact axes and diagonals, {0.9, 0.3} lies about 18 degrees above the x axis, less
  // than half of a 45 degree sector, so it still counts as Right. {0.05, 0.1} is only about 0.11
  // long and gives Null although it has a clear angle.
  for (const Case& c :
       {Case{{0, 1}, Dir::Up}, Case{{1, 0}, Dir::Right}, Case{{0, -1}, Dir::Down}, Case{{-1, 0}, Dir::Left},
        Case{{0.7f, 0.7f}, Dir::UpRight}, Case{{-0.7f, 0.7f}, Dir::UpLeft},
        Case{{0.7f, -0.7f}, Dir::DownRight}, Case{{-0.7f, -0.7f}, Dir::DownLeft},
        Case{{0.9f, 0.3f}, Dir::Right}, Case{{0.05f, 0.1f}, Dir::Null}, Case{{0, 0}, Dir::Null}})
    EXPECT_EQ(SwimLeader::DirectionOf(c.steering), c.dir) << c.steering.x << " " << c.steering.y;
}

// The hunter's fish in a small sea: the leader, the view above, a 20 m swim box.
class SwimView : public CameraRig {
 protected:
  // Builds the objects the underwater stage works with before InitPlayerController runs, then lets
  // the delayed start pass.
  SwimView() {
    engine::SceneObject* box = world_.CreateObject("SwimBox");
    // A width of 20 puts the sides at x = -10 and x = 10, which the swim box test relies on.
    box->GetTransform().SetLocalScale({20, 1, 20});
    auto* spawner = world_.CreateObject("Point2")->AddComponent<hunt::WaveManager>();
    spawner->scenesize.Reset(box);
    leader_ = world_.CreateObject("Yuyaogan");
    leaderControl_ = leader_->AddComponent<SwimLeader>();
    joystick_ = world_.CreateObject("New Joystick")->AddComponent<engine::ui::Joystick>();
    view_ = world_.CreateObject("PointCamera");
    view_->GetTransform().SetPosition({5, 8, 5});
    steering_ = view_->AddComponent<shooting::MouseSteering>();
    // The level has to be set before InitPlayerController is called below, as it is what makes
    // this an underwater stage.
    game_->nowLevel = 6;  // under water
    world_.CreateObject("SceneCamera");
    game_->InitPlayerController(0);
    Frames(52);
    // The cast gives null if the control is missing or of another type, so each test asserts
    // control_ before using it.
    control_ = dynamic_cast<shooting::CameraControl*>(game_->cameraControl.Get());
  }
  // One event is enough for a held key: it stays down over the following frames until the matching
  // release is fed.
  void Key(engine::input::KeyCode key, bool down) { Feed(engine::input::InputEvent::KeyEvent(key, down)); }
  Vector3 FishAt() { return control_->GetTransform().Position(); }

  engine::SceneObject* leader_ = nullptr;
  SwimLeader* leaderControl_ = nullptr;
  engine::ui::Joystick* joystick_ = nullptr;
  engine::SceneObject* view_ = nullptr;
  shooting::MouseSteering* steering_ = nullptr;
  shooting::CameraControl* control_ = nullptr;
};

TEST_F(SwimView, TheViewSettlesEightMetresOverTheResting) {
  ASSERT_TRUE(control_);
  ASSERT_NE(control_->GetComponent<FishMove>(), nullptr) << "the hunter's fish carries the view follow";
  // With no input the direction is Null, so the target is the offset {0, 8, 0} from the follow
  // table. The 0.2 m tolerance leaves room for the last bit of the approach.
  Frames(200);
  EXPECT_LT(Vector3::Distance(view_->GetTransform().Position(), FishAt() + Vector3{0, 8, 0}), 0.2f);
}

TEST_F(SwimView, TheKeysSteerTheLeaderTheFishFollowsAndTheViewLeadsIt) {
  ASSERT_TRUE(control_);
  const Vector3 start = FishAt();
  Key(engine::input::KeyCode::RightArrow, true);
  Frames(100);
  EXPECT_TRUE(leaderControl_->SteeredWithoutFinger());
  EXPECT_EQ(steering_->Dir, Dir::Right);
  EXPECT_GT(joystick_->speed, 3) << "the keys swim as a held finger does";
  EXPECT_GT(FishAt().x - start.x, 3) << "swimming right";
  EXPECT_NEAR(FishAt().z, start.z, 0.5f);
  EXPECT_GT(engine::Vector3::Dot(control_->GetTransform().Forward(), {1, 0, 0}), 0.95f) << "facing its way";
  // Right leads the view by 0.8 in x, so it has to be ahead of the fish even while the fish is
  // moving.
  EXPECT_GT(view_->GetTransform().Position().x, FishAt().x) << "the view looks ahead";
  // The right arrow is let go before W goes down, since both held together would ask for right and
  // up at once.
  Key(engine::input::KeyCode::RightArrow, false);
  Key(engine::input::KeyCode::W, true);
  Frames(60);
  EXPECT_EQ(steering_->Dir, Dir::Up);
  // A dot product above 0.99 means the leader has turned to within about 8 degrees of +Z during
  // these 60 frames.
  EXPECT_GT(engine::Vector3::Dot(leader_->GetTransform().Forward(), {0, 0, 1}), 0.99f);
}

TEST_F(SwimView, TheLeaderStaysInsideTheSwimBox) {
  ASSERT_TRUE(control_);
  Key(engine::input::KeyCode::A, true);
  Frames(600);
  // The left side is at -10 and the leader must stop kBoxMargin short of it. The 1e-4 only absorbs
  // float rounding.
  EXPECT_GE(leader_->GetTransform().Position().x, -10 + SwimLeader::kBoxMargin - 1e-4f);
  // The fish must get past -8, so a leader that hardly moved could not pass the check above.
  EXPECT_LT(FishAt().x, -8);
}

TEST_F(SwimView, AGamepadsLeftStickSteersToo) {
  ASSERT_TRUE(control_);
  Feed(engine::input::InputEvent::Gamepad(true));
  // The axis keeps its value of 1 over the next 30 frames, as no further event changes it.
  Feed(engine::input::InputEvent::Axis(engine::input::GamepadAxis::LeftY, 1));  // pushed up
  Frames(30);
  EXPECT_EQ(steering_->Dir, Dir::Up);
  EXPECT_TRUE(leaderControl_->SteeredWithoutFinger());
}

}  // namespace
}  // namespace shooting_test
