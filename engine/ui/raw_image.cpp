/*
 * Draws the texture as one quad over the element's rectangle; without a RectTransform it adds
 * nothing. A uvRect of (0, 0, 0.5, 1) takes the left half.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/scene_object.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void RawImage::Describe(FieldList<RawImage>& f) {
  DescribeGraphic(f);
  f.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}
ENGINE_REGISTER_COMPONENT(RawImage);

void RawImage::Build(MeshBuilder& out, Color color) {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return;
  out.SetTexture(texture);
  out.Quad(rect->GetRect(), uvRect, color);
}

}  // namespace engine::ui
