#pragma once
// Parabola: draws the falling trajectory from its object along its forward direction as a
// dashed line (ParabolaTrajectory), unlit, every frame the scene is drawn.
//
// The points pair into separate segments (a line list: first with second, third with
// fourth...), which is what makes the dashes; the list is cleared after each drawing. The
// material is made once: unlit, alpha-blended, both sides, no depth writes ("Transparent"),
// tinted by color.
//
// Content: {"type": "Parabola", "gravity": 0.13, "maxLength": 50, "color": [1, 1, 1, 0.8]}

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "hunt/geometry/parabola_trajectory.h"

namespace engine::render {
class Material;
}

namespace hunt {

class Parabola : public engine::Behaviour {
 public:
  float gravity = 0.13f;
  float maxLength = 50;  // metres along the trajectory
  engine::Color color{1, 1, 1, 0.8f};

  static void Describe(engine::FieldList<Parabola>& f);

  void LateUpdate() override;

 private:
  static const std::shared_ptr<engine::render::Material>& LineMaterial();
  std::vector<engine::Vector3> points_;
};

}  // namespace hunt
