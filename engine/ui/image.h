#pragma once
// Image: a sprite (or plain colour without one) drawn in the element's rectangle.
//
//   Simple   the sprite stretched over the rectangle
//   Sliced   9-slice: the sprite's border corners keep their size, edges and middle stretch
//            (borders shrink in proportion when the rectangle is smaller than them)
//   Filled   a part of the sprite by fillAmount (0..1): Horizontal from the left (origin 0)
//            or right (1); Vertical from the bottom (0) or top (1); Radial360 around the
//            centre from the bottom (0), right (1), top (2) or left (3), clockwise or not
//
// Content ("imageType" is the type field, "type" naming the component):
//          {"type": "Image", "sprite": "Sprites/button_green", "color": [1, 1, 1, 1],
//           "imageType": 1, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1, "raycastTarget": true}

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;

  static void Describe(FieldList<Image>& f);
  void Build(MeshBuilder& out, Color color) override;

 private:
  void BuildSliced(MeshBuilder& out, const Rect& r, Color color) const;
  void BuildFilled(MeshBuilder& out, const Rect& r, Color color) const;
  void BuildRadial(MeshBuilder& out, const Rect& r, Color color, float amount) const;
};

}  // namespace engine::ui
