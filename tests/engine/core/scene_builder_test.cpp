/*
 * Checks that a scene built in small slices comes out complete. SceneBuilder takes the parsed
 * document, Continue is called with a budget of steps until it returns true, and Finish then hands
 * over the scene. Progress rises from 0 to 1 along the way. A document of the wrong shape makes
 * the builder invalid from the start.
 */
#include "engine/core/scene_builder.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

class Pointing : public Behaviour {
 public:
  Ref<SceneObject> target;
  static void Describe(FieldList<Pointing>& f) { f.Field("target", &Pointing::target); }
};
ENGINE_REGISTER_COMPONENT(Pointing);

// A stage-sized scene: a spawner pointing at a scenery root of 300 trees of two parts each.
Json ForestScene() {
  Json trees = Json::array();
  for (int i = 0; i < 300; ++i)
    trees.push_back({{"name", "Tree" + std::to_string(i)}, {"children", {{{"name", "Trunk"}}, {{"name", "Crown"}}}}});
  // The spawner is listed before the scenery it points at, so its target does not exist yet when
  // the spawner is made.
  return {{"environment", {{"fog", {{"enabled", true}}}}},
          {"objects",
           {{{"name", "WaveManager"}, {"components", {{{"type", "Pointing"}, {"target", {{"ref", "Scenery/Tree299/Crown"}}}}}}},
            {{"name", "Scenery"}, {"children", trees}}}}};
}

TEST(SceneBuilding, AScenesObjectsAreBuiltAFewAtATimeAndComeOutAsAWholeBuildWould) {
  World world;
  SceneBuilder builder(world, "forest", ForestScene(), "forest.json");
  ASSERT_TRUE(builder.Valid());
  // Fifty steps a call: each of the 902 objects is made, taken up by its parent (roots are
  // not) and finished, 2704 steps in all, so 55 calls.
  int calls = 1;
  float last = builder.Progress();
  EXPECT_FLOAT_EQ(last, 0);
  while (!builder.Continue(50)) {
    ++calls;
    EXPECT_GT(builder.Progress(), last);
    last = builder.Progress();
  }
  // 54 calls cover 2700 steps and the 55th does the last 4. The count starts at 1 because the call
  // that returns true ends the loop without entering its body.
  EXPECT_EQ(calls, 55);
  EXPECT_FLOAT_EQ(builder.Progress(), 1);
  std::unique_ptr<Scene> scene = builder.Finish();
  ASSERT_TRUE(scene);
  std::vector<SceneObject*> roots = scene->RootObjects();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[1]->ChildCount(), 300);
  EXPECT_EQ(roots[0]->GetComponent<Pointing>()->target.Get(), roots[1]->Find("Tree299/Crown"))
      << "references resolve once the whole scene exists";
  EXPECT_TRUE(scene->Environment()["fog"]["enabled"].get<bool>());
}

TEST(SceneBuilding, ADocumentThatIsNoSceneBuildsNothing) {
  World world;
  log::Capture capture;
  SceneBuilder builder(world, "broken", Json::parse(R"({"things": []})"), "broken.json");
  EXPECT_FALSE(builder.Valid());
  // An invalid builder reports that it is done at once, so a caller's loop ends, and the null from
  // Finish tells it that there is no scene.
  EXPECT_TRUE(builder.Continue(1));
  EXPECT_EQ(builder.Finish(), nullptr);
  EXPECT_TRUE(capture.Contains("broken.json: expected {\"objects\": [...]}"));
}

}  // namespace
