#pragma once
// The scene's navigation mesh and the agents that walk on it.
//
// When a scene loads, the mesh is built from the NavGeometrySource components of the loaded
// scenes with the settings of the scene's environment block "navigation" (see NavBuildSettings),
// or read from the content's baked meshes or the user's cache when the geometry and settings
// match (nav_cache.h); a mesh built here is kept in the user's cache for the next start.
// A scene with no geometry has no mesh: agents then refuse every destination.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem : public System {
 public:
  explicit NavigationSystem(World& world) : world_(world) {}
  ~NavigationSystem() override;

  const NavMesh* Mesh() const { return mesh_.get(); }
  // Rebuilds from the current geometry (scenes made in code, tests); false when nothing to walk on.
  bool Rebuild(const NavBuildSettings& settings = {}, const std::string& name = "world");
  void SetMesh(std::unique_ptr<NavMesh> mesh) { mesh_ = std::move(mesh); }

  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);

  void OnPhase(Phase phase) override;
  void OnSceneLoaded(Scene& scene) override;

 private:
  NavGeometry CollectGeometry() const;
  World& world_;
  std::unique_ptr<NavMesh> mesh_;
  std::vector<NavMeshAgent*> agents_;
};

// Reads the "navigation" block of a scene environment; absent keys keep their defaults.
NavBuildSettings ReadNavBuildSettings(const nlohmann::ordered_json& block);

}  // namespace engine
