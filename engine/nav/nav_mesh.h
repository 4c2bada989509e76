#pragma once
// A navigation mesh (Detour) and the queries agents need. Built by BuildNavMesh from
// NavGeometry, or loaded from bytes saved earlier (the baked cache).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/nav/nav_geometry.h"

namespace engine {

// Per scene, from the scene file's environment block "navigation": {...}.
struct NavBuildSettings {
  float cellSize = 0.4f;
  float cellHeight = 0.2f;
  float agentRadius = 0.6f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.9f;
  float agentMaxSlope = 45.0f;  // degrees
  int tileSize = 64;            // cells per tile side
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;
  bool operator==(const NavBuildSettings&) const = default;
};

class NavMesh {
 public:
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The mesh point nearest to p within a box of half-size extents; nullopt when none.
  std::optional<Vector3> NearestPoint(Vector3 p, Vector3 extents = {2, 4, 2}) const;
  // Corners of the straight path from start to end (both on the mesh), start first.
  // Empty when no path exists. partial is set when end could not be reached.
  std::vector<Vector3> FindPath(Vector3 start, Vector3 end, bool* partial = nullptr) const;
  // Moves from start toward target along the mesh surface; returns where it ended.
  Vector3 MoveAlongSurface(Vector3 start, Vector3 target) const;
  int TileCount() const;
  int PolygonCount() const;

  // The mesh as bytes (for the baked cache) and back; Load returns null on bad data.
  std::vector<unsigned char> Save() const;
  static std::unique_ptr<NavMesh> Load(const std::vector<unsigned char>& bytes);

  struct Impl;
  explicit NavMesh(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

// Builds a tiled mesh; null (and a log line naming what failed) when nothing walkable exists.
std::unique_ptr<NavMesh> BuildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                      const std::string& name);

}  // namespace engine
