/*
 * Turns quads and polygons into the vertices, indices and commands of a CanvasDrawList. Begin sets
 * the list, matrix and clip for an element and resets the texture, so it must come before
 * SetTexture and the drawing calls. Axis-aligned quads are trimmed to the clip, while turned ones
 * go through Polygon, which does not cut them. Consecutive pieces with the same texture share one
 * command, even across elements.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace engine::ui {

void CanvasDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

void MeshBuilder::Begin(CanvasDrawList& list, const Matrix4& elementToCanvas, std::optional<Rect> clip) {
  list_ = &list;
  matrix_ = elementToCanvas;
  // No rotation or shear in the plane: local rectangles stay rectangles in canvas space.
  axisAligned_ = std::abs(matrix_.m[1]) < 1e-6f && std::abs(matrix_.m[4]) < 1e-6f;
  clip_ = clip;
  texture_.reset();
}

void MeshBuilder::Command() {
  auto& cmds = list_->commands;
  auto index = static_cast<uint32_t>(list_->indices.size());
  // Must run before the piece's indices are appended, so that a new command's firstIndex points at
  // them. Callers add to indexCount afterwards.
  if (cmds.empty() || cmds.back().texture != texture_) cmds.push_back({texture_, index, 0});
}

void MeshBuilder::Quad(const Rect& local, const Rect& uv, Color color) {
  if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
  if (!axisAligned_) {
    Vector2 p[4] = {{local.x, local.y},
                    {local.x, local.y + local.height},
                    {local.x + local.width, local.y + local.height},
                    {local.x + local.width, local.y}};
    Vector2 t[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    Polygon(p, t, 4, color);
    return;
  }
  Vector3 a = matrix_.MultiplyPoint({local.x, local.y, 0});
  Vector3 b = matrix_.MultiplyPoint({local.x + local.width, local.y + local.height, 0});
  float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  // A mirroring matrix swaps the corners; swapping the texture edges as well keeps the image
  // mirrored while x0 stays the smaller side for clipping.
  if (a.x > b.x) std::swap(u0, u1);
  if (a.y > b.y) std::swap(v0, v1);
  if (clip_) {
    // Trim the rectangle and its texture rectangle by the same fractions.
    float cx0 = std::max(x0, clip_->x), cx1 = std::min(x1, clip_->x + clip_->width);
    float cy0 = std::max(y0, clip_->y), cy1 = std::min(y1, clip_->y + clip_->height);
    // Leaves before Command, so a fully clipped quad adds no empty command. Passing this test also
    // means x1 > x0 and y1 > y0, so the divisions below are by non-zero sizes.
    if (cx0 >= cx1 || cy0 >= cy1) return;
    auto lerp = [](float p, float q, float t) { return p + (q - p) * t; };
    // For a quad from x 0 to 100 with u 0 to 1, a clip starting at 25 moves the left edge to u
    // 0.25.
    float nu0 = lerp(u0, u1, (cx0 - x0) / (x1 - x0)), nu1 = lerp(u0, u1, (cx1 - x0) / (x1 - x0));
    float nv0 = lerp(v0, v1, (cy0 - y0) / (y1 - y0)), nv1 = lerp(v0, v1, (cy1 - y0) / (y1 - y0));
    x0 = cx0, x1 = cx1, y0 = cy0, y1 = cy1, u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
  }
  Command();
  auto base = static_cast<uint32_t>(list_->vertices.size());
  float z = a.z;
  list_->vertices.push_back({{x0, y0, z}, {u0, v0}, color});
  list_->vertices.push_back({{x0, y1, z}, {u0, v1}, color});
  list_->vertices.push_back({{x1, y1, z}, {u1, v1}, color});
  list_->vertices.push_back({{x1, y0, z}, {u1, v0}, color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_->indices.push_back(base + i);
  list_->commands.back().indexCount += 6;
}

void MeshBuilder::Polygon(const Vector2* local, const Vector2* uv, int count, Color color) {
  // The upper limit matches the size of placed below.
  if (count < 3 || count > 8 || color.a <= 0) return;
  Vector3 placed[8];
  bool anyInside = !clip_;
  for (int i = 0; i < count; ++i) {
    placed[i] = matrix_.MultiplyPoint({local[i].x, local[i].y, 0});
    if (clip_ && clip_->Contains({placed[i].x, placed[i].y})) anyInside = true;
  }
  if (!anyInside) return;
  Command();
  auto base = static_cast<uint32_t>(list_->vertices.size());
  for (int i = 0; i < count; ++i) list_->vertices.push_back({placed[i], uv[i], color});
  // A fan around corner 0: five corners give triangles 0-1-2, 0-2-3 and 0-3-4, nine indices in
  // all.
  for (int i = 1; i + 1 < count; ++i) {
    list_->indices.push_back(base);
    list_->indices.push_back(base + i);
    list_->indices.push_back(base + i + 1);
  }
  list_->commands.back().indexCount += static_cast<uint32_t>((count - 2) * 3);
}

}  // namespace engine::ui
