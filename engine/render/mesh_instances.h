#pragma once
// MeshInstances: many copies of one small mesh (grass and shrub cards) drawn with one
// material in a few instanced draw calls.
//
// Each copy is placed by [x, y, z, yaw degrees, scale] in the object's space. When the
// component wakes, the copies are sorted into square cells of cellSize metres; a camera draws a
// cell (one draw call for all its copies) when the cell is in view and nearer than
// drawDistance. The copies never move on their own: moving the object moves them all. The
// material's shader must be one made for instances ("Grass", see shader.h); copies cast no
// shadows.
//
// Content: {"type": "MeshInstances", "mesh": "Meshes/Scenery/GrassCard",
//           "material": "Materials/Scenery/Grass", "cellSize": 10, "drawDistance": 45,
//           "instances": [[x, y, z, yaw, scale], ...]}

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/detail/gl_context.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class MeshInstances : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  std::vector<std::vector<float>> instances;  // [x, y, z, yaw, scale] each
  float cellSize = 10;
  float drawDistance = 60;

  static void Describe(FieldList<MeshInstances>& f);
  void Awake() override { Build(); }
  void OnEnable() override;
  void OnDisable() override;

  // ---- internal, for the render system ----
  struct Cell {
    std::vector<Matrix4> matrices;  // object space
    Vector3 center;                 // object space
    float radius = 0;
    mutable gl::GpuName vao, vbo;
    mutable uint64_t meshVersion = 0;
    mutable uint64_t placement = 0;  // the transform version the buffer was filled for
  };
  const std::vector<Cell>& Cells() const { return cells_; }
  // Sorts the copies into cells; called on waking, again after instances change.
  void Build();

 private:
  std::vector<Cell> cells_;
};

}  // namespace engine::render
