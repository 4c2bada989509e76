// Clips: files, procedural clips, and the bones they move as the rest of the engine sees them.
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include "anim_content.h"
#include "engine/anim/clip_builder.h"

using namespace engine;
using anim_test::AnimContent;

namespace {

using AnimationClipTest = AnimContent;

TEST_F(AnimationClipTest, ClipLoadsByResourcePathAndIsSharedWhileInUse) {
  Write("Animations/Deer/walk", R"({"loop": true, "length": 1.5,
      "tracks": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 0, 0]]]}]})");
  std::shared_ptr<AnimationClip> clip = AnimationClip::Load("Animations/Deer/walk");
  ASSERT_NE(clip, nullptr);
  // The name is the last part of the resource path.
  EXPECT_EQ(clip->name, "walk");
  EXPECT_FLOAT_EQ(clip->length, 1.5f);
  EXPECT_TRUE(clip->loop);
  // The pointer held in clip keeps the asset in use, so the second Load must return the same
  // object rather than read the file again.
  EXPECT_EQ(AnimationClip::Load("Animations/Deer/walk"), clip);
  // A quarter of the way from 0 to 2 gives 0.5.
  EXPECT_FLOAT_EQ(clip->tracks[0].SampleVector(0.25f).x, 0.5f);
  EXPECT_FLOAT_EQ(clip->tracks[0].SampleVector(5).x, 2) << "after the last key a track holds it";
}

TEST_F(AnimationClipTest, RotationKeysMayBeEulerDegreesOrQuaternions) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  auto euler = AnimationClip::FromJson(
      Json::parse(
          R"({"tracks": [{"path": "", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]})"),
      "euler");
  // Four numbers per key mean a quaternion in x, y, z, w order, where 0, 0, 0, 1 is no rotation;
  // three numbers mean Euler degrees. Both clips describe the same quarter turn about y.
  auto quat = AnimationClip::FromJson(
      Json::parse(R"({"tracks": [{"path": "", "property": "rotation", "keys": [[0, [0, 0, 0, 1]], [1, [)" +
                  std::to_string(q.x) + "," + std::to_string(q.y) + "," + std::to_string(q.z) + "," +
                  std::to_string(q.w) + "]]]}]}"),
      "quaternion");
  ASSERT_TRUE(euler && quat);
  EXPECT_FLOAT_EQ(euler->length, 1) << "the length defaults to the last key";
  // Compared by the angle between them, since a quaternion and its negative are the same rotation
  // although their components differ. Halfway through a 90 degree turn is 45 degrees.
  EXPECT_NEAR(Quaternion::Angle(euler->tracks[0].SampleRotation(0.5f), Quaternion::Euler(0, 45, 0)), 0,
              0.01f);
  EXPECT_NEAR(Quaternion::Angle(euler->tracks[0].SampleRotation(0.5f), quat->tracks[0].SampleRotation(0.5f)),
              0, 0.01f);
}

// One clip file with a single fault, and a piece of the message the log must contain for it.
struct BadClip {
  const char* json;
  const char* fault;
};

class MalformedClipTest : public AnimContent, public ::testing::WithParamInterface<BadClip> {};

TEST_P(MalformedClipTest, IsRefusedWithOneLineNamingTheAssetAndTheFault) {
  Write("Animations/Bad/clip", GetParam().json);
  log::Capture capture;
  EXPECT_EQ(AnimationClip::Load("Animations/Bad/clip"), nullptr);
  // One fault must give one line, with no follow-up errors from callers further up. The check is
  // an ASSERT because the failure message below reads the first line.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"Animations/Bad/clip\""));
  EXPECT_TRUE(capture.Contains(GetParam().fault)) << capture.Lines()[0].text;
}

// Each row breaks one rule: a track needs keys in rising time order, three numbers for a scale and
// a known property; a given length must be above zero; an event must name a method. The last row
// is cut off in the middle, so it fails in the parser before any of these rules is looked at.
INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedClipTest,
    ::testing::Values(
        BadClip{R"({"tracks": [{"path": "Body", "property": "position", "keys": []}]})", "has no keys"},
        BadClip{R"({"tracks": [{"path": "Body", "property": "position",
                                 "keys": [[1, [0, 0, 0]], [0, [1, 0, 0]]]}]})",
                "out of time order"},
        BadClip{R"({"tracks": [{"path": "Body", "property": "scale", "keys": [[0, [1, 1]]]}]})",
                "has 2 numbers"},
        BadClip{R"({"tracks": [{"path": "Body", "property": "colour", "keys": [[0, [1, 1, 1]]]}]})",
                "no property"},
        BadClip{R"({"length": 0})", "length is not positive"},
        BadClip{R"({"length": 1, "events": [{"time": 0.5}]})", "names no method"},
        BadClip{R"({"length": 1, "tracks": [)", "not valid JSON"}));

TEST_F(AnimationClipTest, AClipFileMayStandForAClipKeptElsewhere) {
  Write("Animations/Deer/walk", R"({"length": 1.5,
      "tracks": [{"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]]]}]})");
  // A file holding just "clip" is a link to another resource path.
  Write("Animations/Kinds/walk", R"({"clip": "Animations/Deer/walk"})");
  std::shared_ptr<AnimationClip> clip = AnimationClip::Load("Animations/Kinds/walk");
  ASSERT_NE(clip, nullptr);
  // Comparing pointers shows that the link yields the target itself and not a copy with the same
  // contents.
  EXPECT_EQ(clip, AnimationClip::Load("Animations/Deer/walk")) << "the very clip it stands for";

  // These two files name each other, so following them without a limit would not end. Load has to
  // give up after some number of links and return null.
  Write("Animations/Loop/a", R"({"clip": "Animations/Loop/b"})");
  Write("Animations/Loop/b", R"({"clip": "Animations/Loop/a"})");
  // Here "clip" is a number, which cannot be a path.
  Write("Animations/Bad/stand_in", R"({"clip": 3})");
  // Opened after the working link was loaded, so the capture holds what the two failing loads
  // report.
  log::Capture capture;
  EXPECT_EQ(AnimationClip::Load("Animations/Loop/a"), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "links deep"));
  EXPECT_EQ(AnimationClip::Load("Animations/Bad/stand_in"), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"clip\" is not a path"));
}

TEST_F(AnimationClipTest, MissingClipIsReportedByPath) {
  log::Capture capture;
  EXPECT_EQ(AnimationClip::Load("Animations/Nowhere"), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "no animation clip \"Animations/Nowhere\""));
}

TEST_F(AnimationClipTest, BuilderSortsKeysAndClosesSwingsOnTheirFirstKey) {
  // Keys and events are handed over out of order on purpose: the position key at 0.8 comes before
  // the one at 0, and Restart at 0.4 before Pause at 0.1.
  auto clip = ClipBuilder("wings", 0.8f)
                  .Loop()
                  .Position("Body", {{0.8f, {0, 2, 0}}, {0, {0, 0, 0}}})
                  .Swing("Body/WingL", {0, 0, 40}, 0.25f)
                  .Event(0.4f, "Restart")
                  .Event(0.1f, "Pause")
                  .Build();
  ASSERT_NE(clip, nullptr);
  // Half of the 0.8 s pass is half of the 2 units, which holds if the keys were sorted by time.
  EXPECT_FLOAT_EQ(clip->tracks[0].SampleVector(0.4f).y, 1);
  const ClipTrack& wing = clip->tracks[1];
  // A swing is filled with keys up to the clip's full length, and its last rotation equals its
  // first, so a looping clip passes from end to start without a jump.
  EXPECT_FLOAT_EQ(wing.times.back(), 0.8f);
  EXPECT_EQ(wing.rotations.front(), wing.rotations.back());
  EXPECT_NEAR(Quaternion::Angle(wing.SampleRotation(0), Quaternion::Euler(0, 0, 40)), 0, 0.01f)
      << "phase 0.25 peaks at 0";
  // Pause was added second but is earlier in time, so it has to come first.
  EXPECT_EQ(clip->events.front().method, "Pause");
}

TEST_F(AnimationClipTest, BuiltClipSurvivesItsJsonForm) {
  auto built = ClipBuilder("recoil", 0.3f)
                   .Position("Gun", {{0, {0, 0, 0}}, {0.05f, {0, 0, -0.1f}}, {0.3f, {0, 0, 0}}})
                   .Rotation("Gun", {{0, {0, 0, 0}}, {0.05f, {-8, 0, 0}}, {0.3f, {0, 0, 0}}})
                   .Event(0, "PlayWeaponFireAudio", 0.7f)
                   .Build();
  ASSERT_NE(built, nullptr);
  // Goes through text and back rather than handing over the Json object, so the writing of numbers
  // is tested as well.
  auto read = AnimationClip::FromJson(Json::parse(built->ToJson().dump()), "recoil.json");
  ASSERT_NE(read, nullptr);
  // The name stored in the JSON wins over the "recoil.json" passed to FromJson.
  EXPECT_EQ(read->name, "recoil");
  EXPECT_FLOAT_EQ(read->length, 0.3f);
  // 0.03 s lies between the keys at 0 and 0.05, so interpolation is compared and not just a stored
  // key: z is about -0.06 there.
  EXPECT_FLOAT_EQ(read->tracks[0].SampleVector(0.03f).z, built->tracks[0].SampleVector(0.03f).z);
  EXPECT_NEAR(Quaternion::Angle(read->tracks[1].SampleRotation(0.1f), built->tracks[1].SampleRotation(0.1f)),
              0, 0.01f);
  EXPECT_FLOAT_EQ(read->events.at(0).number, 0.7f);
}

TEST_F(AnimationClipTest, BuilderRefusesATrackWithoutKeys) {
  log::Capture capture;
  // A track without keys makes the whole build fail with null, and the error carries the name
  // given to the builder.
  EXPECT_EQ(ClipBuilder("empty", 1).Position("Body", {}).Build(), nullptr);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"empty\""));
}

// ---------------------------------------------------------------- bones

class BonesTest : public AnimContent {
 protected:
  // The clip drives three bones, but Animated creates just Body and Neck. The track for Body/Tail
  // therefore finds nothing until a test adds that bone. The controller names no default state and
  // starts in its single one.
  void SetUp() override {
    Write("Animations/Test/nod", R"({"loop": true, "length": 1, "tracks": [
        {"path": "Body", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
        {"path": "Body/Neck", "property": "position", "keys": [[0, [1, 0, 0]], [1, [3, 0, 0]]]},
        {"path": "Body/Tail", "property": "scale", "keys": [[0, [1, 1, 1]]]}]})");
    Write("Animators/Nod", R"({"states": [{"name": "nod", "clip": "Animations/Test/nod"}]})");
  }
};

TEST_F(BonesTest, ClipMovesBonesSeenThroughTheirWorldPlacement) {
  Animator* animator = Animated("Animators/Nod");
  SceneObject& root = animator->GetObject();
  root.GetTransform().SetPosition({10, 0, 0});
  Transform& neck = root.Find("Body/Neck")->GetTransform();
  // Read after the root has been moved, so a later difference comes from the animation and not
  // from SetPosition.
  uint64_t version = neck.Version();
  Frames(25);  // half a pass: Body turned 45 degrees, Neck 2 units out along Body's x
  EXPECT_NE(neck.Version(), version) << "whoever mirrors placements sees the bone move";
  // Neck's offset of 2 is turned by Body's 45 degrees and then added to the root's position, which
  // puts it at x of about 11.41.
  Vector3 expected = Vector3{10, 0, 0} + Quaternion::Euler(0, 45, 0) * Vector3{2, 0, 0};
  EXPECT_NEAR(Vector3::Distance(neck.Position(), expected), 0, 1e-3f);
}

TEST_F(BonesTest, MissingBoneIsReportedOnceAndTheOthersStillMove) {
  // Opened before Animated, so a report made while the animator is being set up would count too.
  log::Capture capture;
  Animator* animator = Animated("Animators/Nod");
  // The missing bone is met again in each of these 50 frames, yet it may be logged a single time.
  Frames(50);
  EXPECT_EQ(capture.Count("no bone \"Body/Tail\""), 1);
  EXPECT_GT(animator->GetObject().Find("Body/Neck")->GetTransform().LocalPosition().x, 1);
}

TEST_F(BonesTest, BonesAddedLaterAreFoundAfterRebind) {
  Animator* animator = Animated("Animators/Nod");
  // Lets the animator look for its bones while Tail is still absent.
  Frames(1);
  SceneObject* tail = world.CreateObject("Tail");
  tail->SetParent(animator->GetObject().Find("Body"), false);
  // A scale the clip does not contain: its track holds 1, so a 5 left afterwards would mean that
  // the bone was not being driven.
  tail->GetTransform().SetLocalScale({5, 5, 5});
  // Makes the animator look up its bones again, which is how it finds Tail.
  animator->Rebind();
  Frames(1);
  EXPECT_EQ(tail->GetTransform().LocalScale(), Vector3::One());
}

}  // namespace
