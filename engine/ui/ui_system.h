#pragma once
// The UI system: lays out every canvas once a frame and builds its draw list, finds what
// lies under the pointer, and routes pointer and keyboard-text events.
//
// Frame: in Phase::Layout (after tweens and animation, before LateUpdate, so LateUpdate code
// reads this frame's layout) each root canvas is sized for the screen (engine::screen), its
// elements laid out top-down in sibling order (layout groups arrange their children first,
// content size fitters size their element first) and its draw list rebuilt, in sibling order
// (later siblings draw over earlier ones). Inactive objects and disabled graphics neither
// draw nor catch the pointer.
//
// Drawing: the system hands its draw lists to the render system's hooks (overlays after all
// cameras, camera canvases at their camera's depth). When nothing draws (headless without a
// screenshot) the layout still runs every frame but no triangles are made, unless someone
// asks for the draw lists.
//
// Pointer input: the left mouse button and the mouse position of every input event the
// world's input applies (window, script or replay) reach Pointer() in the input phase, and the
// wheel scrolls what is under the pointer; typed text, compositions and editing keys go to
// the selected input field; tests may also call Pointer().Down/Move/Up directly with screen pixels
// from the bottom-left. Events are delivered at once against the last layout.
//
//   engine::World world;
//   auto& ui = world.GetSystem<engine::ui::UISystem>();
//   ... build a canvas (Canvas + CanvasScaler + RectTransform) and its elements ...
//   world.Step(0.02f);                 // lays out
//   ui.Pointer().Down({640, 360});     // press and release: a click
//   ui.Pointer().Up({640, 360});

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"
#include "engine/ui/draw_list.h"

namespace engine::input {
struct InputEvent;
}

namespace engine::ui {

class Canvas;
class Graphic;
class PointerRouter;
class GpuDrawer;

struct RaycastHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class UISystem : public System {
 public:
  explicit UISystem(World& world);
  ~UISystem() override;

  void OnPhase(Phase phase) override;

  // Lays out and rebuilds the draw lists now (the Layout phase does this every frame); the
  // triangles only when the render system draws.
  void LayoutNow();
  // Root canvases in draw order, each with its draw list of this frame (laid out and made
  // now if the last layout made no triangles).
  const std::vector<CanvasDrawList>& DrawLists();

  // Raycast targets under a screen point, topmost first; only the topmost canvas with a hit
  // contributes (canvases do not interleave).
  std::vector<RaycastHit> RaycastAll(Vector2 screen) const;
  RaycastHit Raycast(Vector2 screen) const;

  PointerRouter& Pointer() { return *router_; }

  // ---- registration, by canvases themselves ----
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);

 private:
  std::vector<Canvas*> RootCanvases() const;
  void Layout(bool mesh);
  void RouteInput(const input::InputEvent& e);
  Vector2 pointer_{};  // where the mouse last was, from the events themselves
  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<CanvasDrawList> drawLists_;
  bool meshed_ = false;  // the draw lists hold the last layout's triangles
  std::unique_ptr<PointerRouter> router_;
  std::unique_ptr<GpuDrawer> drawer_;
};

}  // namespace engine::ui
