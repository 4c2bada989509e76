#pragma once
// Where a directional light's shadow map lies for one camera: a square box seen from the
// light, covering what the camera sees out to a distance, with room toward the light for
// casters outside the view (trees, hills). Pure maths, usable without a GPU.
//
// The box's size only changes in steps of 8 metres and its centre moves in whole texels, so
// shadow edges hold still while the camera turns a little (no shimmering).

#include "engine/render/camera_math.h"

namespace engine::render {

struct ShadowFit {
  Matrix4 viewProjection;  // world to the light's clip space (depth -1 .. 1)
  Matrix4 lookup;          // world to map coordinates 0..1 and depth 0..1
  float texel = 0;         // metres per texel across the map
};

// lightDirection: the way the light shines (need not be unit length); distance: metres from
// the camera that receive shadows; resolution: texels along a side of the map.
ShadowFit FitShadow(const CameraView& view, Vector3 lightDirection, float distance, int resolution);

}  // namespace engine::render
