#pragma once
// The scene's look: linear fog, ambient light, the sky cameras clear to, and shadows.
// Read from a scene file's "environment" block when the scene loads:
//   "fog": {"enabled": true, "color": [r, g, b, a], "start": 7.8, "end": 14.43},
//   "ambientLight": [r, g, b], "ambientGround": [r, g, b], "skyColor": [r, g, b],
//   "sky": {"enabled": true, "zenith": [r, g, b], "horizon": [r, g, b], "ground": [r, g, b],
//           "sunSize": 1.2, "clouds": "Textures/clouds", "cloudCover": 0.45,
//           "cloudScale": 0.08, "cloudDrift": [0.004, 0.001]},
//   "shadows": {"enabled": true, "distance": 120, "resolution": 2048, "strength": 0.75,
//               "casterMask": -1}
// A scene without a block gets the defaults below. Game code may change any of it at run time
// (render::GetEnvironment()).
//
// With the sky on, cameras that clear to the sky (ClearFlags::Skybox) draw the gradient, the
// sun (placed and coloured by the brightest directional light) and drifting clouds, and fog
// takes the sky's colour in each direction instead of fog.color, so the land fades into the
// sky behind it. Ambient light comes from above as ambientLight and from below as
// ambientGround (the same as ambientLight unless given).
//
// Shadows: the brightest directional light casts them from renderers whose shader casts
// (opaque ones) on the casterMask's layers, onto everything lit, within distance metres of each camera; the map's
// texels are spread over what that camera sees of that distance, so a narrow scope view gets
// fine shadows far away.

#include <memory>

#include "engine/core/field_codec.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine::render {

struct Fog {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1};
  float start = 0;  // metres from the camera where fog begins
  float end = 300;  // metres where it hides everything
};

struct Sky {
  bool enabled = false;
  Color zenith{0.3f, 0.5f, 0.85f, 1};
  Color horizon{0.72f, 0.8f, 0.88f, 1};
  Color ground{0.42f, 0.45f, 0.42f, 1};  // below the horizon
  float sunSize = 1.2f;                   // angular radius of the sun's disc, degrees
  std::shared_ptr<Texture> clouds;        // tiling; its red channel is the cloud density
  float cloudCover = 0.4f;                // 0 clear .. 1 overcast
  float cloudScale = 0.08f;               // texture repeats per unit of the cloud plane
  Vector2 cloudDrift{0.004f, 0.001f};     // texture units per second
};

struct Shadows {
  bool enabled = false;
  float distance = 120;  // metres from the camera
  int resolution = 2048; // texels along each side of the map (256 .. 4096)
  float strength = 0.75f;  // 1: shadowed places get only ambient light
  int casterMask = -1;     // bit n: renderers on layer n cast shadows
};

struct Environment {
  Fog fog;
  Color ambientLight{0.35f, 0.37f, 0.42f, 1};
  Color ambientGround{0.35f, 0.37f, 0.42f, 1};
  Color skyColor{0.53f, 0.68f, 0.88f, 1};
  Sky sky;
  Shadows shadows;

  // Starts from the defaults; unknown keys are ignored, malformed values logged.
  static Environment FromJson(const Json& block, const std::string& source);
};

// The current world's environment.
Environment& GetEnvironment();

}  // namespace engine::render
