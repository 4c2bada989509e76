/*
 * Picks a level of detail per camera view. Awake tells each listed renderer its group and level
 * index; LevelFor then compares the object's apparent size with the levels' thresholds.
 */
#include "engine/render/lod_group.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera_math.h"
#include "engine/render/renderer.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(LODGroup);

void LodLevel::Describe(RecordFields<LodLevel>& f) {
  f.Field("renderers", &LodLevel::renderers).Field("screenHeight", &LodLevel::screenHeight);
}

void LODGroup::Describe(FieldList<LODGroup>& f) { f.Field("size", &LODGroup::size).Field("levels", &LODGroup::levels); }

void LODGroup::Awake() {
  for (size_t level = 0; level < levels.size(); ++level)
    for (const Ref<Renderer>& r : levels[level].renderers)
      if (r) r->SetLod(this, static_cast<int>(level));
}

// With size 1.8, scale 1 and a 60 degree view, the view is about 11.5 metres high at 10 metres, so
// the object fills 0.156 of it and passes a threshold of 0.12; at 20 metres it fills 0.078 and
// falls to the next level.
int LODGroup::LevelFor(const CameraView& view) const {
  const float distance = (GetTransform().Position() - view.position).Magnitude();
  const float viewHeight = 2 * distance * std::tan(view.fieldOfView * 0.5f * 0.017453292f);
  // A camera exactly at the object gives a zero view height; the huge value then selects the
  // finest level.
  const float seen = viewHeight > 0 ? size * GetTransform().LossyScale().y / viewHeight : 1e9f;
  // The first match wins, so thresholds must descend. The last level's own threshold is never
  // read, and writing level + 1 avoids unsigned wraparound when there are no levels.
  for (size_t level = 0; level + 1 < levels.size(); ++level)
    if (seen >= levels[level].screenHeight) return static_cast<int>(level);
  return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1;
}

}  // namespace engine::render
