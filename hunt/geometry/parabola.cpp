/*
 * Rebuilds the trajectory in each LateUpdate from the object's current position and forward
 * direction with the component's present tuning, draws it through one shared material and keeps no
 * points for the next frame.
 */
#include "hunt/geometry/parabola.h"

#include "engine/core/scene_object.h"
#include "engine/render/lines.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace hunt {

void Parabola::Describe(engine::FieldList<Parabola>& f) {
  f.Field("gravity", &Parabola::gravity)
      .Field("maxLength", &Parabola::maxLength)
      .Field("color", &Parabola::color);
}

const std::shared_ptr<engine::render::Material>& Parabola::LineMaterial() {
  // Made at the first drawing and shared by all Parabola objects, so color travels with each
  // DrawLines call.
  static const auto material =
      std::make_shared<engine::render::Material>(engine::render::Shader::Find("Transparent"), "Parabola");
  return material;
}

void Parabola::LateUpdate() {
  ParabolaTrajectory trajectory;
  trajectory.gravity = gravity;
  trajectory.maxLength = maxLength;
  const engine::Transform& t = GetTransform();
  points_ = trajectory.Points(t.Position(), t.Forward());
  engine::render::DrawLines(points_, color, LineMaterial());
  points_.clear();
}

ENGINE_REGISTER_COMPONENT(Parabola);

}  // namespace hunt
