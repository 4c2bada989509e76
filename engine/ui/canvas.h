#pragma once
// Canvas: the root of a UI hierarchy, and CanvasScaler, which sizes a screen canvas.
//
// Render modes:
//   ScreenSpaceOverlay  drawn over every camera; the canvas covers the screen, and its world
//                       space is screen pixels from the bottom-left corner (so the world
//                       position of an element is its screen point).
//   ScreenSpaceCamera   covers the screen of worldCamera, placed planeDistance metres in
//                       front of it and drawn at that camera's depth; without a camera it
//                       behaves as an overlay.
//   WorldSpace          a rectangle placed by its Transform (health bars above animals);
//                       its size is the RectTransform's sizeDelta, in canvas units scaled
//                       by the Transform. Drawn by every camera whose culling mask holds the
//                       canvas object's layer, in that camera's pass.
// Canvases draw in order of sortingOrder (lowest first), overlays after camera canvases;
// pointer events go to the topmost one first. A Canvas nested inside another canvas is a
// plain part of the outer one.
//
// Content: {"type": "Canvas", "renderMode": 0, "sortingOrder": 0, "worldCamera": {"ref": ...}}
//          {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920],
//           "screenMatchMode": 1, "matchWidthOrHeight": 0}

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Ref<render::Camera> worldCamera;
  float planeDistance = 100;

  static void Describe(FieldList<Canvas>& f);
  void OnEnable() override;
  void OnDisable() override;

  // Canvas units to screen pixels (from the scaler; 1 without one; world canvases 1).
  float ScaleFactor() const { return scaleFactor_; }
  // The camera that sees this canvas: null for overlays (and camera canvases without one).
  render::Camera* EventCamera() const;
  bool IsOverlay() const;

  // ---- for the UI system: sizes and places the root for a screen of width x height ----
  void PlaceOnScreen(int width, int height);

 private:
  float scaleFactor_ = 1;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  // Expand keeps the whole reference visible: a landscape window shows the portrait layout
  // whole, with room at the sides.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height (MatchWidthOrHeight)
  float scaleFactor = 1;         // ConstantPixelSize

  static void Describe(FieldList<CanvasScaler>& f);
  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFor(int width, int height) const;
};

}  // namespace engine::ui
