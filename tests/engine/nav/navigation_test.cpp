/*
 * Exercises navigation through whole worlds: ground and obstacles are added as components, a mesh
 * is built from them, and agents are sent across it by stepping the world in frames of 0.02 s. The
 * `Navigation` fixture calls Rebuild itself and adds its agents afterwards, while `SceneLoading`
 * gets its mesh by loading a scene and checks that what happened when objects were enabled still
 * holds after the load. The other tests use bare worlds: one with no mesh, one whose mesh is
 * compared with physics raycasts on terrain, and one with more stacked floors than Recast can
 * link.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/core/resources.h"
#include "engine/render/environment.h"
#include "engine/platform/scoped_env.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// A 60 x 60 ground with a rock (an unwalkable box) in the middle.
struct Navigation : ::testing::Test {
  // `nav` is a reference taken from `world`, so `world` has to be declared first.
  World world;
  NavigationSystem& nav = world.GetSystem<NavigationSystem>();
  void SetUp() override {
    SceneObject* ground = world.CreateObject("ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<NavArea>()->size = {60, 1, 60};
    SceneObject* rock = world.CreateObject("rock");
    // Centred at y = 1 and 3 high, the rock spans y from -0.5 to 2.5 and cuts through the ground's
    // top at y = 0. It blocks x and z from -4 to 4.
    rock->GetTransform().SetPosition({0, 1, 0});
    NavArea* r = rock->AddComponent<NavArea>();
    r->size = {8, 3, 8};
    r->walkable = false;
    ASSERT_TRUE(nav.Rebuild());
  }
  // The object is moved to `at` before the agent is added, because the agent takes its place on
  // the mesh when it is enabled. The very high acceleration and turning rate leave the speed of 5
  // as what decides how far it gets in a given time.
  NavMeshAgent* MakeAgent(Vector3 at) {
    SceneObject* o = world.CreateObject("animal");
    o->GetTransform().SetPosition(at);
    NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
    a->speed = 5;
    a->acceleration = 1000;
    a->angularSpeed = 1000;
    a->stoppingDistance = 2;
    return a;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(0.02f);
  }
};

TEST_F(Navigation, EnablingPlacesTheAgentOnTheMesh) {
  NavMeshAgent* a = MakeAgent({-20, 3, -20});
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_NEAR(a->GetTransform().Position().y, 0, 0.3f);
}

TEST_F(Navigation, PlansAtOnceAndArrivesInsideTheStoppingDistance) {
  NavMeshAgent* a = MakeAgent({-20, 0, -20});
  Vector3 goal{20, 0, 20};
  ASSERT_TRUE(a->SetDestination(goal));
  EXPECT_FALSE(a->PathPending());
  // The straight line is already about 56.6 long, and the rock in the middle makes the path
  // longer. The distance is there before any frame has run.
  EXPECT_GT(a->RemainingDistance(), 50);
  EXPECT_EQ(a->Destination(), goal);  // exactly what was asked
  // 600 frames are 12 s, enough for 60 units at speed 5. The way round a corner of the rock is
  // about 57.7, less the stopping distance of 2.
  Run(600);
  EXPECT_LT(a->RemainingDistance(), a->stoppingDistance);
  EXPECT_LT(Vector3::Distance(a->GetTransform().Position(), goal), 2.1f);
}

TEST_F(Navigation, PathsGoAroundTheRock) {
  NavMeshAgent* a = MakeAgent({-20, 0, 0});
  ASSERT_TRUE(a->SetDestination({20, 0, 0}));
  bool crossedRock = false;
  for (int i = 0; i < 600; ++i) {
    // The position is checked after every frame, since a look at the end would miss a crossing. A
    // frame moves the agent about 0.1 units, so it cannot jump the 8 units of rock between two
    // checks.
    world.Step(0.02f);
    Vector3 p = a->GetTransform().Position();
    if (std::fabs(p.x) < 4 && std::fabs(p.z) < 4) crossedRock = true;
  }
  EXPECT_FALSE(crossedRock);
  EXPECT_LT(a->RemainingDistance(), 2);
}

TEST_F(Navigation, RefusesPointsOffTheMesh) {
  NavMeshAgent* a = MakeAgent({-20, 0, -20});
  EXPECT_FALSE(a->SetDestination({2000, 2000, 2000}));
  EXPECT_FALSE(a->SetDestination({0, 1.5f, 0}));  // inside the rock
  // The point asked for next is on the mesh, so only the disabled state can explain the refusal.
  a->SetEnabled(false);
  EXPECT_FALSE(a->SetDestination({10, 0, 10}));  // a disabled agent refuses everything
}

TEST_F(Navigation, SlowMotionSlowsTheAgent) {
  NavMeshAgent* a = MakeAgent({-20, 0, -20});
  ASSERT_TRUE(a->SetDestination({20, 0, -20}));
  world.SetTimeScale(0.01f);
  float before = a->GetTransform().Position().x;
  Run(100);  // two seconds of frames, 0.02 s of game time at 5 units a second
  // With a steady acceleration of 1000, reaching speed 5 takes 0.005 s of game time and costs
  // about 0.0125 units, which the tolerance of 0.02 covers.
  EXPECT_NEAR(a->GetTransform().Position().x - before, 0.1f, 0.02f);
}

TEST_F(Navigation, TheMeshSurvivesASaveAndLoad) {
  auto copy = NavMesh::Load(nav.Mesh()->Save());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->PolygonCount(), nav.Mesh()->PolygonCount());
  EXPECT_TRUE(copy->NearestPoint({10, 0, 10}).has_value());
  EXPECT_FALSE(NavMesh::Load({1, 2, 3}));
}

TEST(NavigationWithoutMesh, AgentsRefuseEverything) {
  World world;
  // Opened before the agent is added, so a message logged while the agent is being enabled is
  // caught as well. Rebuild is never called here, which leaves the world without a mesh.
  log::Capture capture;
  SceneObject* o = world.CreateObject("lost");
  NavMeshAgent* a = o->AddComponent<NavMeshAgent>();
  EXPECT_FALSE(a->IsOnNavMesh());
  EXPECT_FALSE(a->SetDestination({0, 0, 0}));
  EXPECT_TRUE(capture.Contains("not on or near the navigation mesh"));
}

}  // namespace

#include "engine/physics/physics.h"
#include "engine/physics/terrain_collider.h"

namespace {

TEST(NavigationOnTerrain, TheMeshLiesOnTheGroundThatRaysHit) {
  World world;
  SceneObject* ground = world.CreateObject("ground");
  ground->GetTransform().SetPosition({-50, 0, -50});
  TerrainCollider* terrain = ground->AddComponent<TerrainCollider>();
  terrain->size = {100, 4, 100};
  // 21 samples a side make 20 cells of 5 units, and the loops below push 21 x 21 = 441 heights,
  // all between 0 and 1. With the object at (-50, -50), the terrain is centred on the origin.
  terrain->resolution = 21;
  for (int j = 0; j < 21; ++j)
    for (int i = 0; i < 21; ++i) terrain->heights.push_back(0.5f + 0.5f * std::sin(i * 0.3f) * std::cos(j * 0.2f));
  auto& nav = world.GetSystem<NavigationSystem>();
  ASSERT_TRUE(nav.Rebuild());
  for (Vector3 p : {Vector3{10, 0, 10}, Vector3{-30, 0, 20}, Vector3{25, 0, -35}}) {
    RaycastHit hit;
    // The ray starts far above the terrain and asks physics for the ground's height, which gives a
    // value to compare that does not come from the mesh. The tolerance of 0.5 is needed because
    // Recast works on a grid of cells and simplifies the surface.
    ASSERT_TRUE(physics::Raycast({p.x, 2000, p.z}, Vector3::Down(), hit, 10000));
    auto onMesh = nav.Mesh()->NearestPoint(hit.point);
    ASSERT_TRUE(onMesh.has_value());
    EXPECT_NEAR(onMesh->y, hit.point.y, 0.5f) << p;
  }
}

}  // namespace

namespace {

// A stage's set-up object: sets the stage's fog when enabled, as the wave spawner does.
class FogSetter : public Behaviour {
 public:
  // The scene file says 100 for the same field, so reading 14.43 later proves that this write came
  // last.
  void OnEnable() override { render::GetEnvironment().fog.end = 14.43f; }
};
// Registration is what lets the scene text below name "FogSetter" as a component type.
ENGINE_REGISTER_COMPONENT(FogSetter);

// A scene with its own fog, a ground, an animal enabled in the file, and the set-up object.
const char* kStageScene = R"({
  "environment": {"fog": {"enabled": true, "start": 5, "end": 100}},
  "objects": [
    {"name": "ground", "position": [0, -0.5, 0], "components": [{"type": "NavArea", "size": [40, 1, 40]}]},
    {"name": "deer", "position": [3, 2, 3], "components": [{"type": "NavMeshAgent", "speed": 5}]},
    {"name": "WaveManager", "components": [{"type": "FogSetter"}]}]})";

struct SceneLoading : ::testing::Test {
  testing_support::TempDir dir;
  ScopedEnv cacheHome{"XDG_CACHE_HOME", dir.Path().c_str()};  // the built mesh is kept here
  std::vector<std::filesystem::path> oldRoots = resources::Roots();
  // Declared last, so the world is made with the cache variable already set and is destroyed
  // before the variable and the folder go.
  World world;
  void SetUp() override {
    std::filesystem::create_directories(dir / "content/scenes");
    std::filesystem::create_directories(dir / "generated");
    dir.Write("content/scenes/stage.json", kStageScene);
    // The scene exists only under the second root, so loading it has to look past the empty first
    // one.
    resources::SetRoots({dir / "generated", dir / "content"});
  }
  void TearDown() override { resources::SetRoots(oldRoots); }
  // The two fog checks need different writers: `end` must come from OnEnable and `enabled` from
  // the file. The deer starts at y = 2 above ground whose top is at 0, and it must accept a
  // destination without any frame being run after the load.
  void ExpectSetUpSurvived() {
    EXPECT_FLOAT_EQ(render::GetEnvironment().fog.end, 14.43f) << "OnEnable's fog is not overwritten";
    EXPECT_TRUE(render::GetEnvironment().fog.enabled) << "the rest comes from the scene";
    NavMeshAgent* deer = world.Find("deer")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(deer->IsOnNavMesh());
    EXPECT_TRUE(deer->SetDestination({-10, 0, -10}));
  }
};

TEST_F(SceneLoading, FogAndAgentsSetUpWhenAnObjectWakesSurviveALoad) {
  ASSERT_TRUE(world.LoadScene("stage"));
  ExpectSetUpSurvived();
  ASSERT_TRUE(world.LoadScene("stage")) << "again, with the mesh kept from the first load";
  ExpectSetUpSurvived();
}

TEST_F(SceneLoading, FogAndAgentsSetUpWhenAnObjectWakesSurviveAnAsynchronousLoad) {
  auto op = world.LoadSceneAsync("stage");
  // The load moves on as the world is stepped. The limit of 100 frames turns a load that never
  // finishes into a failed check instead of a hang.
  for (int i = 0; i < 100 && !op->IsDone(); ++i) world.Step(0.02f);
  ASSERT_TRUE(op->IsDone());
  ExpectSetUpSurvived();
}

}  // namespace

namespace {

TEST(NavigationBuild, RecastsOwnErrorsReachTheLogNamingTheMeshAndTile) {
  World world;
  log::Capture capture;
  // Seventy walkable floors stacked in one column: more layers than Recast's compact
  // heightfield can link, which Recast reports itself.
  for (int floor = 0; floor < 70; ++floor) {
    SceneObject* o = world.CreateObject("floor");
    o->GetTransform().SetPosition({0, floor * 3.0f, 0});
    o->AddComponent<NavArea>()->size = {6, 0.2f, 6};
  }
  EXPECT_TRUE(world.GetSystem<NavigationSystem>().Rebuild({}, "tower")) << "the floors Recast could link remain";
  // Layers count from zero, so seventy floors reach layer 69. The name "tower" is the one given to
  // Rebuild, and the tile is added after Recast's own words. Rebuild still returns true above, so
  // an error in the log does not mean that there is no mesh.
  EXPECT_TRUE(capture.Contains(log::Level::Error,
                               "nav: tower: rcBuildCompactHeightfield: Heightfield has too many layers 69 (max: 62) "
                               "(tile 0, 0)"));
}

}  // namespace
