#pragma once
// Sprite: a picture for UI images, a rectangle of a texture with optional 9-slice borders.
//
// Sprite::Load("Sprites/button_green") takes the texture of that resource path (PNG; a
// missing one gives the texture placeholder, logged once) and its borders from the sidecar
// "Sprites/button_green.json" ({"border": [left, bottom, right, top]} in pixels), when present.
// Sprites are shared: loading a path again returns the same sprite while anyone holds it.
// Borders are in texture pixels, shown 1:1 in canvas units.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

struct Sprite {
  std::string name;
  std::shared_ptr<render::Texture> texture;
  Rect rect;       // pixels of the texture, from its bottom-left corner
  Vector4 border;  // left, bottom, right, top, pixels

  static std::shared_ptr<Sprite> Load(std::string_view path);
  // The whole texture as a sprite.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<render::Texture> texture, Vector4 border = {});

  // The sprite's rectangle as 0..1 texture coordinates.
  Rect UV() const;
  bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine::ui
