/*
 * Keeps an object's recent path as ageing points and turns it into a ribbon of triangles facing
 * the viewer. Simulate ages, drops and adds points, oldest first. BuildRibbon works on a copy and,
 * while emitting, ends it at the object's present place, so the ribbon reaches the object between
 * stored points. While enabled, the component is registered with RenderSystem.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(TrailRenderer);

namespace {

// Closer than this the object counts as sitting on its last point (no second vertex there).
constexpr float kSamePlace = 1e-4f;

}  // namespace

void TrailRenderer::Describe(FieldList<TrailRenderer>& f) {
  f.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("material", &TrailRenderer::material)
      .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable() { GetObject().GetWorld()->GetSystem<RenderSystem>().Add(this); }
void TrailRenderer::OnDisable() {
  // Looks the system up without requiring it, and skips the removal when there is none.
  if (auto* s = GetObject().GetWorld()->FindSystem<RenderSystem>()) s->Remove(this);
}

void TrailRenderer::Simulate(float dt) {
  for (Point& p : points_) p.age += dt;
  // Runs before the emitting check, so a trail that has stopped emitting still fades out point by
  // point.
  std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
  if (!emitting) return;
  const Vector3 here = GetTransform().Position();
  // The last point is the newest, so this spaces points by distance moved and not by frame.
  if (points_.empty() || Vector3::Distance(here, points_.back().position) >= minVertexDistance)
    points_.push_back({here, 0});
}

void TrailRenderer::BuildRibbon(Vector3 viewer, std::vector<Vector3>& positions, std::vector<Color>& colors,
                                std::vector<Vector2>& uvs) const {
  std::vector<Point> chain = points_;
  if (emitting) {
    const Vector3 here = GetTransform().Position();
    if (chain.empty() || Vector3::Distance(here, chain.back().position) > kSamePlace)
      chain.push_back({here, 0});
  }
  // One point makes no segment, and a time of 0 would divide by zero below.
  if (chain.size() < 2 || time <= 0) return;
  // Each chain vertex becomes a pair across the ribbon, perpendicular to the trail and to
  // the line of sight, so the ribbon shows its face to the camera.
  std::vector<Vector3> left(chain.size()), right(chain.size());
  std::vector<Color> tint(chain.size());
  // Kept across iterations: where the trail runs straight at the viewer the cross product
  // vanishes, and the previous vertex's side is used again.
  Vector3 side{0, 1, 0};
  for (size_t i = 0; i < chain.size(); ++i) {
    // The direction runs from the previous point to the next. At the ends the missing neighbour is
    // replaced by the point itself: of four points, the first uses 0 to 1 and the last 2 to 3.
    const Vector3 along =
        chain[std::min(i + 1, chain.size() - 1)].position - chain[i > 0 ? i - 1 : 0].position;
    const Vector3 across = Vector3::Cross(along, viewer - chain[i].position);
    if (across.SqrMagnitude() > 1e-12f) side = across.Normalized();
    const float t = std::clamp(chain[i].age / time, 0.0f, 1.0f);
    // With time 2, age 0.5 and widths from 1 to 0, t is 0.25, the width 0.75 and half 0.375.
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
    left[i] = chain[i].position - side * half;
    right[i] = chain[i].position + side * half;
    tint[i] = Color::Lerp(startColor, endColor, t);
  }
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const Vector3 quad[4] = {left[i], right[i], right[i + 1], left[i + 1]};
    const Color quadTint[4] = {tint[i], tint[i], tint[i + 1], tint[i + 1]};
    // u goes from 0 at the oldest point to 1 at the newest by point count, not length: with five
    // points, the second quad spans 0.25 to 0.5.
    const float u0 = static_cast<float>(i) / static_cast<float>(chain.size() - 1);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(chain.size() - 1);
    const Vector2 quadUv[4] = {{u0, 0}, {u0, 1}, {u1, 1}, {u1, 0}};
    // Two triangles share the diagonal from corner 0 to corner 2. Their six vertices are appended
    // without clearing what the caller's lists already hold.
    for (int k : {0, 1, 2, 0, 2, 3}) {
      positions.push_back(quad[k]);
      colors.push_back(quadTint[k]);
      uvs.push_back(quadUv[k]);
    }
  }
}

}  // namespace engine::render
