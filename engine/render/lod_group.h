#pragma once
// LODGroup: levels of detail. Each level is a set of renderers (level 0 the finest); a camera
// draws the level whose screenHeight the object's size reaches: its size in metres seen at its
// distance, as a fraction of the camera's view height. So a zoomed scope shows the fine level
// of an animal that the plain view draws coarse. The last level shows however small the
// object is.
//
// Content: {"type": "LODGroup", "size": 1.8, "levels": [
//            {"renderers": [{"ref": "body"}], "screenHeight": 0.12},
//            {"renderers": [{"ref": "body_LOD1"}]}]}
// Renderers named by no level draw as usual. The size is measured around the group's object.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::render {

class Renderer;
struct CameraView;

struct LodLevel {
  std::vector<Ref<Renderer>> renderers;
  float screenHeight = 0;  // the fraction of the view height from which this level shows

  static void Describe(RecordFields<LodLevel>& f);
};

class LODGroup : public Component {
 public:
  float size = 1;  // metres across
  std::vector<LodLevel> levels;

  static void Describe(FieldList<LODGroup>& f);
  void Awake() override;

  // The level the camera draws (0 finest).
  int LevelFor(const CameraView& view) const;
};

}  // namespace engine::render
