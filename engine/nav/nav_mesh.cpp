/*
 * Builds, queries, saves and loads a tiled navigation mesh on top of Recast and Detour.
 * BuildNavMesh lays a grid of square tiles over the geometry, sorts the triangles into them, has
 * BuildTile turn each tile into Detour data and adds that to one mesh. Load fills a mesh from
 * saved tiles instead, and both end in Finish, which attaches the query object and the filter that
 * the path and point lookups use. Coordinates stay in world units at the interface and become
 * whole cells inside the build.
 */
#include "engine/nav/nav_mesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

struct NavMesh::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // The query refers to the mesh, so it goes first. Both calls accept null, so a half-built Impl
  // can simply be dropped on an early return.
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
NavMesh::~NavMesh() = default;

namespace {

// Limits both the polygons in a path's corridor and the corners of the resulting path.
constexpr int kMaxPolys = 512;

// Recast's own messages ("rcBuildCompactHeightfield: Out of memory 'chf.cells' (12)") go to
// the engine's log, named with the mesh and the tile being built.
class LogContext : public rcContext {
 public:
  explicit LogContext(std::string mesh) : rcContext(true), mesh_(std::move(mesh)) {}
  void SetTile(int x, int z) { tile_ = " (tile " + std::to_string(x) + ", " + std::to_string(z) + ")"; }
  // Whether Recast reported an error since the last call.
  bool TakeError() { return std::exchange(error_, false); }

 protected:
  // An error also sets error_, by which BuildNavMesh tells a tile that failed from one that is
  // merely empty. Progress messages are dropped.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    const std::string line = "nav: " + mesh_ + ": " + std::string(msg, static_cast<size_t>(std::max(0, len))) + tile_;
    if (category == RC_LOG_ERROR) error_ = true, log::Error(line);
    else if (category == RC_LOG_WARNING) log::Warning(line);
  }

 private:
  std::string mesh_;
  std::string tile_;
  bool error_ = false;
};
// Set on walkable polygons by BuildTile and required by the query filter. A polygon without it is
// invisible to every lookup that uses the filter.
constexpr unsigned short kWalkFlag = 1;

// The last step of both building and loading. It takes over impl, so on failure the mesh is freed
// with it.
std::unique_ptr<NavMesh> Finish(std::unique_ptr<NavMesh::Impl> impl, const std::string& name) {
  impl->query = dtAllocNavMeshQuery();
  // 4096 is the number of search nodes the query may use, which bounds the work and memory of one
  // path search.
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, 4096))) {
    log::Error("nav: " + name + ": cannot make a query for the mesh");
    return nullptr;
  }
  impl->filter.setIncludeFlags(kWalkFlag);
  return std::make_unique<NavMesh>(std::move(impl));
}

// Clears the walkable mark of the cells inside each obstacle's footprint between its two heights.
// Recast takes the heights from the separate arguments, so the y given to the corners does not
// matter. Obstacles outside the tile have no effect on it.
void MarkObstacles(rcContext& ctx, const NavGeometry& g, rcCompactHeightfield& chf) {
  for (const NavGeometry::Obstacle& o : g.obstacles) {
    std::vector<float> verts;
    for (Vector3 v : o.footprint) verts.insert(verts.end(), {v.x, o.minY, v.z});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(o.footprint.size()), o.minY, o.maxY, RC_NULL_AREA, chf);
  }
}

// Builds one tile's Detour data; null when the tile holds nothing walkable.
unsigned char* BuildTile(rcContext& ctx, const NavGeometry& g, const std::vector<int>& tris, const rcConfig& base,
                         int tx, int tz, const float* origin, float tileWorld, int& dataSize) {
  rcConfig cfg = base;
  // The tile is widened by the border on each side, so that erosion and regions at its edge take
  // the neighbouring ground into account. With 64 cells of 0.5, a border of 5 and the origin at 0,
  // tile 1 covers 32 to 64 but is rasterised from 29.5 to 66.5, which is 74 cells, the width set
  // in BuildNavMesh.
  cfg.bmin[0] = origin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = base.bmin[1];
  cfg.bmin[2] = origin[2] + tz * tileWorld - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = origin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = base.bmax[1];
  cfg.bmax[2] = origin[2] + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs;

  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  unsigned char* navData = nullptr;
  // Each stage's pointer starts as null and the free functions accept null, so this fits any exit,
  // however far the build got.
  auto cleanup = [&] {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  };
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    cleanup();
    return nullptr;
  }
  // Triangles overlapping this tile, with walkable ones checked for slope.
  std::vector<int> local;
  std::vector<int> source;  // the geometry's triangle index of each local triangle
  for (int t : tris) {
    const int* tri = &g.triangles[t * 3];
    float mn[2] = {1e30f, 1e30f}, mx[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.vertices[tri[k] * 3];
      mn[0] = std::min(mn[0], v[0]), mx[0] = std::max(mx[0], v[0]);
      mn[1] = std::min(mn[1], v[2]), mx[1] = std::max(mx[1], v[2]);
    }
    // The bins are coarser than the widened bounds, so a triangle listed for this tile may still
    // miss it. Index 1 of mn and mx holds z.
    if (mx[0] < cfg.bmin[0] || mn[0] > cfg.bmax[0] || mx[1] < cfg.bmin[2] || mn[1] > cfg.bmax[2]) continue;
    local.insert(local.end(), tri, tri + 3);
    source.push_back(t);
  }
  int nt = static_cast<int>(source.size());
  // Not an error: null with nothing logged makes BuildNavMesh skip the tile quietly.
  if (nt == 0) {
    cleanup();
    return nullptr;
  }
  int nv = static_cast<int>(g.vertices.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  // Marks the triangles whose slope is within the limit and leaves the others at 0, which is
  // Recast's null area. It has to run before the loop below, which takes the mark away again from
  // unwalkable ones.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, local.data(), nt, areas.data());
  // Obstacles (rocks, water) stay solid but are never ground.
  for (int k = 0; k < nt; ++k)
    if (!g.walkable[source[k]]) areas[k] = RC_NULL_AREA;
  bool ok = rcRasterizeTriangles(&ctx, g.vertices.data(), nv, local.data(), areas.data(), nt, *solid, cfg.walkableClimb);
  if (ok) {
    // The three filters work on the solid spans, so they come before the compact heightfield
    // copies the areas. The first lets agents step onto low obstacles such as kerbs, the second
    // removes spans beside a drop higher than the climb, the third those without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    chf = rcAllocCompactHeightfield();
    ok = chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    // Marked before the erosion below, so that the agent's radius is also kept clear of obstacles
    // and not only of walls and edges.
    if (ok) MarkObstacles(ctx, g, *chf);
    // Erosion shrinks the ground by the agent's radius, so a path may treat the agent as a point.
    // The region builder needs the distance field, hence the order.
    ok = ok && rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
         rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
  }
  if (ok) {
    cset = rcAllocContourSet();
    // No contours means that no ground survived the filters and the erosion; the tile then ends as
    // empty, without an error of Recast's.
    ok = cset && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) && cset->nconts > 0;
  }
  if (ok) {
    pmesh = rcAllocPolyMesh();
    ok = pmesh && rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
  }
  if (ok) {
    dmesh = rcAllocPolyMeshDetail();
    ok = dmesh && rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  }
  if (ok && pmesh->npolys > 0) {
    // Flags start at 0, which the query filter rejects, so without this loop no polygon would be
    // found.
    for (int i = 0; i < pmesh->npolys; ++i)
      if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkFlag;
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Cells turned back into world units, so Detour gets the rounded sizes: a radius of 0.5 with
    // cells of 0.3 is 2 cells, stored as 0.6.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = cfg.walkableRadius * cfg.cs;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    // Detour numbers tiles by x and y; its y is the z of the world.
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // On success navData is a buffer of its own, which the caller must hand to a mesh or release
    // with dtFree.
    if (!dtCreateNavMeshData(&params, &navData, &dataSize)) navData = nullptr;
  }
  // The Detour data holds copies of the polygon and detail meshes, so the intermediate stages can
  // go.
  cleanup();
  return navData;
}

}  // namespace

// A tile that fails is logged and left out, leaving a gap, while the rest is still built. The
// result is null when there are no triangles, the mesh or its query cannot be set up, or not one
// tile was added.
std::unique_ptr<NavMesh> BuildNavMesh(const NavGeometry& g, const NavBuildSettings& s, const std::string& name) {
  if (g.TriangleCount() == 0) {
    log::Error("nav: " + name + ": no walkable geometry to build a navigation mesh from");
    return nullptr;
  }
  LogContext ctx(name);
  Vector3 bmin = g.BoundsMin(), bmax = g.BoundsMax();
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the cells never promise more room than
  // the agent has. With cells of 0.3, a height of 2 becomes 7 cells, a climb of 0.4 becomes 1 and
  // a radius of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // Areas count cells, not world units: isolated regions under 64 cells are dropped, and those
  // under 400 are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = std::max(16, s.tileSize);
  // Erosion eats up to the radius from the widened edge, so the border must be at least that wide;
  // 3 cells are spare.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // A distance below 0.9 turns the sampling of surface height inside polygons off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  // Only the vertical range is shared by all tiles; BuildTile fills in x and z. The margin of 1
  // keeps the lowest and highest surfaces inside.
  cfg.bmin[1] = bmin.y - 1;
  cfg.bmax[1] = bmax.y + 1;

  const float tileWorld = cfg.tileSize * cfg.cs;
  // Rounded up to cover the far edge: 100 units with tiles of 32 give 4. At least one tile remains
  // when the extent is zero.
  const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));

  auto impl = std::make_unique<NavMesh::Impl>();
  impl->mesh = dtAllocNavMesh();
  dtNavMeshParams params{};
  // This corner of tile (0, 0) must be the same as the origin handed to BuildTile, or the tiles'
  // data and their grid places would disagree.
  params.orig[0] = bmin.x;
  params.orig[1] = bmin.y;
  params.orig[2] = bmin.z;
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  params.maxTiles = tilesX * tilesZ;
  // 2^14 polygons per tile use 14 of the 22 bits and leave 8, so up to 256 tiles fit, such as 16
  // by 16. A larger grid makes init fail below.
  params.maxPolys = 1 << 14;  // 32-bit poly refs: tile bits + poly bits must fit in 22
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) {
    log::Error("nav: " + name + ": cannot create a mesh of " + std::to_string(tilesX * tilesZ) + " tiles");
    return nullptr;
  }
  // Bin triangles into tiles so a tile rasterises only what overlaps it.
  std::vector<std::vector<int>> bins(static_cast<size_t>(tilesX * tilesZ));
  const float origin[3] = {bmin.x, bmin.y, bmin.z};
  // The same border as in BuildTile; without it a tile would miss triangles that reach only its
  // margin.
  const float pad = cfg.borderSize * cfg.cs;
  for (int t = 0; t < g.TriangleCount(); ++t) {
    float mn[2] = {1e30f, 1e30f}, mx[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.vertices[g.triangles[t * 3 + k] * 3];
      mn[0] = std::min(mn[0], v[0]), mx[0] = std::max(mx[0], v[0]);
      mn[1] = std::min(mn[1], v[2]), mx[1] = std::max(mx[1], v[2]);
    }
    // With the origin at 0, tiles of 32 and a pad of 2.5, a triangle from x 30 to 31 gives 0 and
    // 1, so it goes into both tiles. The clamp holds padded edges within the grid.
    int x0 = std::clamp(static_cast<int>((mn[0] - pad - origin[0]) / tileWorld), 0, tilesX - 1);
    int x1 = std::clamp(static_cast<int>((mx[0] + pad - origin[0]) / tileWorld), 0, tilesX - 1);
    int z0 = std::clamp(static_cast<int>((mn[1] - pad - origin[2]) / tileWorld), 0, tilesZ - 1);
    int z1 = std::clamp(static_cast<int>((mx[1] + pad - origin[2]) / tileWorld), 0, tilesZ - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) bins[z * tilesX + x].push_back(t);
  }
  int built = 0;
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) {
      int size = 0;
      ctx.SetTile(x, z);
      unsigned char* data = BuildTile(ctx, g, bins[z * tilesX + x], cfg, x, z, origin, tileWorld, size);
      if (!data) {
        // Null alone may just mean an empty tile; only an error reported by Recast makes it worth
        // logging. Reading the flag clears it for the next tile.
        if (ctx.TakeError())
          log::Error("nav: " + name + ": tile (" + std::to_string(x) + ", " + std::to_string(z) +
                     ") left out: Recast failed building it (see above)");
        continue;
      }
      // With DT_TILE_FREE_DATA the mesh owns the data, but only once addTile succeeds; a refused
      // tile is still ours to free.
      if (dtStatus status = impl->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr); dtStatusFailed(status)) {
        log::Error("nav: " + name + ": tile (" + std::to_string(x) + ", " + std::to_string(z) +
                   ") left out: Detour refused it (status " + std::to_string(status) + ")");
        dtFree(data);
        continue;
      }
      ++built;
    }
  if (built == 0) {
    log::Error("nav: " + name + ": the geometry holds nothing an agent can walk on");
    return nullptr;
  }
  return Finish(std::move(impl), name);
}

std::optional<Vector3> NavMesh::NearestPoint(Vector3 p, Vector3 extents) const {
  float center[3] = {p.x, p.y, p.z}, ext[3] = {extents.x, extents.y, extents.z}, nearest[3];
  dtPolyRef ref = 0;
  // Finding no polygon in the box is not a failed status but a zero reference, so both are tested.
  if (dtStatusFailed(impl_->query->findNearestPoly(center, ext, &impl_->filter, &ref, nearest)) || !ref)
    return std::nullopt;
  // Detour answers with the nearest point of any polygon whose bounds meet the box, which
  // can lie well outside it (the edge of a hole around a rock): keep only points inside.
  if (std::fabs(nearest[0] - p.x) > extents.x || std::fabs(nearest[1] - p.y) > extents.y ||
      std::fabs(nearest[2] - p.z) > extents.z)
    return std::nullopt;
  return Vector3{nearest[0], nearest[1], nearest[2]};
}

// Works in two stages: a corridor of adjoining polygons from start to end, then the shortest line
// through it as corner points. Empty when either end has no mesh nearby or the search fails. When
// the end cannot be reached, the path leads as near as the corridor gets and partial is set.
std::vector<Vector3> NavMesh::FindPath(Vector3 start, Vector3 end, bool* partial) const {
  if (partial) *partial = false;
  // Half sizes of the search box: 2 to each side, 4 up and down.
  float ext[3] = {2, 4, 2};
  float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
  float sp[3], ep[3];
  dtPolyRef sref = 0, eref = 0;
  impl_->query->findNearestPoly(s, ext, &impl_->filter, &sref, sp);
  impl_->query->findNearestPoly(e, ext, &impl_->filter, &eref, ep);
  if (!sref || !eref) return {};
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  dtStatus st = impl_->query->findPath(sref, eref, sp, ep, &impl_->filter, polys, &npolys, kMaxPolys);
  if (dtStatusFailed(st) || npolys == 0) return {};
  float target[3] = {ep[0], ep[1], ep[2]};
  // The corridor stops short when the goal is cut off, or when the search runs out of nodes or of
  // room in polys.
  if (polys[npolys - 1] != eref) {
    if (partial) *partial = true;
    // The goal lies outside the last polygon, so it is replaced by the nearest point on that
    // polygon.
    impl_->query->closestPointOnPoly(polys[npolys - 1], ep, target, nullptr);
  }
  float straight[kMaxPolys * 3];
  int nstraight = 0;
  // The corners include the start point and the target, both already moved onto the mesh.
  impl_->query->findStraightPath(sp, target, polys, npolys, straight, nullptr, nullptr, &nstraight, kMaxPolys);
  std::vector<Vector3> out;
  for (int i = 0; i < nstraight; ++i) out.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return out;
}

// Moves towards target but slides along the mesh's borders instead of crossing them, so the result
// may fall short of target. With no mesh near start, start comes back unchanged.
Vector3 NavMesh::MoveAlongSurface(Vector3 start, Vector3 target) const {
  float ext[3] = {2, 4, 2};
  float s[3] = {start.x, start.y, start.z}, t[3] = {target.x, target.y, target.z}, sp[3];
  dtPolyRef ref = 0;
  impl_->query->findNearestPoly(s, ext, &impl_->filter, &ref, sp);
  if (!ref) return start;
  float result[3];
  dtPolyRef visited[16];
  int nvisited = 0;
  impl_->query->moveAlongSurface(ref, sp, t, &impl_->filter, result, visited, &nvisited, 16);
  // The move does not follow the surface's height, so y is read from the last polygon visited,
  // where the move ended. If that fails, the y of the move stays.
  float h = result[1];
  if (nvisited > 0 && dtStatusSucceed(impl_->query->getPolyHeight(visited[nvisited - 1], result, &h))) result[1] = h;
  return {result[0], result[1], result[2]};
}

int NavMesh::TileCount() const {
  int n = 0;
  const dtNavMesh* m = impl_->mesh;
  // getMaxTiles counts slots, not tiles; a slot without a header is empty.
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
  return n;
}

int NavMesh::PolygonCount() const {
  int n = 0;
  const dtNavMesh* m = impl_->mesh;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

namespace {
constexpr uint32_t kMagic = 0x4E41564Du;  // "NAVM"
// Load refuses any other number, so a change to what Save writes needs a new one; nav_cache then
// passes older files over.
constexpr uint32_t kVersion = 1;
// Copies the value's bytes as they lie in memory, so T must be trivially copyable and files depend
// on the platform's byte order and struct layout.
template <class T>
void Put(std::vector<unsigned char>& out, const T& v) {
  const auto* b = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), b, b + sizeof(T));
}
// On too little data it returns false and leaves both at and v as they were.
template <class T>
bool Get(const std::vector<unsigned char>& in, size_t& at, T& v) {
  if (at + sizeof(T) > in.size()) return false;
  std::memcpy(&v, in.data() + at, sizeof(T));
  at += sizeof(T);
  return true;
}
}  // namespace

// Layout: magic, version, the mesh parameters, the tile count, then the size and raw data of each
// tile. Load reads in exactly this order.
std::vector<unsigned char> NavMesh::Save() const {
  std::vector<unsigned char> out;
  const dtNavMesh* m = impl_->mesh;
  Put(out, kMagic);
  Put(out, kVersion);
  Put(out, *m->getParams());
  uint32_t count = static_cast<uint32_t>(TileCount());
  Put(out, count);
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    // The same test as in TileCount, so the number of tiles written matches the count stored
    // before them.
    if (!t || !t->header) continue;
    uint32_t size = static_cast<uint32_t>(t->dataSize);
    Put(out, size);
    out.insert(out.end(), t->data, t->data + t->dataSize);
  }
  return out;
}

std::unique_ptr<NavMesh> NavMesh::Load(const std::vector<unsigned char>& in) {
  size_t at = 0;
  uint32_t magic = 0, version = 0, count = 0;
  dtNavMeshParams params{};
  if (!Get(in, at, magic) || magic != kMagic || !Get(in, at, version) || version != kVersion ||
      !Get(in, at, params) || !Get(in, at, count))
    return nullptr;
  // Owns the mesh from here on, so each early return below also frees the tiles already added.
  auto impl = std::make_unique<Impl>();
  impl->mesh = dtAllocNavMesh();
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(&params))) return nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    if (!Get(in, at, size) || at + size > in.size()) return nullptr;
    // The mesh will release the tile with dtFree, so it needs its own dtAlloc block rather than a
    // pointer into in, which belongs to the caller.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(data, in.data() + at, size);
    at += size;
    if (dtStatusFailed(impl->mesh->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(data);
      return nullptr;
    }
  }
  // The query and filter are not part of the file and are made anew; "cache" only names the mesh
  // in the log.
  return Finish(std::move(impl), "cache");
}

}  // namespace engine
