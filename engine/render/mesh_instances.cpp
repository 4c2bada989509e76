/*
 * Registers the component with the render system while it is enabled and sorts its copies into
 * grid cells. Build turns each list of numbers into a matrix, files it under the square its x and
 * z fall in, then gives each cell a sphere around its copies.
 */
#include "engine/render/mesh_instances.h"

#include <cmath>
#include <map>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(MeshInstances);

void MeshInstances::Describe(FieldList<MeshInstances>& f) {
  f.Field("mesh", &MeshInstances::mesh)
      .Field("material", &MeshInstances::material)
      .Field("instances", &MeshInstances::instances)
      .Field("cellSize", &MeshInstances::cellSize)
      .Field("drawDistance", &MeshInstances::drawDistance);
}

void MeshInstances::OnEnable() { GetObject().GetWorld()->GetSystem<RenderSystem>().Add(this); }

void MeshInstances::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSystem<RenderSystem>()) s->Remove(this);
}

void MeshInstances::Build() {
  cells_.clear();
  // Without a usable cell size the squares are so large that copies are split only at x = 0 and z
  // = 0.
  const float size = cellSize > 0 ? cellSize : 1e9f;
  const float meshRadius = mesh ? mesh->GetBounds().radius : 0;
  std::map<std::pair<long, long>, size_t> index;
  for (const std::vector<float>& copy : instances) {
    if (copy.size() < 3) continue;
    const Vector3 p{copy[0], copy[1], copy[2]};
    const float yaw = copy.size() > 3 ? copy[3] : 0, scale = copy.size() > 4 ? copy[4] : 1;
    // Floor keeps squares equal on both sides of zero: with size 10, x = -3 falls in square -1 and
    // x = 3 in square 0.
    const auto key = std::make_pair(std::lround(std::floor(p.x / size)), std::lround(std::floor(p.z / size)));
    // The map holds positions in cells_ and not pointers, which would break when the vector grows.
    auto [it, added] = index.emplace(key, cells_.size());
    if (added) cells_.emplace_back();
    cells_[it->second].matrices.push_back(Matrix4::TRS(p, Quaternion::Euler(0, yaw, 0), Vector3::One() * scale));
  }
  for (Cell& cell : cells_) {
    // A cell is created only along with its first copy, so matrices[0] exists. Entries 12 to 14
    // are the copy's position.
    Vector3 lo = {cell.matrices[0].m[12], cell.matrices[0].m[13], cell.matrices[0].m[14]}, hi = lo;
    for (const Matrix4& m : cell.matrices) {
      lo = Vector3::Min(lo, {m.m[12], m.m[13], m.m[14]});
      hi = Vector3::Max(hi, {m.m[12], m.m[13], m.m[14]});
    }
    cell.center = (lo + hi) * 0.5f;
    // The added margin covers the mesh reaching beyond its placing point. Copies spread over 6 by
    // 8 metres with a mesh radius of 0.5 give 5 + 1 = 6.
    cell.radius = (hi - lo).Magnitude() * 0.5f + meshRadius * 2;
  }
}

}  // namespace engine::render
