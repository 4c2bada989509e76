#pragma once
// A trail: a ribbon left in the world behind a moving object (a bullet's streak), turned to
// face each camera, that fades out as it ages.
//
// The object's position is sampled once a frame, just before drawing (after LateUpdate, so
// moves made anywhere in the frame count). A new point is kept whenever the object has moved
// minVertexDistance metres from the last kept one; the ribbon runs from the oldest point to
// the object itself. A point lives `time` seconds of game time (slow motion stretches the
// trail): its width goes from startWidth to endWidth and its colour from startColor to
// endColor as it ages, so the tail thins and fades. A still object leaves no ribbon.
//
// With emitting off no points are added and the ribbon no longer reaches the object; what is
// left fades away. Clear() removes every point at once: call it when a pooled object is
// reused or teleported, or the ribbon stretches from its old place to the new one.
//
// Drawn unlit and alpha-blended with the material (null: the built-in "Particles" look),
// tinted by the colours above, on the object's layer.
//
// Content: {"type": "TrailRenderer", "time": 0.3, "startWidth": 0.05, "endWidth": 0,
// "startColor": [1, 0.9, 0.6, 1], "endColor": [1, 0.9, 0.6, 0], "minVertexDistance": 0.1,
// "emitting": true, "material": "Materials/Trail"}.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"

namespace engine::render {

class TrailRenderer : public Component {
 public:
  float time = 5;        // seconds of game time a point lives
  float startWidth = 1;  // metres, at the object
  float endWidth = 0;    // metres, where a point is time seconds old
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;  // metres between kept points
  bool emitting = true;
  std::shared_ptr<Material> material;

  static void Describe(FieldList<TrailRenderer>& f);

  // Removes the whole ribbon now.
  void Clear() { points_.clear(); }
  // Points kept (the object's own position not counted).
  int PositionCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override;
  void OnDisable() override;

  // ---- internal, for the render system ----
  // Ages the points by dt (game seconds), drops the expired ones and samples the object.
  void Simulate(float dt);
  // Appends the ribbon as a triangle list facing a camera at viewer (world space).
  void BuildRibbon(Vector3 viewer, std::vector<Vector3>& positions, std::vector<Color>& colors,
                   std::vector<Vector2>& uvs) const;

 private:
  struct Point {
    Vector3 position;
    float age = 0;
  };
  std::vector<Point> points_;  // oldest first
};

}  // namespace engine::render
