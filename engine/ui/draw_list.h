#pragma once
// What the UI draws: one list per canvas of textured, coloured triangles in canvas order,
// made on the CPU each frame by the UI system and handed to the renderer, which needs to know
// nothing about widgets.
//
// Vertices are in the canvas root's local space (canvas units); canvasToWorld takes them to
// world space, which for overlay canvases is screen pixels from the bottom-left corner (the
// renderer draws those with an orthographic screen projection; camera and world canvases
// with their camera's view). Clipping by masks is done here, on the CPU, for rectangles
// that are not rotated; rotated pieces in a clipped area are dropped when wholly outside.
// Colours are not premultiplied; blend with SrcAlpha, OneMinusSrcAlpha, no depth test.
// A command without texture samples white.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace engine::render {
class Camera;
class Texture;
}  // namespace engine::render

namespace engine::ui {

class Canvas;

struct UIVertex {
  Vector3 position;  // canvas units
  Vector2 uv;        // 0..1, v = 0 at the bottom of the texture
  Color color;
};

struct UIDrawCommand {
  std::shared_ptr<render::Texture> texture;  // null: white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

struct CanvasDrawList {
  const Canvas* canvas = nullptr;
  bool overlay = true;
  render::Camera* camera = nullptr;  // a camera canvas's camera (world canvases: any camera by layer)
  int sortingOrder = 0;
  Matrix4 canvasToWorld;
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  std::vector<UIDrawCommand> commands;

  void Clear();
  int QuadCount() const { return static_cast<int>(indices.size() / 6); }
};

// Appends one element's pieces to a draw list, placed by the element's matrix into canvas
// space and clipped by the current mask rectangle.
class MeshBuilder {
 public:
  void Begin(CanvasDrawList& list, const Matrix4& elementToCanvas, std::optional<Rect> clip);
  void SetTexture(const std::shared_ptr<render::Texture>& texture) { texture_ = texture; }
  // A rectangle in the element's local space with its texture rectangle (uv in 0..1).
  void Quad(const Rect& local, const Rect& uv, Color color);
  // A convex polygon of up to 8 corners, in order.
  void Polygon(const Vector2* local, const Vector2* uv, int count, Color color);

 private:
  void Command();
  CanvasDrawList* list_ = nullptr;
  Matrix4 matrix_;
  bool axisAligned_ = true;
  std::optional<Rect> clip_;
  std::shared_ptr<render::Texture> texture_;
};

}  // namespace engine::ui
