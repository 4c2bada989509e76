/*
 * Keeps the world's navigation mesh and moves the registered agents over it. On scene load, the
 * triangles of the geometry sources and the scene's settings are hashed into one key; a mesh
 * cached under that key is used, otherwise one is built and stored. In the navigation phase the
 * agents are stepped with the frame's delta and the mesh, which is null when there is none.
 */
#include "engine/nav/nav_system.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_cache.h"

namespace engine {

ENGINE_REGISTER_SCENE_SYSTEM(NavigationSystem);

NavigationSystem::~NavigationSystem() = default;

NavBuildSettings ReadNavBuildSettings(const nlohmann::ordered_json& block) {
  NavBuildSettings s;
  if (!block.is_object()) return s;
  // A value of the wrong type counts as absent, so the default stays.
  auto num = [&](const char* key, float& out) {
    if (auto it = block.find(key); it != block.end() && it->is_number()) out = it->get<float>();
  };
  num("cellSize", s.cellSize);
  num("cellHeight", s.cellHeight);
  num("agentRadius", s.agentRadius);
  num("agentHeight", s.agentHeight);
  num("agentMaxClimb", s.agentMaxClimb);
  num("agentMaxSlope", s.agentMaxSlope);
  num("maxEdgeLength", s.maxEdgeLength);
  // Integers only: 48.0 in the scene file leaves the default of 64.
  if (auto it = block.find("tileSize"); it != block.end() && it->is_number_integer()) s.tileSize = it->get<int>();
  return s;
}

NavGeometry NavigationSystem::CollectGeometry() const {
  NavGeometry g;
  for (NavGeometrySource* source : world_.FindObjectsOfType<NavGeometrySource>()) source->CollectNavGeometry(g);
  return g;
}

bool NavigationSystem::Rebuild(const NavBuildSettings& settings, const std::string& name) {
  mesh_ = BuildNavMesh(CollectGeometry(), settings, name);
  return mesh_ != nullptr;
}

namespace {

// Continues from h, so the geometry hash passed in and the settings end up in one key. It reads
// raw bytes, which works while the struct has no padding: a member that brought some in could make
// equal settings hash differently.
uint64_t SettingsHash(const NavBuildSettings& s, uint64_t h) {
  const auto* b = reinterpret_cast<const unsigned char*>(&s);
  for (size_t i = 0; i < sizeof(s); ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

}  // namespace

void NavigationSystem::OnSceneLoaded(Scene& scene) {
  NavGeometry geometry = CollectGeometry();
  if (geometry.TriangleCount() == 0) {
    mesh_.reset();
    return;
  }
  NavBuildSettings settings = ReadNavBuildSettings(scene.Environment().value("navigation", nlohmann::ordered_json()));
  uint64_t key = SettingsHash(settings, geometry.Hash());
  mesh_ = nav_cache::Load(scene.Name(), key);
  if (mesh_) return;
  auto start = std::chrono::steady_clock::now();
  mesh_ = BuildNavMesh(geometry, settings, scene.Name());
  // A failed build is not stored, so the next load tries again.
  if (!mesh_) return;
  long ms = static_cast<long>(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  log::Info("nav: built the navigation mesh of \"" + scene.Name() + "\" (" + std::to_string(mesh_->TileCount()) +
            " tiles, " + std::to_string(ms) + " ms)");
  nav_cache::Store(scene.Name(), key, *mesh_);
}

void NavigationSystem::Register(NavMeshAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavigationSystem::Unregister(NavMeshAgent* agent) { std::erase(agents_, agent); }

void NavigationSystem::OnPhase(Phase phase) {
  if (phase != Phase::Navigation) return;
  float dt = world_.Time().delta;
  std::vector<NavMeshAgent*> agents = agents_;  // an agent's move may disable another
  // The search compares pointers only and comes first, so an agent that unregistered during this
  // loop is not dereferenced.
  for (NavMeshAgent* a : agents)
    if (std::find(agents_.begin(), agents_.end(), a) != agents_.end() && a->IsActiveAndEnabled())
      a->Step(dt, mesh_.get());
}

}  // namespace engine
