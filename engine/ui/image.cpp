/*
 * Turns an image's rectangle, sprite and colour into textured quads and polygons for a
 * MeshBuilder. Build sets the texture first, then picks a plain quad, nine slices or a partial
 * fill; radial fills go on from BuildFilled to BuildRadial. Positions and uv coordinates are cut
 * in the same proportions, so a fill uncovers the sprite instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::Describe(FieldList<Image>& f) {
  DescribeGraphic(f);
  f.Field("sprite", &Image::sprite).Field("imageType", &Image::type).Field("fillMethod", &Image::fillMethod);
  f.Field("fillOrigin", &Image::fillOrigin).Field("fillClockwise", &Image::fillClockwise);
  f.Field("fillAmount", &Image::fillAmount);
}
ENGINE_REGISTER_COMPONENT(Image);

namespace {

Rect FullUV(const Sprite* sprite) { return sprite ? sprite->UV() : Rect{0, 0, 1, 1}; }

// The point of a rectangle's uv rectangle matching a local point of the element's rectangle.
Vector2 UVAt(const Rect& r, const Rect& uv, Vector2 p) {
  // The divisions rely on Build having returned early for rectangles without width or height.
  return {uv.x + uv.width * (p.x - r.x) / r.width, uv.y + uv.height * (p.y - r.y) / r.height};
}

}  // namespace

void Image::Build(MeshBuilder& out, Color c) {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return;
  Rect r = rect->GetRect();
  if (r.width <= 0 || r.height <= 0) return;
  out.SetTexture(sprite ? sprite->texture : nullptr);
  switch (type) {
    case ImageType::Sliced:
      // Without a sprite or border there is nothing to slice, and the image falls through to the
      // plain quad.
      if (sprite && sprite->HasBorder()) return BuildSliced(out, r, c);
      break;
    case ImageType::Filled:
      return BuildFilled(out, r, c);
    case ImageType::Simple:
      break;
  }
  out.Quad(r, FullUV(sprite.get()), c);
}

// Needs a sprite, which Build checks. Border x, y, z and w are left, bottom, right and top, in
// sprite pixels.
void Image::BuildSliced(MeshBuilder& out, const Rect& r, Color c) const {
  const Sprite& s = *sprite;
  Rect uv = s.UV();
  // Corners keep their pixel size unless the rectangle is too small for both borders.
  float sx = std::min(1.0f, r.width / std::max(s.border.x + s.border.z, 1e-3f));
  // Borders of 10 and 10 in a height of 10 give 0.5, so each takes 5 and the middle row has no
  // height. The lower bound avoids dividing by zero when both borders are 0.
  float sy = std::min(1.0f, r.height / std::max(s.border.y + s.border.w, 1e-3f));
  float xs[4] = {r.x, r.x + s.border.x * sx, r.x + r.width - s.border.z * sx, r.x + r.width};
  float ys[4] = {r.y, r.y + s.border.y * sy, r.y + r.height - s.border.w * sy, r.y + r.height};
  // Borders are not scaled by sx here, so a shrunken corner still shows its whole artwork. A
  // border of 10 on a sprite 50 wide with uv width 0.5 takes 0.1.
  float us[4] = {uv.x, uv.x + s.border.x / s.rect.width * uv.width,
                 uv.x + uv.width - s.border.z / s.rect.width * uv.width, uv.x + uv.width};
  float vs[4] = {uv.y, uv.y + s.border.y / s.rect.height * uv.height,
                 uv.y + uv.height - s.border.w / s.rect.height * uv.height, uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      out.Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
               {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
}

void Image::BuildFilled(MeshBuilder& out, const Rect& r, Color c) const {
  float amount = mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  Rect uv = FullUV(sprite.get());
  if (fillMethod == FillMethod::Radial360) return BuildRadial(out, r, c, amount);
  Rect part = r;
  Rect partUV = uv;
  if (fillMethod == FillMethod::Horizontal) {
    part.width = r.width * amount;
    partUV.width = uv.width * amount;
    // Filling from the right moves both starts: width 200 at 0.25 draws 50 units from x + 150,
    // with the last quarter of the uv range.
    if (fillOrigin == 1) part.x = r.x + r.width - part.width, partUV.x = uv.x + uv.width - partUV.width;
  } else {
    part.height = r.height * amount;
    partUV.height = uv.height * amount;
    if (fillOrigin == 1) part.y = r.y + r.height - part.height, partUV.y = uv.y + uv.height - partUV.height;
  }
  out.Quad(part, partUV, c);
}

void Image::BuildRadial(MeshBuilder& out, const Rect& r, Color c, float amount) const {
  Rect uv = FullUV(sprite.get());
  Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  // The border point in a direction, found in the unit square and stretched to the rectangle.
  auto edge = [&](float degrees) {
    // Dividing by the larger component pushes the point onto the square's border: 30 degrees gives
    // (1, 0.577), and 45 gives a corner. After stretching, 45 degrees still meets the rectangle's
    // corner, whatever its shape.
    float a = degrees * mathf::kDeg2Rad;
    float x = std::cos(a), y = std::sin(a);
    float m = std::max(std::abs(x), std::abs(y));
    return Vector2{centre.x + x / m * r.width * 0.5f, centre.y + y / m * r.height * 0.5f};
  };
  // Degrees run counterclockwise from the right, indexed by fillOrigin: bottom, right, top, left.
  static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
  float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
  float sweep = amount * 360;
  // Clockwise means falling angles, so the sweep extends below the start. From the top at amount
  // 0.25, lo is 0 and hi is 90: the upper right quarter.
  float lo = fillClockwise ? start - sweep : start, hi = fillClockwise ? start : start + sweep;
  // Quarter sectors between the axis directions each hold one corner: convex pieces.
  for (int k = static_cast<int>(std::floor(lo / 90)); k * 90.0f < hi; ++k) {
    float a = std::max(lo, k * 90.0f), b = std::min(hi, (k + 1) * 90.0f);
    // Skips slivers that rounding can leave at a sector boundary.
    if (b - a <= 1e-4f) continue;
    Vector2 p[4];
    int n = 0;
    p[n++] = centre;
    p[n++] = edge(a);
    float corner = k * 90.0f + 45;
    // The corner belongs to the piece only when the sweep passes it; four points are therefore the
    // most a sector needs.
    if (corner > a && corner < b) p[n++] = edge(corner);
    p[n++] = edge(b);
    Vector2 t[4];
    for (int i = 0; i < n; ++i) t[i] = UVAt(r, uv, p[i]);
    out.Polygon(p, t, n, c);
  }
}

}  // namespace engine::ui
