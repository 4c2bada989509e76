#pragma once
// Draws the UI system's draw lists with OpenGL from the render system's hooks: overlay
// canvases after every camera with a screen projection, camera canvases at their camera's
// depth, world canvases in the pass of every camera whose culling mask holds the canvas's
// layer (depth tested against that camera's scene, not written).
// Internal to the UI system, which makes one; nothing is drawn without a window.

#include <memory>

namespace engine {
class World;
}

namespace engine::ui {

class UISystem;

class GpuDrawer {
 public:
  GpuDrawer(World& world, UISystem& ui);
  ~GpuDrawer();
  GpuDrawer(const GpuDrawer&) = delete;
  GpuDrawer& operator=(const GpuDrawer&) = delete;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the hooks, which outlive this when the render system does
};

}  // namespace engine::ui
