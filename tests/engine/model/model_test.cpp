// Models as templates and clips: a hand-made skinned glTF with two animations (gltf_fixture.h)
// read into objects, a skinned renderer and an animator; broken files leave empty objects.

#include "engine/model/model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/temp_dir.h"
#include "tests/engine/model/gltf_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Stands in for the game component that receives animation events: it notes each call in order, so
// a test can see which events fired and how often.
class EventLog : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  static void Describe(engine::FieldList<EventLog>& f) {
    // The strings are what a clip's events refer to, so they must match the fixture's "Pause" and
    // "end" exactly, whatever the C++ methods are called.
    f.Method("Pause", &EventLog::Pause).Method("end", &EventLog::End);
  }
  void Pause() { calls.push_back("Pause"); }
  void End() { calls.push_back("end"); }
};

// Gives each test its own content folder holding a valid rig. The resource roots and the log echo
// are reached through free functions and outlast a test, so the constructor changes them and the
// destructor puts them back.
class ModelTest : public ::testing::Test {
 protected:
  ModelTest() {
    // Must be read before SetRoots replaces them, or the destructor would have nothing to restore.
    saved_ = engine::resources::Roots();
    engine::resources::SetRoots({dir_.Path()});
    engine::log::SetEchoToStderr(false);
    Write("Models/Rig.gltf", model_test::RigGltf());
  }
  ~ModelTest() override {
    engine::log::SetEchoToStderr(true);
    engine::resources::SetRoots(saved_);
  }

  void Write(const std::string& path, const std::string& content) {
    // Paths such as "Models/Rig.gltf" name a subfolder that a new temporary folder does not have
    // yet.
    std::filesystem::create_directories((dir_ / path).parent_path());
    dir_.Write(path, content);
  }

  // An instance of a JSON template around the model, in the world's scene.
  SceneObject* Spawn(const std::string& node) {
    // The holder file is overwritten on each call, so it describes only the latest node.
    Write("Prefabs/Holder.json", node);
    return world_.Instantiate("Prefabs/Holder");
  }

  // Rounds to thousandths so that positions can be compared with EXPECT_EQ: 0.99996 becomes 1.
  static Vector3 Near(Vector3 v) {
    auto r = [](float x) { return std::round(x * 1000) / 1000; };
    return {r(v.x), r(v.y), r(v.z)};
  }

  // Declared before world_, so it is destroyed after it and the files remain for as long as the
  // world does.
  testing_support::TempDir dir_;
  std::vector<std::filesystem::path> saved_;
  engine::World world_;
};

TEST_F(ModelTest, SkinnedRigBecomesObjectsAlongItsBonePathsWithAWeightedRenderer) {
  SceneObject* rig = Spawn(R"({"template": "Models/Rig", "name": "Deer"})");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->Name(), "Deer(Clone)") << "the instancing node names the model's root";
  SceneObject* head = rig->Find("Armature/Bone001/head");
  ASSERT_NE(head, nullptr) << "node names are the bone path";
  // Bone001 is 1 up and head a further 1 along X, which gives (1, 1, 0) in glTF and (-1, 1, 0)
  // once X is mirrored.
  EXPECT_EQ(Near(head->GetTransform().Position()), Vector3(-1, 1, 0)) << "glTF's +X is the engine's -X";

  auto* body = rig->Find("body")->GetComponent<engine::render::SkinnedMeshRenderer>();
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->bones.size(), 2u);
  // The order is that of the skin's joint list, and the bone numbers in the vertex weights index
  // this same array.
  EXPECT_EQ(body->bones[0].Get(), rig->Find("Armature/Bone001"));
  EXPECT_EQ(body->bones[1].Get(), head);
  const engine::render::Mesh& mesh = *body->sharedMesh;
  ASSERT_EQ(mesh.boneWeights.size(), 4u);
  EXPECT_EQ(mesh.boneWeights[3].bone[1], 1);
  EXPECT_FLOAT_EQ(mesh.boneWeights[3].weight[0], 0.25f);
  EXPECT_FLOAT_EQ(mesh.boneWeights[3].weight[1], 0.75f);
  EXPECT_EQ(mesh.bindPoses.size(), 2u);
  EXPECT_EQ(body->GetSharedMaterial()->GetColor(), engine::Color(1, 0, 0, 1));
}

TEST_F(ModelTest, AnInstanceEditsTheModelsBonesByPathAndGivesEveryObjectItsLayer) {
  // A child given by "path" changes an object the model already has, while one given by "name"
  // adds a new object.
  SceneObject* rig = Spawn(R"({"template": "Models/Rig", "layer": 9, "children": [
      {"path": "Armature/Bone001/head", "components": [{"type": "SphereCollider", "radius": 0.2}]},
      {"name": "BloodUI"}]})");
  SceneObject* head = rig->Find("Armature/Bone001/head");
  EXPECT_NE(head->GetComponent<engine::SphereCollider>(), nullptr) << "the head bone carries the head collider";
  EXPECT_EQ(head->Layer(), 9);
  EXPECT_EQ(rig->Find("body")->Layer(), 9);
  EXPECT_EQ(rig->Find("BloodUI")->Layer(), 0) << "objects the instance adds keep their own layer";
  EXPECT_EQ(rig->ChildCount(), 3) << "Armature, body and BloodUI: an edit adds no object";
}

TEST_F(ModelTest, SkinnedVerticesFollowTheirBonesByWeight) {
  SceneObject* rig = Spawn(R"({"template": "Models/Rig"})");
  auto* body = rig->Find("body")->GetComponent<engine::render::SkinnedMeshRenderer>();
  const engine::render::Mesh* rest = body->DrawMesh();
  ASSERT_NE(rest, nullptr);
  // Checked before any bone moves, so the differences below are due to the head's move alone.
  EXPECT_EQ(Near(rest->positions[1]), Vector3(-1, 0, 0)) << "at the bind pose the mesh is as modelled";
  rig->Find("Armature/Bone001/head")->GetTransform().Translate({0, 1, 0});
  const engine::render::Mesh* moved = body->DrawMesh();
  EXPECT_EQ(Near(moved->positions[0]), Vector3(0, 0, 0)) << "all Bone001";
  EXPECT_EQ(Near(moved->positions[1]), Vector3(-1, 1, 0)) << "all head";
  // Vertex 2 rests at y = 1 and takes half of the head's 1 m rise, giving 1.5. Vertex 3 takes
  // three quarters of it, giving 1.75.
  EXPECT_EQ(Near(moved->positions[2]), Vector3(-1, 1.5f, 0)) << "half and half";
  EXPECT_EQ(Near(moved->positions[3]), Vector3(0, 1.75f, 0)) << "three quarters head";
}

TEST_F(ModelTest, ReadingTurnsTheModelIntoTheEnginesHandednessAndTextureOrigin) {
  auto model = engine::model::Model::Load("Models/Rig");
  ASSERT_NE(model, nullptr);
  // Index 3 is "body": nodes keep the order of the file, which is Armature, Bone001, head, body.
  const engine::render::Mesh& mesh = *model->nodes[3].parts[0].mesh;
  EXPECT_EQ(mesh.positions[1], Vector3(-1, 0, 0));
  EXPECT_EQ(mesh.uvs[3].y, 0) << "glTF's v runs down the picture, the engine's up";
  // The quad faces glTF's +Z; mirrored it must still face +Z: clockwise seen from there.
  const Vector3 a = mesh.positions[mesh.indices[0]], b = mesh.positions[mesh.indices[1]],
                c = mesh.positions[mesh.indices[2]];
  // Mirroring X alone would turn the first triangle into (0,0), (-1,0), (-1,1), whose cross
  // product has z = -1. The order of the indices has to be reversed as well to bring it back to
  // +1.
  EXPECT_GT(Vector3::Cross(b - a, c - a).z, 0) << "Cross(b - a, c - a) points out of the surface";
  const auto& texture = *model->nodes[3].parts[0].material->MainTexture();
  EXPECT_EQ(texture.GetPixel(0, 0), engine::Color(0, 0, 0, 1)) << "the engine's row 0 is the picture's bottom";
  EXPECT_EQ(texture.GetPixel(0, 1), engine::Color(1, 1, 1, 1));
}

TEST_F(ModelTest, ModelClipsPlayInAnAnimatorWithTheirEvents) {
  // In a clip name the part before '#' is the model and the part after it is the animation inside
  // that model.
  Write("Animators/Rig.json", R"({"defaultState": "walk",
      "parameters": [{"name": "die", "type": "trigger"}],
      "states": [{"name": "walk", "clip": "Models/Rig#walk"}, {"name": "die", "clip": "Models/Rig#die"}],
      "transitions": [{"from": "walk", "to": "die", "conditions": [{"parameter": "die"}]}]})");
  SceneObject* rig = Spawn(R"({"template": "Models/Rig", "components": [
      {"type": "Animator", "controller": "Animators/Rig"}]})");
  // Added before the first step, so that it is there when the walk reaches its event.
  auto* events = rig->AddComponent<EventLog>();
  auto* animator = rig->GetComponent<engine::Animator>();
  ASSERT_NE(animator->Controller(), nullptr);
  EXPECT_TRUE(animator->Controller()->states[0].clip->loop);
  SceneObject* head = rig->Find("Armature/Bone001/head");
  for (int i = 0; i < 30; ++i) world_.Step(0.02f);
  // 30 steps are 0.6 s, past the event at 0.5 but short of the 1 s loop, so exactly one call is
  // expected.
  EXPECT_EQ(events->calls, std::vector<std::string>{"Pause"}) << "the walk's event at 0.5 s";
  // 0.6 of 90 degrees is 54. Mirroring reverses the turn to -54, which reads back as 306.
  EXPECT_NEAR(head->GetTransform().LocalEulerAngles().z, 360 - 54, 1.0) << "0.6 s into a 90 degree turn, mirrored";

  animator->SetTrigger("die");
  // 40 steps are 0.8 s, longer than the 0.5 s clip, so its event at 0.4 has fired and the bone
  // rests at the last key, y = 0.2.
  for (int i = 0; i < 40; ++i) world_.Step(0.02f);
  EXPECT_EQ(events->calls.back(), "end");
  EXPECT_NEAR(rig->Find("Armature/Bone001")->GetTransform().LocalPosition().y, 0.2f, 1e-4);
}

TEST_F(ModelTest, AClipTheModelLacksIsRefusedWithOneLine) {
  engine::log::Capture log;
  EXPECT_EQ(engine::AnimationClip::Load("Models/Rig#swim"), nullptr);
  EXPECT_EQ(log.Count("has no animation \"swim\""), 1);
}

struct BadModel {
  const char* what;
  std::string content;  // empty: no file at all
  // A part of the log line expected, not the whole of it.
  const char* line;
};

// Starts from the valid rig and applies one edit, so whatever the reader complains about comes
// from that edit.
std::string RigWith(const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json doc = nlohmann::json::parse(model_test::RigGltf());
  edit(doc);
  return doc.dump();
}

TEST_F(ModelTest, ABrokenOrMissingModelLogsOneLineAndLeavesAnEmptyObject) {
  const std::vector<BadModel> cases = {
      {"missing", "", "template: missing \"Models/Bad\""},
      {"not glTF", "this is not a model", "model: "},
      {"accessor past its buffer", RigWith([](nlohmann::json& d) { d["accessors"][0]["count"] = 4000; }),
       "reaches past its buffer"},
      {"joint past the skin", RigWith([](nlohmann::json& d) {
         d["skins"][0]["joints"] = {1};
         // The matrices were made for two joints. Left in place, they would not match the single
         // joint and could be reported instead of the vertex.
         d["skins"][0].erase("inverseBindMatrices");
       }),
       "a vertex names joint 1 of a skin of 1"},
      {"attributes of different lengths", RigWith([](nlohmann::json& d) { d["accessors"][0]["count"] = 2; }),
       "does not match POSITION"},
      {"index past the vertices", RigWith([](nlohmann::json& d) {
         // Two vertices leave 0 and 1 as valid indices, so the 2 in the first triangle is the
         // first one out of range.
         d["accessors"][0]["count"] = 2;
         // Drops the other attributes, whose four entries would trigger the length mismatch of the
         // case before.
         d["meshes"][0]["primitives"][0]["attributes"] = {{"POSITION", 0}};
       }),
       "an index points past the vertices (2 of 2)"},
  };
  for (const BadModel& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so nothing made by an earlier one is left in it.
    engine::World world;
    // Clears the previous case's file. The case with empty content writes none, so its model
    // really is missing.
    std::filesystem::remove(dir_ / "Models/Bad.gltf");
    if (!c.content.empty()) Write("Models/Bad.gltf", c.content);
    engine::log::Capture log;
    Write("Prefabs/Holder.json", R"({"template": "Models/Bad", "name": "Deer"})");
    SceneObject* deer = world.Instantiate("Prefabs/Holder");
    // A bad model still yields the holder's object, only with no children and no components.
    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->ChildCount(), 0);
    EXPECT_TRUE(deer->Components().empty());
    // The count is exact, so a second message about the same failure breaks the test; the first
    // line is printed to help, if there is one.
    ASSERT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
  }
}

}  // namespace
