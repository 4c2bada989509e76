#pragma once
// RawImage: a whole texture (a loaded picture or a camera's render texture) drawn in the
// element's rectangle, through uvRect (0..1 texture coordinates).
//
// Content: {"type": "RawImage", "texture": "Textures/Trophy", "uvRect": [0, 0, 1, 1],
//           "color": [1, 1, 1, 1]}

#include <memory>

#include "engine/render/rect.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  std::shared_ptr<render::Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  static void Describe(FieldList<RawImage>& f);
  void Build(MeshBuilder& out, Color color) override;
};

}  // namespace engine::ui
