// Frame time of a reference outdoor scene at 1280x720, offscreen: a 200 m heightfield, 300
// trees and rocks, 15 skinned animals of about 2000 triangles walking, fog, a world camera
// and a gun camera with a full-screen scan-line effect. Reports fps and the core count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/post_effect.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/window/window.h"

namespace {

using namespace engine;
using namespace engine::render;

std::shared_ptr<Material> Lit(Color c) {
  auto m = std::make_shared<Material>(Shader::Find("Lit"));
  m->SetColor(c);
  return m;
}

SceneObject* Shape(World& w, const char* primitive, Vector3 size, Vector3 at, std::shared_ptr<Material> m,
                   SceneObject* parent = nullptr) {
  SceneObject* o = w.CreateObject(primitive);
  if (parent) o->SetParent(parent, false);
  o->GetTransform().SetLocalPosition(at);
  auto* f = o->AddComponent<MeshFilter>();
  f->primitive = primitive;
  f->size = size;
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(m));
  return o;
}

float Height(float x, float z) {
  return 3 * std::sin(x * 0.05f) * std::cos(z * 0.04f) + std::sin(x * 0.2f + z * 0.13f);
}

// An animal-sized body: torso, neck and head, four legs, each part on its own bone.
std::shared_ptr<Mesh> AnimalMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->Append(primitives::Sphere(0.6f, 32, 20), Matrix4::TRS({}, {}, {1, 0.8f, 1.8f}), 0);
  mesh->Append(primitives::Cylinder(0.15f, 0.8f, 12),
               Matrix4::TRS({0, 0.6f, 1.1f}, Quaternion::Euler(40, 0, 0), {1, 1, 1}), 1);
  mesh->Append(primitives::Sphere(0.25f, 16, 10), Matrix4::TRS({0, 0.95f, 1.45f}, {}, {1, 1, 1.4f}), 1);
  const Vector3 hips[4] = {
      {0.3f, -0.4f, 0.7f}, {-0.3f, -0.4f, 0.7f}, {0.3f, -0.4f, -0.7f}, {-0.3f, -0.4f, -0.7f}};
  for (int leg = 0; leg < 4; ++leg)
    mesh->Append(primitives::Cylinder(0.08f, 0.9f, 12),
                 Matrix4::TRS(hips[leg] + Vector3{0, -0.45f, 0}, {}, {1, 1, 1}), 2 + leg);
  mesh->Append(primitives::Cone(0.08f, 0.4f, 12),
               Matrix4::TRS({0, 0.1f, -1.05f}, Quaternion::Euler(-120, 0, 0), {1, 1, 1}), 0);
  return mesh;
}

struct Scene {
  World world;
  std::vector<SceneObject*> legs;
  std::vector<SceneObject*> animals;
  long triangles = 0;

  bool Build() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto window = window::Window::Open(
        {.width = 1280, .height = 720, .offscreen = true, .rememberSettings = false, .vsync = false});
    if (!window) return false;
    RenderSystem& rs = world.GetSystem<RenderSystem>();
    rs.AttachWindow(std::move(window));
    rs.Env().fog = {true, {0.62f, 0.68f, 0.72f, 1}, 20, 140};
    // Terrain: 200 m square, 129 x 129 samples.
    const int n = 129;
    std::vector<float> heights(n * n);
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) heights[z * n + x] = Height(x * 200.0f / (n - 1), z * 200.0f / (n - 1));
    SceneObject* ground = world.CreateObject("Terrain");
    ground->AddComponent<MeshFilter>()->mesh =
        std::make_shared<Mesh>(primitives::Terrain(heights, n, n, 200, 200));
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(Lit({0.35f, 0.5f, 0.25f, 1}));
    random::Generator rng(7);
    auto bark = Lit({0.4f, 0.28f, 0.15f, 1}), leaves = Lit({0.2f, 0.45f, 0.2f, 1}),
         stone = Lit({0.5f, 0.5f, 0.48f, 1});
    for (int i = 0; i < 300; ++i) {
      float x = rng.RangeFloat(5, 195), z = rng.RangeFloat(5, 195);
      SceneObject* root = world.CreateObject(i < 200 ? "Tree" : "Rock");
      root->GetTransform().SetPosition({x, Height(x, z), z});
      if (i < 200) {
        Shape(world, "Cylinder", {0.5f, 2, 0.5f}, {0, 2, 0}, bark, root);
        Shape(world, "Cone", {3, 5, 3}, {0, 3, 0}, leaves, root);
      } else {
        Shape(world, "Sphere", {1.5f, 1, 1.2f}, {0, 0.3f, 0}, stone, root);
      }
    }
    auto body = AnimalMesh();
    auto fur = Lit({0.55f, 0.38f, 0.2f, 1});
    for (int i = 0; i < 15; ++i) {
      float x = 60 + (i % 5) * 8.0f, z = 40 + (i / 5) * 10.0f;
      SceneObject* animal = world.CreateObject("Deer");
      animal->GetTransform().SetPosition({x, Height(x, z) + 1.3f, z});
      std::vector<Ref<SceneObject>> bones = {animal};
      SceneObject* neck = world.CreateObject("Neck");
      neck->SetParent(animal, false);
      neck->GetTransform().SetLocalPosition({0, 0.6f, 1.1f});
      bones.push_back(neck);
      const Vector3 hips[4] = {
          {0.3f, -0.4f, 0.7f}, {-0.3f, -0.4f, 0.7f}, {0.3f, -0.4f, -0.7f}, {-0.3f, -0.4f, -0.7f}};
      for (Vector3 hip : hips) {
        SceneObject* leg = world.CreateObject("Leg");
        leg->SetParent(animal, false);
        leg->GetTransform().SetLocalPosition(hip);
        bones.push_back(leg);
        legs.push_back(leg);
      }
      auto* skin = animal->AddComponent<SkinnedMeshRenderer>();
      skin->sharedMesh = body;
      skin->bones = bones;
      skin->Rebind();
      skin->SetSharedMaterial(fur);
      animals.push_back(animal);
    }
    SceneObject* sun = world.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->intensity = 1.1f;
    SceneObject* eye = world.CreateObject("WorldCamera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({70, Height(70, 10) + 3, 10});
    eye->GetTransform().LookAt({80, 2, 60});
    auto* main = eye->AddComponent<Camera>();
    main->farClipPlane = 300;
    main->cullingMask = ~(1 << 9);
    SceneObject* gun = world.CreateObject("GunCamera");
    gun->SetParent(eye, false);
    auto* gunCamera = gun->AddComponent<Camera>();
    gunCamera->depth = 1;
    gunCamera->clearFlags = ClearFlags::Depth;
    gunCamera->cullingMask = 1 << 9;
    gun->AddComponent<ScanLineEffect>();
    Shape(world, "Cube", {0.1f, 0.12f, 0.8f}, {0.25f, -0.2f, 0.6f}, Lit({0.2f, 0.2f, 0.2f, 1}), gun)
        ->SetLayer(9);
    world.Step(0.02f);
    triangles = rs.Stats().triangles;
    return true;
  }

  void Walk(float t) {
    for (size_t i = 0; i < legs.size(); ++i)
      legs[i]->GetTransform().SetLocalEulerAngles({25 * std::sin(t * 6 + static_cast<float>(i)), 0, 0});
  }
};

void BM_ReferenceSceneFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Build()) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  float t = 0;
  for (auto _ : state) {
    scene.Walk(t += 0.02f);
    scene.world.Step(0.02f);
  }
  const RenderSystem& rs = scene.world.GetSystem<RenderSystem>();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cores"] = std::thread::hardware_concurrency();
  state.counters["draws"] = rs.Stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(rs.Stats().triangles);
}
BENCHMARK(BM_ReferenceSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
