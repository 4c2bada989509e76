#pragma once
// A photo studio for models: a world with a camera and three lights in which one model at a
// time is placed, framed from three quarters in front and photographed offscreen. The
// portrait tool makes the game's animal and weapon icons with it; tests use it for close
// views of each animal.
//
//   portrait::Studio studio(512);
//   if (!studio.Ready()) ...;                       // no offscreen GL context here
//   std::optional<engine::render::Image> icon = studio.Shoot("Models/Animals/Deer", {});
//
// Pictures are `size` pixels square. With a transparent backdrop the model's outline gets a
// soft dark rim, so an icon reads on any panel; the picture is drawn at twice the size and
// halved, for smooth edges.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/math/vector.h"

namespace portrait {

struct Shot {
  float azimuth = -38;     // degrees the camera stands round from the model's right side toward its front
  float elevation = 12;    // degrees above the model's middle
  float fill = 0.86f;      // the share of the picture the model's widest extent takes
  bool transparent = true; // a clear backdrop (icons); else a sky-coloured one (close views)
  engine::Color backdrop{0.62f, 0.72f, 0.8f, 1};
  std::string hide;        // objects of this name (and what hangs on them) stay out of the picture
};

class Studio {
 public:
  explicit Studio(int size);
  ~Studio();
  bool Ready() const { return ready_; }

  // The model (a template path: a .glb or a JSON template) photographed; nullopt when it
  // cannot be loaded or shows nothing. Levels of detail other than the finest are hidden.
  std::optional<engine::render::Image> Shoot(const std::string& path, const Shot& shot);

 private:
  int size_;
  bool ready_ = false;
  std::unique_ptr<engine::World> world_;
};

// The picture with every pixel of the key colour made transparent; partly keyed pixels keep
// their colour with the alpha they show.
engine::render::Image KeyOut(const engine::render::Image& picture, engine::Color key);
// Half the size, each pixel the alpha-weighted mean of four.
engine::render::Image Halve(const engine::render::Image& picture);
// A dark rim of width pixels around the opaque parts, under them.
engine::render::Image Outline(const engine::render::Image& picture, int width, float strength);

}  // namespace portrait
