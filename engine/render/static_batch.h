#pragma once
// Static batching: scenery that never moves (trees, rocks, fences) merged into a few big
// meshes, so a forest of hundreds of objects costs a handful of draw calls.
//
// Put a StaticBatchRoot on the parent of the scenery. When it starts (the first frame after
// the scene loads, before anything is drawn) it merges every active, enabled MeshRenderer
// below it (its own included; skinned renderers are left alone) into one mesh per material,
// layer and cell of the ground: cells are cellSize metres square in the root's space, so a
// camera still culls the parts of the forest it does not see. Each merged mesh hangs on a new
// child "Static Batch N" of the root (a MeshFilter and a MeshRenderer sharing the material);
// the merged renderers are disabled, their meshes and materials left as they were.
//
// Hazard: after the merge, moving, turning, scaling, hiding or re-colouring one merged object
// no longer shows; it stays in the picture where it was. Moving the root moves everything
// together. Objects added below the root later are not merged (they draw on their own).
// Renderers that share one material object merge; GetMaterial() copies made before the merge
// each form a group of their own.
//
// Small cells cull better; on a software rasteriser (llvmpipe) the triangles a coarse cell
// drags into view cost more than the draw calls fine cells add.
//
// Content: {"type": "StaticBatchRoot", "cellSize": 20}

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine::render {

class StaticBatchRoot : public Behaviour {
 public:
  float cellSize = 20;  // metres; 0 or less merges each material and layer into one mesh

  static void Describe(FieldList<StaticBatchRoot>& f);

  void Start() override { Combine(); }
  // Merges now; later calls do nothing. Returns the number of renderers merged.
  int Combine();
  // Merged meshes made (one draw call each when in view).
  int BatchCount() const { return batches_; }

 private:
  bool combined_ = false;
  int batches_ = 0;
};

}  // namespace engine::render
