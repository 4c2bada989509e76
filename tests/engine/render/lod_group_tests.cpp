// Levels of detail: a camera draws the level an object's apparent size calls for.

#include "engine/render/lod_group.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera_math.h"
#include "engine/render/renderer.h"

namespace engine::render {
namespace {

// A deer 2 m in size with two child renderers, one for each level of detail. The world is a
// member, so the renderers live as long as this struct.
struct TwoLevels {
  World world;
  MeshRenderer* fine = nullptr;
  MeshRenderer* coarse = nullptr;
  TwoLevels() {
    SceneObject* animal = world.CreateObject("Deer");
    SceneObject* a = world.CreateObject("body");
    SceneObject* b = world.CreateObject("body_LOD1");
    a->SetParent(animal, false), b->SetParent(animal, false);
    fine = a->AddComponent<MeshRenderer>(), coarse = b->AddComponent<MeshRenderer>();
    auto* group = animal->AddComponent<LODGroup>();
    group->size = 2;
    // Each level holds its renderers and the smallest apparent size it serves. Fine ends at 0.1,
    // and coarse takes over from there down to 0.
    group->levels = {{{Ref<Renderer>(fine)}, 0.1f}, {{Ref<Renderer>(coarse)}, 0}};
    // Called by hand once the levels are filled in, so the group sees them.
    group->Awake();
  }
};

CameraView At(float distance, float fov) {
  CameraView view;
  view.position = {0, 0, -distance};
  view.fieldOfView = fov;
  return view;
}

// At 10 m and 40 degrees the view is 2 * 10 * tan(20) = 7.3 m high, so 2 m fills about 0.27 of it,
// above 0.1. At 100 m it fills only about 0.027.
TEST(LodGroup, TheFineLevelShowsNearAndTheCoarseOneFarAway) {
  TwoLevels deer;
  EXPECT_TRUE(deer.fine->LodShows(At(10, 40)));
  EXPECT_FALSE(deer.coarse->LodShows(At(10, 40)));
  EXPECT_FALSE(deer.fine->LodShows(At(100, 40)));
  EXPECT_TRUE(deer.coarse->LodShows(At(100, 40)));
}

TEST(LodGroup, AZoomedScopeShowsTheFineLevelAtTheSameDistance) {
  TwoLevels deer;
  EXPECT_FALSE(deer.fine->LodShows(At(100, 40)));
  // At 5 degrees the view is only 8.7 m high at 100 m, so the animal fills about 0.23 of it.
  EXPECT_TRUE(deer.fine->LodShows(At(100, 5))) << "through the scope the animal looks big";
}

TEST(LodGroup, RenderersOutsideAnyGroupAlwaysShow) {
  World world;
  auto* plain = world.CreateObject("Rock")->AddComponent<MeshRenderer>();
  EXPECT_TRUE(plain->LodShows(At(1000, 40)));
}

}  // namespace
}  // namespace engine::render
