#pragma once
// The scene's look: linear fog, ambient light and the sky colour cameras clear to.
// Read from a scene file's "environment" block when the scene loads:
//   "fog": {"enabled": true, "color": [r, g, b, a], "start": 7.8, "end": 14.43},
//   "ambientLight": [r, g, b], "skyColor": [r, g, b]
// A scene without a block gets the defaults below. Game code may change any of it at run time
// (render::GetEnvironment()).

#include "engine/core/field_codec.h"
#include "engine/math/vector.h"

namespace engine::render {

struct Fog {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1};
  float start = 0;  // metres from the camera where fog begins
  float end = 300;  // metres where it hides everything
};

struct Environment {
  Fog fog;
  Color ambientLight{0.35f, 0.37f, 0.42f, 1};
  Color skyColor{0.53f, 0.68f, 0.88f, 1};

  // Starts from the defaults; unknown keys are ignored, malformed values logged.
  static Environment FromJson(const Json& block, const std::string& source);
};

// The current world's environment.
Environment& GetEnvironment();

}  // namespace engine::render
